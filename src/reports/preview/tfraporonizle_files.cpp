// TFRaporOnizle: prepared pages saved and opened, and the exports of "Dışa Aktar". Every file the
// user names stays in Text\; the mail attachment goes to Temp\.
#include "reports/preview/tfraporonizle.h"

#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "reports/engine/export/exportfiles.h"
#include "reports/engine/export/exporthtml.h"
#include "reports/engine/export/exportimages.h"
#include "reports/engine/export/exporttable.h"
#include "reports/engine/export/exporttext.h"
#include "reports/engine/export/preparedfile.h"
#include "reports/engine/reportpaint.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

using reports::PreparedReport;

namespace {

// One "Dışa Aktar" entry. An empty filter and extension mark Mail and DotMatrix: ExportTo sends
// those two to their own methods, so exportFile never reads those fields for them.
struct ExportEntry {
    TFRaporOnizle::Export kind;
    const char *name;    // object name of the menu entry
    const char *caption;
    const char *filter;  // empty: no file dialog
    const char *extension;
};

// The entries are looked up by kind through entry() and walked in this order by buildExportMenu.
constexpr ExportEntry kExports[] = {
    {TFRaporOnizle::Export::Html, "ExpHTML", "HTML", "HTML (*.html *.htm)", "html"},
    {TFRaporOnizle::Export::Csv, "ExpCSV", "CSV", "CSV (*.csv)", "csv"},
    {TFRaporOnizle::Export::Text, "ExpMetin", "Metin", "Metin (*.txt)", "txt"},
    {TFRaporOnizle::Export::SimpleText, "ExpBasitMetin", "Basit Metin", "Metin (*.txt)", "txt"},
    {TFRaporOnizle::Export::Xml, "ExpXML", "XML", "XML (*.xml)", "xml"},
    {TFRaporOnizle::Export::Excel, "ExpExcel", "Excel", "Excel (*.xlsx)", "xlsx"},
    {TFRaporOnizle::Export::Rtf, "ExpRTF", "RTF", "RTF (*.rtf)", "rtf"},
    {TFRaporOnizle::Export::Bmp, "ExpBMP", "BMP", "BMP (*.bmp)", "bmp"},
    {TFRaporOnizle::Export::Jpeg, "ExpJPEG", "JPEG", "JPEG (*.jpg *.jpeg)", "jpg"},
    {TFRaporOnizle::Export::Png, "ExpPNG", "PNG", "PNG (*.png)", "png"},
    {TFRaporOnizle::Export::Mail, "ExpEPosta", "E-posta", "", ""},
    {TFRaporOnizle::Export::DotMatrix, "ExpNoktaVuruslu", "Nokta Vuruşlu Yazıcı", "", ""},
};

// A linear search over kExports. A kind with no row yields the first row, the HTML entry.
const ExportEntry &entry(TFRaporOnizle::Export kind)
{
    for (const ExportEntry &e : kExports)
        if (e.kind == kind)
            return e;
    return kExports[0];
}

// Used for Text and Temp. The program-relative path goes through nvx::requireDir before any caller
// gets it.
QString folder(const QString &name)
{
    const QString dir = nvx::programPath(name);
    nvx::requireDir(dir);
    return dir;
}

// A name for a file of its own from the report's name.
QString plainName(const QString &name)
{
    // Each character that is not a letter, digit, '_', '-' or blank becomes '_'. For example,
    // "Satış/Ocak?" becomes "Satış_Ocak_", because isLetterOrNumber is Unicode-aware and keeps "ş"
    // and "ı".
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char(' ')) ? c
                                                                                                             : QLatin1Char('_');
    // Trimming drops only the outer blanks. A name of blanks alone, or an empty name, falls back
    // to "Rapor", while "///" stays "___".
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Rapor") : out;
}

} // namespace

// Must run after BtnDisaAktar exists, since the menu is attached to it at the end. Actions are
// added in kExports order, so that array's order is the menu's order.
void TFRaporOnizle::buildExportMenu()
{
    MenuDisaAktar = new QMenu(this);
    MenuDisaAktar->setObjectName(QStringLiteral("MenuDisaAktar"));
    for (const ExportEntry &e : kExports) {
        QAction *a = MenuDisaAktar->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromLatin1(e.name));
        const Export kind = e.kind;
        // The kind is copied out of the loop entry so each lambda holds its own value.
        connect(a, &QAction::triggered, this, [this, kind] { nvx::guarded([this, kind] { ExportTo(kind); }); });
    }
    BtnDisaAktar->setMenu(MenuDisaAktar);
}

void TFRaporOnizle::setDocumentName(const QString &name)
{
    // The trimmed name is reused as the HTML title, the mail subject and attachment name, and the
    // dot-matrix job name, so it is never left empty.
    m_documentName = name.trimmed().isEmpty() ? QStringLiteral("Rapor") : name.trimmed();
}

// The file named in the dialog, inside Text\ and with the extension when it has none; "" when
// the dialog was cancelled.
QString TFRaporOnizle::chooseTextFile(const QString &title, const QString &filter, const QString &extension, bool save)
{
    const QString dir = folder(QStringLiteral("Text"));
    // Saving and opening share this path, so both start in Text and get the same suffix rule.
    const QString chosen = save ? nvx::dialogs().saveFileName(title, dir, filter)
                                : nvx::dialogs().openFileName(title, dir, filter);
    if (chosen.isEmpty())
        return QString();
    return reports::withSuffix(reports::fileInFolder(chosen, dir), extension);
}

