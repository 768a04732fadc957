#pragma once
// Outputs of the text-report engine that other routine groups provide: the spreadsheet export
// and the two report-engine outputs. Until the report engines are built those say so and return false.
#include <QString>

#include <functional>

namespace core {

class DataSet;

// The detail dataset into a new workbook titled with the template name.
bool ExportListToSpreadsheet(DataSet *detail, const QString &title);
// A designed report made from the text template, bound to the header dataset, and previewed
// (the runner installed below); refusals pass through.
bool RunDesignedFromTemplate(const QString &templateName, DataSet *header);
// The stored design of a list (".FR3" under FR3) run over the detail dataset.
bool RunListDesignReport(const QString &reportName, DataSet *detail);

// The designed-report runners sit above this room: they install the one that runs list designs.
using ListDesignRunner = std::function<void(const QString &reportName, DataSet *detail)>;
void SetListDesignRunner(ListDesignRunner runner);
// ... and the one that makes and shows a designed report from a template.
using DesignedTemplateRunner = std::function<void(const QString &templateName, DataSet *header)>;
void SetDesignedTemplateRunner(DesignedTemplateRunner runner);

} // namespace core
