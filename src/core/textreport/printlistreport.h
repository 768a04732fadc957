#pragma once
// PrintListReport: the one entry of the text-report engine. It decides the output kind, loads
// the template from Tsr, expands it against the header and detail datasets and sends the lines
// to the text viewer, the raw printer, a text file, a spreadsheet, an XML file or a designed
// report.
#include "core/textreport/print/rawbatch.h"

#include <QString>

#include <functional>

namespace core {

class DataSet;
class RecordSource;
struct TemplateContext;

// The framework's entry: the kind comes from ListOutputKind, the program's values from
// templateContext(). header and detail may be null; printerName preselects the raw printer ("":
// the user chooses). False when the report did not reach its output: a missing template, an
// error in the expansion, a template of no lines, a failed or cancelled print (errors are shown,
// never thrown).
bool PrintListReport(const QString &templateName, DataSet *header, DataSet *detail,
                     const QString &printerName = QString());

// PrintListReport in two halves, so raw printouts of several reports go to the spooler together
// (SendRawPrintouts). A report that prints raw as one job is expanded and kept (Raw); any other
// output is made at once (Done, or Failed with its error shown).
struct PreparedReport {
    enum Kind { Failed, Done, Raw };
    Kind kind = Failed;
    RawPrintout raw;
};
PreparedReport PrepareListReport(const QString &templateName, DataSet *header, DataSet *detail,
                                 const QString &printerName);

// The same over record sources, with the kind and the context given (tests, the tool).
bool PrintListReportSources(const QString &templateName, RecordSource *header, RecordSource *detail,
                            const QString &printerName, int listOutputKind, const TemplateContext &ctx);

// The password check in front of template editing ("Liste Çıktı Tasarımı"): CheckNamedPassword,
// which asks for a stored password; tests may install another (nullptr restores it).
using NamedPasswordCheck = std::function<bool(const QString &name)>;
NamedPasswordCheck setNamedPasswordCheck(NamedPasswordCheck check); // returns the previous one

} // namespace core