void TFRaporOnizle::BtnPdfClick()
{
    const QString path = chooseTextFile(QStringLiteral("PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"), true);
    if (path.isEmpty())
        return;
    QString error;
    // Any failure is shown through nvx::refuse with the PDF writer's own reason.
    if (!reports::writePdf(m_report, path, &error))
        nvx::refuse(error);
}

void TFRaporOnizle::BtnKaydetClick()
{
    const QString path = chooseTextFile(QStringLiteral("Kaydet"), QStringLiteral("Hazır Rapor (*.XRP)"), QStringLiteral("XRP"), true);
    if (!path.isEmpty())
        reports::savePreparedFile(m_report, path);
}

// The pages of a file take the place of the report; what belonged to the report (its page setup,
// its design) no longer applies to them.
void TFRaporOnizle::BtnAcClick()
{
    const QString path = chooseTextFile(QStringLiteral("Aç"), QStringLiteral("Hazır Rapor (*.XRP)"), QStringLiteral("XRP"), false);
    if (path.isEmpty())
        return;
    PreparedReport loaded;
    reports::loadPreparedFile(path, loaded);
    // The page index and the mark are reset before setReport because the loaded file may have
    // fewer pages than the report shown before it.
    m_actions.pageSetup = nullptr;
    m_actions.design = nullptr;
    setActions(m_actions);
    m_page = 0;
    m_mark = QRectF();
    setReport(loaded);
}

void TFRaporOnizle::ExportTo(Export kind)
{
    // Mail and DotMatrix open no file dialog. Every other kind asks for a path in exportFile.
    if (kind == Export::Mail)
        exportMail();
    else if (kind == Export::DotMatrix)
        exportDotMatrix();
    else
        exportFile(kind);
}

void TFRaporOnizle::exportFile(Export kind)
{
    const ExportEntry &e = entry(kind);
    // The dialog's title, filter and default extension all come from the kind's kExports row.
    const QString path = chooseTextFile(QString::fromUtf8(e.caption), QString::fromUtf8(e.filter),
                                        QString::fromLatin1(e.extension), true);
    if (path.isEmpty())
        return;
    switch (kind) {
    case Export::Html:
        reports::writeFileWhole(path, reports::exportHtml(m_report, m_documentName));
        break;
    case Export::Csv:
        reports::writeFileWhole(path, reports::exportCsv(m_report));
        break;
    case Export::Text:
        reports::writeFileWhole(path, reports::textFileBytes(reports::exportTextLines(m_report)));
        break;
    case Export::SimpleText:
        reports::writeFileWhole(path, reports::textFileBytes(reports::exportSimpleTextLines(m_report)));
        break;
    case Export::Xml:
        reports::writeFileWhole(path, reports::exportXml(m_report));
        break;
    // Excel is the only kind here that writes the file itself and reports a failure. The text-like
    // kinds hand their bytes to writeFileWhole.
    case Export::Excel: {
        QString error;
        if (!reports::exportXlsx(m_report, path, &error))
            nvx::refuse(path + QStringLiteral(" yazılamadı: ") + error);
        break;
    }
    case Export::Rtf:
        reports::writeFileWhole(path, reports::exportRtf(m_report));
        break;
    // The image kinds give exportImages the chosen path plus the format name; the path is not
    // written by writeFileWhole.
    case Export::Bmp:
        reports::exportImages(m_report, path, "BMP");
        break;
    case Export::Jpeg:
        reports::exportImages(m_report, path, "JPEG");
        break;
    case Export::Png:
        reports::exportImages(m_report, path, "PNG");
        break;
    // Only reached by Mail and DotMatrix, which ExportTo never sends here.
    default:
        break;
    }
}

// A mailto link cannot carry an attachment: the PDF waits in Temp\ and the mail names its path.
void TFRaporOnizle::exportMail()
{
    // For example, a document named "Satış Listesi" gives Temp/Satış Listesi.pdf. plainName keeps
    // the name usable as a file name.
    const QString path = folder(QStringLiteral("Temp")) + QLatin1Char('/') + plainName(m_documentName) + QStringLiteral(".pdf");
    QString error;
    if (!reports::writePdf(m_report, path, &error))
        nvx::refuse(error);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), m_documentName);
    // The body ends with the PDF's path in native separators, so the user can find and attach the
    // file by hand.
    query.addQueryItem(QStringLiteral("body"), QStringLiteral("Send by Moravin\r\n") + QDir::toNativeSeparators(path));
    QUrl url(QStringLiteral("mailto:"));
    url.setQuery(query);
    // FullyEncoded percent-encodes the blanks, line break and non-ASCII letters of the subject and
    // body inside the mailto URL.
    if (!nvx::launcher().openDocument(url.toString(QUrl::FullyEncoded)))
        nvx::refuse(QStringLiteral("E-posta programı açılamadı."));
}

// The text export to a raw printer chosen from the list; each page ends with a form feed.
void TFRaporOnizle::exportDotMatrix()
{
    core::RawPrintSettings settings = core::RawPrintSettings::fromContext(core::templateContext());
    // The line count loaded from the template context is overridden with 0 for this export only.
    settings.linesPerPage = 0;
    core::OutputToDosPrinter(reports::exportTextLines(m_report), QString(), QString(), QString(), m_documentName,
                             settings);
}
