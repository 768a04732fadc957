#pragma once
// The converter of text templates into designed reports of the second engine: the template
// Tsr\<TemplateFileName> is read, its columns are laid out on the bands of FR3\Sablon.FR3
// (written from the host's built-in report when missing) in the host's report, and
// ReportConditions and ReportTitle are cleared. The caller prepares, shows and saves it.
#include "reports/converter/templatecolumns.h"

#include <QStringList>

class TFFastReport3;

namespace core {
class DataSet;
}

namespace reports {

class ReportHostForm;

// The template's lines; a missing one refuses with its path and " Form Dosyasi Bulunamadi".
QStringList LoadTemplateFile(const QString &templateFileName);
// The fields of the dataset, in order (none without one).
QList<TemplateField> TemplateFields(core::DataSet *dataSet);
// FR3\Sablon.FR3 into the host's report, made from the built-in report when missing; when it
// cannot be read or written the built-in report is used.
void LoadBaseReport(ReportHostForm &host);

void TextTemplateToReport(TFFastReport3 &host);

} // namespace reports
