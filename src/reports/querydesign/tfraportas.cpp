// TFRaporTas: creation, showing and closing, the memo and its commands, the report files of
// Rpr\ (F1, F5), the output switches and the editing of the listing.
#include "reports/querydesign/tfraportas.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/grid/gridnavigator.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/textreport/textreportkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/formats.h"
#include "reports/querydesign/designtext.h"
#include "reports/querydesign/sqlwizard.h"
#include "reports/queryreport/queryreportfile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace keys = core::keys;

namespace {

// Setting names under keys::kPrinter. The screen switch writes "1" to the first; the DOS switch
// sets it to "0" and the second to "1".
const QString kShowOnScreen = QStringLiteral("Çıktıyı Ekranda Göster");
const QString kUseDosOutput = QStringLiteral("Dos Çıktısı Kullan");

// FSDM is tested first, so without it the builder gets a null connection and FormCreate lists no
// tables.
TMoravinDB *mainConnection()
{
    return FSDM ? FSDM->DB : nullptr;
}

} // namespace

// --- creation, showing, closing

void TFRaporTas::FormCreate()
{
    // The connection is passed before the early return, so even a null connection reaches the
    // builder.
    Sihirbaz->setConnection(mainConnection());
    if (!mainConnection())
        return;
    // One listing of the tables serves the builder and the table combo.
    const QStringList tables = reports::design::userTableNames(mainConnection());
    Sihirbaz->showTables(tables);
    tableCB->addItems(tables);
    // No table starts picked, so the chooser and the SQL commands see an empty table text until
    // the user chooses one.
    tableCB->setCurrentIndex(-1);
}

void TFRaporTas::FormShow()
{
    // ds is attached to q on each show and detached in FormClose, so the grid reads q only while
    // the form is up.
    ds->setDataSet(q);
    PC->setCurrentIndex(0);
    MM->setFocus();
    // The memo font comes from the station's printer settings and falls back to Courier 9. A size
    // text that is not a positive number, such as "0" or "abc", also gives 9.
    const QString name = GetStationParam(keys::kPrinter, keys::kScreenFontName, QStringLiteral("Courier"));
    bool ok = false;
    int size = GetStationParam(keys::kPrinter, keys::kScreenFontSize, QStringLiteral("9")).trimmed().toInt(&ok);
    if (!ok || size <= 0)
        size = 9;
    QFont font(name, size);
    // The TypeWriter hint asks for a fixed-width substitute when the family is missing, so the
    // columns stay under the ruler.
    font.setStyleHint(QFont::TypeWriter);
    MM->setFont(font);
    QueryFormActive = true;
}

void TFRaporTas::FormClose()
{
    // The view lets go of q first, and then q closes.
    ds->setDataSet(nullptr);
    q->Close();
    QueryFormActive = false;
}

// --- memo

