/*
 * Runs one list report from its template to its output. runListReport picks the output kind and
 * lets .LST templates open in the editor behind a password check. It sends .RPR spreadsheet and
 * designed-report kinds straight to their datasets. Otherwise it loads and expands the template,
 * follows any SQL replacement of the detail, and gives the lines to sendLines. PrepareListReport
 * runs the same path with a PreparedReport attached, so keepRaw can keep a raw printout's spool
 * bytes instead of sending them. The public entries wrap the run in nvx::guarded and wrap datasets
 * in DDSetSource objects that live only for the call.
 */
#include "core/textreport/printlistreport.h"

#include "core/dialogs/passwordchecks.h"
#include "core/fsdm/globals.h"
#include "core/textreport/laterouts.h"
#include "core/textreport/outputkind.h"
#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templateexpander.h"
#include "core/textreport/template/templatefile.h"
#include "core/textreport/textoutput.h"
#include "core/textreport/textreportkeys.h"
#include "core/textreport/viewer/tfcikti.h"
#include "core/textreport/xmloutput.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/text/formats.h"

namespace core {

namespace {

NamedPasswordCheck &namedPasswordCheck()
{
    // This function-local static starts as CheckNamedPassword, and setNamedPasswordCheck replaces
    // it in place.
    static NamedPasswordCheck check = CheckNamedPassword;
    return check;
}

DataSet *dataSetOf(RecordSource *source)
{
    // Only a DDSetSource exposes a dataset; any other record source gives null to the dataset
    // outputs.
    auto *d = dynamic_cast<DDSetSource *>(source);
    return d ? d->dataSet() : nullptr;
}

bool editTemplate(const QString &templateName)
{
    // A name that is not a plain file name is refused with the not-found message before the editor
    // is launched.
    if (!nvx::isPlainFileName(templateName))
        nvx::refuse(templatePath(templateName) + QStringLiteral(" ")
                    + templateContext().tr(QStringLiteral("Form Dosyasi Bulunamadi")));
    return nvx::launcher().editText(templatePath(templateName));
}

struct Call {
    QString name;
    RecordSource *header;
    RecordSource *detail;
    QString printer;
    // This is a reference to the caller's context, so a Call must not outlive the call that built
    // it.
    const TemplateContext &ctx;
    PreparedReport *prepared = nullptr; // set: a raw printout of one job is kept, not sent
};

bool usesLines(ListOutput output)
{
    return output == ListOutput::TextViewer || output == ListOutput::RawPrinter || output == ListOutput::TextFile;
}

// A raw printout of one job, kept for sending with others; false when it is not one.
bool keepRaw(const Call &c, ListOutput output, const ExpandedReport &r)
{
    // A printout is kept only when it prints raw to a named printer outside the bill routine. An
    // empty printer name needs the choice dialog and bills go through PrintBillDos, so those print
    // at once through sendLines.
    if (!c.prepared || output != ListOutput::RawPrinter || c.printer.isEmpty())
        return false;
    const RawPrintSettings settings = RawPrintSettings::fromContext(c.ctx);
    if (usesBillRoutine(c.name, settings))
        return false;
    c.prepared->kind = PreparedReport::Raw;
    c.prepared->raw.printerName = c.printer;
    // The bytes are paged with bill set to false, as an ordinary printout.
    c.prepared->raw.bytes = joinDosLines(pageDosLines(r.lines, r.pageHeaderLine1, r.pageHeaderLine2, settings, false));
    return true;
}

bool sendLines(ListOutput output, const Call &c, const ExpandedReport &r)
{
    switch (output) {
    case ListOutput::TextViewer:
        TFCikti::showLines(c.name, r.lines, r.pageHeaderLine1, r.pageHeaderLine2);
        return true;
    case ListOutput::RawPrinter:
        return OutputToDosPrinter(r.lines, c.printer, r.pageHeaderLine1, r.pageHeaderLine2, c.name,
                                  RawPrintSettings::fromContext(c.ctx));
    case ListOutput::TextFile:
        return SaveTextReportFile(r.lines);
    case ListOutput::Spreadsheet:
        return ExportListToSpreadsheet(dataSetOf(c.detail), c.name);
    case ListOutput::XmlFile:
        return SaveRecordsAsXml(c.detail);
    case ListOutput::DesignedReport:
        return RunDesignedFromTemplate(c.name, dataSetOf(c.header));
    case ListOutput::ListDesign: {
        QString report = nvx::asciiUpper(c.name);
        report.replace(QLatin1String(".LST"), QLatin1String(".FR3"));
        return RunListDesignReport(report, dataSetOf(c.detail));
    }
    case ListOutput::EditTemplate: // the password was refused: kind 4 prints nothing
    case ListOutput::None:
        break;
    }
    return true;
}

bool runListReport(Call c, int listOutputKind)
{
    const QString upper = nvx::asciiUpper(c.name);
    const int kind = templateOutputKind(c.name, listOutputKind, c.ctx);
    // Editing needs both a .LST name and a passed password check. When the check fails, the run
    // goes on to expansion, and listOutputFor decides the output from the same kind.
    if (upper.contains(QLatin1String(".LST")) && kind == lokEditTemplate
        && namedPasswordCheck()(keys::kListDesignPassword))
        return editTemplate(c.name);
    if (upper.contains(QLatin1String(".RPR"))) {
        // These two work on the datasets alone; the template is not even loaded.
        if (kind == lokSpreadsheet)
            return ExportListToSpreadsheet(dataSetOf(c.detail), c.name);
        if (kind == lokDesignedReport)
            return RunDesignedFromTemplate(c.name, dataSetOf(c.header));
    }
    const QStringList lines = loadTemplate(c.name);
    // An SQL line replaces the detail; the outputs that take the dataset take the replacement.
    TemplateContext ctx = c.ctx;
    RecordSource *current = c.detail;
    // The copied context forwards runSql to the caller's and remembers the last source it
    // returned; without an inner runSql the replacement is null.
    ctx.runSql = [&current, inner = c.ctx.runSql](const QString &sql) {
        current = inner ? inner(sql) : nullptr;
        return current;
    };
    const ExpandedReport r = expandTemplate(lines, c.name, c.header, c.detail, ctx, defaultDetailGroups());
    // After expansion, the dataset outputs read the SQL result; with no SQL line, the original
    // detail stays.
    c.detail = current;
    // listOutputFor gets the caller's context, not the copy with the wrapped runSql.
    const ListOutput output = listOutputFor(c.name, kind, c.ctx);
    // A template of no lines prints nothing; saying it was printed would mark lines printed.
    if (r.lines.isEmpty() && usesLines(output))
        nvx::refuse(templatePath(c.name) + QStringLiteral(" ")
                    + c.ctx.tr(QStringLiteral("Form Dosyasında Yazdırılacak Satır Yok")));
    // A kept raw printout counts as success, and PrepareListReport then leaves its kind as Raw.
    if (keepRaw(c, output, r))
        return true;
    return sendLines(output, c, r);
}

} // namespace

NamedPasswordCheck setNamedPasswordCheck(NamedPasswordCheck check)
{
    NamedPasswordCheck old = namedPasswordCheck();
    namedPasswordCheck() = check ? std::move(check) : NamedPasswordCheck(CheckNamedPassword);
    return old;
}

bool PrintListReportSources(const QString &templateName, RecordSource *header, RecordSource *detail,
                            const QString &printerName, int listOutputKind, const TemplateContext &ctx)
{
    bool ok = false;
    // ok is set only when runListReport returns inside the guard; otherwise the initial false is
    // returned.
    nvx::guarded([&] { ok = runListReport(Call{templateName, header, detail, printerName, ctx}, listOutputKind); });
    return ok;
}

PreparedReport PrepareListReport(const QString &templateName, DataSet *header, DataSet *detail,
                                 const QString &printerName)
{
    // The wrappers live on this frame for the whole run. A null dataset is passed as a null
    // source, not as an empty wrapper.
    DDSetSource h(header);
    DDSetSource d(detail);
    PreparedReport prepared;
    bool ok = false;
    nvx::guarded([&] {
        Call c{templateName, header ? &h : nullptr, detail ? &d : nullptr, printerName, templateContext()};
        c.prepared = &prepared;
        ok = runListReport(c, ::ListOutputKind);
    });
    // A kept raw printout stays Raw even though ok is true; every other outcome becomes Done or
    // Failed from ok.
    if (prepared.kind != PreparedReport::Raw)
        prepared.kind = ok ? PreparedReport::Done : PreparedReport::Failed;
    return prepared;
}

bool PrintListReport(const QString &templateName, DataSet *header, DataSet *detail, const QString &printerName)
{
    DDSetSource h(header);
    DDSetSource d(detail);
    return PrintListReportSources(templateName, header ? &h : nullptr, detail ? &d : nullptr, printerName,
                                  ::ListOutputKind, templateContext());
}

} // namespace core
