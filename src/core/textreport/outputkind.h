#pragma once
// Which output a text report goes to: the list output kind of the program, the own rule of
// order tickets and bills, and the station setting of folio and invoice templates.
#include <QString>

namespace core {

struct TemplateContext;

// Values of ListOutputKind.
enum ListOutputKindValue {
    lokTextViewer = 0,
    lokDesignedReport = 1,
    lokSpreadsheet = 2,
    lokTextFile = 3,
    lokEditTemplate = 4,
    lokSecondEngine = 5,
    lokRawPrinter = 9,
};

enum class ListOutput { None, TextViewer, DesignedReport, Spreadsheet, TextFile, EditTemplate, ListDesign, XmlFile, RawPrinter };

// The kind of one call: listOutputKind, except that ".RPF" templates get 9 when the program's
// kind is 9 or, in module 8, while "Yazici"/"Siparis ve Adisyon Direk Dos Ciktisi Ver" is "1";
// otherwise 0.
int templateOutputKind(const QString &templateName, int listOutputKind, const TemplateContext &ctx);

// Folio and invoice templates ("TCIN.RPF", "FFATURA.RPF", "OZFAT.RPF" anywhere in the name).
bool isFolioTemplate(const QString &templateName);

// Where the expanded lines go for the kind the call has.
ListOutput listOutputFor(const QString &templateName, int kind, const TemplateContext &ctx);

} // namespace core