QStringList TFRaporTas::memoLines() const
{
    // Each text block is one memo line, so a trailing newline yields a final empty line. Only a
    // memo with one empty block counts as having no lines.
    QStringList lines;
    for (QTextBlock b = MM->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear(); // an empty memo has no lines
    return lines;
}

QString TFRaporTas::memoLine(int index) const
{
    // value() gives an empty string past the end; for example, memoLine(3) on a two-line memo
    // gives "".
    return memoLines().value(index);
}

void TFRaporTas::setMemoLine(int index, const QString &text)
{
    QStringList lines = memoLines();
    while (lines.size() <= index)
        lines << QString();
    lines[index] = text;
    // The whole text is replaced, so the memo's undo history is cleared and its cursor resets.
    MM->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFRaporTas::SeciliSatirlariBirlestir1Click()
{
    QTextCursor c = MM->textCursor();
    // The selection reaches oneLine with its line breaks in the form QTextCursor::selectedText
    // gives them, the Unicode paragraph separator.
    if (c.hasSelection())
        c.insertText(reports::design::oneLine(c.selectedText()));
}

void TFRaporTas::SeciliSatirlariBuyukHarfeCevir1Click()
{
    QTextCursor c = MM->textCursor();
    if (!c.hasSelection())
        return;
    // The start is saved because insertText leaves the cursor after the new text. The same span is
    // then selected again so the uppercased text stays marked.
    const int start = c.selectionStart();
    const QString upper = nvx::asciiUpper(c.selectedText());
    c.insertText(upper);
    c.setPosition(start);
    c.setPosition(start + int(upper.size()), QTextCursor::KeepAnchor);
    MM->setTextCursor(c);
}

void TFRaporTas::cb1Click()
{
    MM->setLineWrapMode(cb1->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TFRaporTas::FontDeitir1Click()
{
    QFontDialog dialog(MM->font(), this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    // Only monospaced fonts are offered, since the design lines are laid out by character columns
    // under the ruler.
    dialog.setOption(QFontDialog::MonospacedFonts);
    if (core::RunModal(&dialog) != QDialog::Accepted)
        return;
    const QFont font = dialog.selectedFont();
    MM->setFont(font);
    // The choice is stored per station under the keys FormShow reads, so it returns the next time
    // the form is shown.
    SetStationParam(keys::kPrinter, keys::kScreenFontName, font.family());
    SetStationParam(keys::kPrinter, keys::kScreenFontSize, QString::number(font.pointSize()));
}

// --- report files of Rpr\ (F1, F5)

void TFRaporTas::RaporuYkle1Click()
{
    // Rpr is created first so the open dialog can start in it.
    nvx::ensureDir(QStringLiteral("Rpr"));
    const QString path = nvx::dialogs().openFileName(QStringLiteral("Rapor Seç"), nvx::programPath(QStringLiteral("Rpr")),
                                                     QStringLiteral("Rapor Dosyaları (*)"));
    if (!path.isEmpty()) {
        const reports::ReportLines file = reports::readReportLines(path);
        if (!file.ok)
            nvx::refuse(path + QStringLiteral(" dosyası okunamadı"));
        // The file's encoding is kept, so F5 writes the design back in the same encoding.
        m_encoding = file.encoding;
        MM->setPlainText(file.lines.join(QLatin1Char('\n')));
    }
    // Whether or not a file was chosen, the memo switches to Lucida Console at its current point
    // size.
    QFont font(QStringLiteral("Lucida Console"), MM->font().pointSize());
    font.setStyleHint(QFont::TypeWriter);
    MM->setFont(font);
}

void TFRaporTas::N4RaporTasarmnKaydet1Click()
{
    nvx::ensureDir(QStringLiteral("Rpr"));
    const QString path = nvx::dialogs().saveFileName(QStringLiteral("Tasarımı Kaydet"),
                                                     nvx::programPath(QStringLiteral("Rpr")),
                                                     QStringLiteral("Rapor Dosyaları (*)"));
    if (path.isEmpty())
        return;
    // memoLines is written in the encoding of the last loaded file, or UTF-8 before any, so an
    // empty memo writes no lines.
    if (!reports::writeReportLines(path, memoLines(), m_encoding))
        nvx::refuse(path + QStringLiteral(" dosyası yazılamadı"));
}

// --- output switches

void TFRaporTas::ktlarEkrandaGster1Click()
{
    // This switch writes through SetParam, while the DOS switch below writes per station.
    SetParam(keys::kPrinter, kShowOnScreen, QStringLiteral("1"));
}

void TFRaporTas::ktlarDOSModundaYazdr1Click()
{
    // The DOS switch turns the screen output off and the DOS output on for this station together.
    SetStationParam(keys::kPrinter, kShowOnScreen, QStringLiteral("0"));
    SetStationParam(keys::kPrinter, kUseDosOutput, QStringLiteral("1"));
}

// --- editing the listing

void TFRaporTas::ListeyiEditEt1Click()
{
    // The action checks itself when triggered; the check follows the listing only.
    ListeyiEditEt1->setChecked(m_listEditing);
    // Both the level check and the password check come before the toggle, so the listing changes
    // state only after both pass.
    if (UserLevel < 7)
        nvx::refuse(QStringLiteral("Yetki Seviyeni Yetersiz !"));
    if (!CheckSystemPassword())
        nvx::refuse(QStringLiteral("Şifreyi Bilmiyorsunuz !"));
    m_listEditing = !m_listEditing;
    ListeyiEditEt1->setChecked(m_listEditing);
    // Editing, appending, inserting and the navigator's visibility all follow the one flag.
    DBG->setEditing(m_listEditing);
    DBG->setAppending(m_listEditing);
    DBG->setInserting(m_listEditing);
    cxStdGrid->setNavigatorVisible(m_listEditing);
    // The navigator's buttons are refreshed to match the new editing state.
    cxStdGrid->navigator()->refreshButtons();
}

// --- new report and closing

void TFRaporTas::YeniRaporaBala1Click()
{
    if (!AskYesNo(QStringLiteral("Değişiklikleri Kaydetmediyseniz Kaybolacaktır  ; Emin misiniz ?")))
        return;
    // After confirmation the memo is emptied and q is closed, so the grid's data source has no
    // open query.
    MM->clear();
    q->Close();
}

void TFRaporTas::ToolButton5Click()
{
    // Only the toolbar close asks for confirmation; Kapat1 closes at once.
    if (AskYesNo(QStringLiteral("Kapatılınca Kaydetmediğiniz Değişiklikler Kaybolacaktır  ; Emin misiniz ?")))
        close();
}

void TFRaporTas::Kapat1Click()
{
    close();
}
