// The commands of the text viewer: save, open, page and raw printing, mail, settings.
#include "core/textreport/viewer/tfcikti.h"

#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/textreport/print/rawprint.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/textreportkeys.h"
#include "core/textreport/viewer/winprint.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QUrl>

namespace core {

namespace {

// Unlike number in the viewer's tfcikti.cpp, zero and negative values are returned as parsed; only
// text that is not an integer gives def.
int number(const QString &text, int def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

QString printerParam(const QString &key, const QString &def)
{
    return GetStationParam(keys::kPrinter, key, def);
}

QString textFolder()
{
    // Created if it is missing so the file dialogs can open in it.
    const QString dir = nvx::programPath(QStringLiteral("Text"));
    nvx::ensureDir(dir);
    return dir;
}

// The file the user named, which must lie in the folder the dialog offered.
QString fileInFolder(const QString &file, const QString &folder)
{
    const QFileInfo info(file);
    const QString name = info.fileName();
    const QDir dir(folder);
    // An absolute name counts as inside when its directory resolves to the same canonical path as
    // the folder, so links and .. parts are followed; a relative name must be a bare file name.
    const bool inside = info.isAbsolute()
        ? QFileInfo(info.absolutePath()).canonicalFilePath() == dir.canonicalPath()
        : file == name;
    if (!inside || !nvx::isPlainFileName(name))
        nvx::refuse(file + QStringLiteral(" : ") + Translate(QStringLiteral("Dosya yalnızca şu klasörde olabilir: "))
                    + QDir::toNativeSeparators(folder));
    // The result is rebuilt from the folder and the bare name rather than taken from the dialog.
    return dir.filePath(name);
}

} // namespace

void TFCikti::Save()
{
    const QString folder = textFolder();
    QString file = nvx::dialogs().saveFileName(QString(), folder, QStringLiteral("Text (*.txt)"));
    if (file.isEmpty())
        return;
    // As in the engine's own save, a name without an extension gets one, here an upper-case .TXT.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".TXT");
    const QString path = fileInFolder(file, folder);
    if (!AskYesNoCancel(path + u' ' + Translate(QStringLiteral("Kaydedilsin mi ?"))))
        return;
    // lines() first loads any unshown lines, so the file holds the whole report, joined with CR
    // LF.
    if (!nvx::writeTextFile(path, lines().join(QStringLiteral("\r\n"))))
        ShowError(path + QStringLiteral(" yazılamadı"));
}

void TFCikti::ChangeFont()
{
    QFont font = M->font();
    if (!chooseFont(font))
        return;
    M->setFont(font);
    // The chosen screen font is stored per station, and FormShow applies it the next time a viewer
    // opens.
    SetStationParam(keys::kPrinter, keys::kScreenFontName, font.family());
    SetStationParam(keys::kPrinter, keys::kScreenFontSize, QString::number(font.pointSize()));
}

void TFCikti::OpenFile()
{
    const QString folder = textFolder();
    const QString file = nvx::dialogs().openFileName(QString(), folder, QStringLiteral("Text (*.txt);;* (*)"));
    if (file.isEmpty())
        return;
    const QString path = fileInFolder(file, folder);
    const nvx::TextFile text = nvx::readTextFile(path);
    if (!text.ok)
        nvx::refuse(path + QStringLiteral(" okunamadı"));
    QString content = text.text;
    // CR LF line ends are turned into single newlines; without this step every line would keep a
    // trailing CR.
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setLines(content.split(u'\n'));
}

void TFCikti::PrintWindows()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!runPrinterSetup(printer))
        return;
    const QStringList text = lines();
    const int width = reportWidth(text);
    // In portrait, a width above this limit asks to switch to landscape; e.g. with a limit of 105,
    // a 120-column report asks to turn, while in landscape a 90-column report at a font size under
    // 10 asks to go back to portrait.
    const int limit = number(printerParam(keys::kLandscapeLimit, QStringLiteral("105")), 105);
    const int size = number(EFB->text(), 9);
    bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (!landscape && width > limit) {
        if (AskYesNoCancel(QString::number(width) + QStringLiteral(" : ")
                           + Translate(QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?"))))
            landscape = true;
    } else if (landscape && width < limit && size < 10) {
        if (AskYesNoCancel(QString::number(width) + QStringLiteral(" : ")
                           + Translate(QStringLiteral("Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? "))))
            landscape = false;
    }
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // When the direct setting is "1", the memo's own rich-text printing is used, and the line and
    // font edits are ignored.
    if (printerParam(keys::kRichDirect, QStringLiteral("0")) == u"1") {
        printer.setDocName(QStringLiteral("Ekrandan Yazıcıya"));
        M->print(&printer);
        return;
    }
    WinPrintFont font;
    font.name = printerParam(keys::kWinFontName, QStringLiteral("Courier New"));
    font.size = size > 0 ? size : 9;
    font.fixedPitch = printerParam(keys::kFixedPitch, QStringLiteral("1")) == u"1";
    printer.setDocName(windowTitle());
    // The lines-per-page edit falls back to 75 only when its text is not an integer.
    const int perPage = number(ESS->text(), 75);
    if (!sendWinPrint(printer, layoutWinPrint(text, perPage, landscape, ProgramModule), font))
        ShowError(QStringLiteral("Yazıcıya yazdırılamadı"));
}

void TFCikti::PrintText()
{
    // Raw printing uses the header lines kept by the last showLines call made with headers, not
    // lines belonging to this viewer.
    OutputToDosPrinter(lines(), QString(), pageHeaderLine1(), pageHeaderLine2(), QString(),
                       RawPrintSettings::fromContext(templateContext()));
}

void TFCikti::FilterHint()
{
    ShowInfo(QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz"));
}

void TFCikti::SendMail()
{
    // The mail program gets a new message with the report as its body.
    const QString body = lines().join(QStringLiteral("\r\n"));
    // The whole report is percent-encoded into the body of a mailto link, which the launcher
    // opens.
    nvx::launcher().openDocument(QStringLiteral("mailto:?body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
}

void TFCikti::Settings()
{
    ShowFormModal(QStringLiteral("TFPrnSetup"));
}

void TFCikti::ShowLineCount()
{
    const int count = int(lines().size());
    // Two lines are taken off the stored page length; e.g. 55 gives 53 lines per page, and 530
    // lines report 10 pages, because integer division drops any partial page.
    int perPage = number(printerParam(keys::kLinesPerPage, QStringLiteral("55")), 55) - 2;
    // A stored value of 2 or less would give a zero or negative divisor, so 53 is used instead.
    if (perPage <= 0)
        perPage = 53;
    ShowInfo(Translate(QStringLiteral("Satir Sayisi:")) + QString::number(count) + QStringLiteral("  ")
             + Translate(QStringLiteral("Yaklaşık Sayfa Sayısı:")) + QString::number(count / perPage));
}

} // namespace core
