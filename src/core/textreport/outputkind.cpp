/*
 * Decides where a text report's expanded lines go. templateOutputKind narrows the program's list
 * output kind for ".RPF" templates to the raw printer or the text viewer. listOutputFor maps the
 * kind and the template name to a ListOutput. Folio and invoice templates ignore the kind and
 * follow the station's printer setting instead.
 */
#include "core/textreport/outputkind.h"

#include "core/textreport/template/templatecontext.h"
#include "core/textreport/textreportkeys.h"
#include "platform/text/formats.h"

namespace core {

namespace {

bool has(const QString &upperName, const char *part)
{
    // This is a plain substring test on the upper-cased name, so ".RPF" matches anywhere in it,
    // not only as the extension.
    return upperName.contains(QLatin1String(part));
}

ListOutput folioOutput(const TemplateContext &ctx)
{
    const QString v = ctx.stationParam(keys::kPrinter, keys::kFolioOutputKind, QStringLiteral("0")).trimmed();
    // The station value 0 (also the default) and 2 both give the text viewer; any value other than
    // 0 to 4 gives no output.
    if (v == u"0" || v == u"2")
        return ListOutput::TextViewer;
    if (v == u"1")
        return ListOutput::RawPrinter;
    if (v == u"3")
        return ListOutput::Spreadsheet;
    if (v == u"4")
        return ListOutput::TextFile;
    return ListOutput::None;
}

} // namespace

int templateOutputKind(const QString &templateName, int listOutputKind, const TemplateContext &ctx)
{
    // Templates that are not ".RPF" keep the program's kind unchanged.
    if (!has(nvx::asciiUpper(templateName), ".RPF"))
        return listOutputKind;
    if (listOutputKind == lokRawPrinter)
        return lokRawPrinter;
    // In module 8, direct raw output is on unless the parameter is set to something other than
    // "1", since its default is "1".
    if (ctx.moduleNumber == 8
        && ctx.param(keys::kYazici, keys::kDirectRawOrders, QStringLiteral("1")) == u"1")
        return lokRawPrinter;
    // Any other kind, such as 2 (spreadsheet), becomes the text viewer for an ".RPF" template.
    return lokTextViewer;
}

bool isFolioTemplate(const QString &templateName)
{
    const QString up = nvx::asciiUpper(templateName);
    return has(up, "TCIN.RPF") || has(up, "FFATURA.RPF") || has(up, "OZFAT.RPF");
}

ListOutput listOutputFor(const QString &templateName, int kind, const TemplateContext &ctx)
{
    // This check comes before the ".RPF" rule, so a folio template ignores kind altogether.
    if (isFolioTemplate(templateName))
        return folioOutput(ctx);
    const QString up = nvx::asciiUpper(templateName);
    if (has(up, ".RPF"))
        return kind == lokRawPrinter ? ListOutput::RawPrinter
            : kind == lokTextViewer  ? ListOutput::TextViewer
                                     : ListOutput::None;
    // ".LST" decides kinds 4, 5 and 9: for example "STOK.LST" with 5 runs the list design, while a
    // name without ".LST" with 5 gives the XML file.
    const bool list = has(up, ".LST");
    switch (kind) {
    case lokTextViewer:
        return ListOutput::TextViewer;
    case lokDesignedReport:
        return ListOutput::DesignedReport;
    case lokSpreadsheet:
        return ListOutput::Spreadsheet;
    case lokTextFile:
        return ListOutput::TextFile;
    case lokEditTemplate:
        return list ? ListOutput::EditTemplate : ListOutput::None;
    case lokSecondEngine:
        return list ? ListOutput::ListDesign : ListOutput::XmlFile;
    case lokRawPrinter:
        return list ? ListOutput::None : ListOutput::RawPrinter;
    default:
        return ListOutput::None;
    }
}

} // namespace core
