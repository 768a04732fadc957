// TFRaporTas: the outputs of the listing (spreadsheet, HTML, XML, the framework's spreadsheet
// export, the print preview), its columns, the grid designs of RprX\ and the wizard's buttons.
#include "reports/querydesign/tfraportas.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/excel/excelexport.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridhtml.h"
#include "core/grid/gridlayout.h"
#include "core/grid/gridpages.h"
#include "core/grid/gridprint.h"
#include "core/grid/gridview.h"
#include "core/textreport/template/ddsetsource.h"
#include "core/textreport/xmloutput.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "reports/querydesign/designtext.h"
#include "reports/querydesign/gridsheet.h"
#include "reports/querydesign/sqlwizard.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabWidget>

using namespace reports::design;

namespace {

// Section name that StoreGridLayout writes and RestoreGridLayout reads. AKaydetExecute and
// AYukleExecute must use the same value, or a saved layout is not found when it is loaded.
const QString kDesignView = QStringLiteral("DBG");

} // namespace

// --- outputs

QString TFRaporTas::exportPath(const QString &extension) const
{
    // Creates the Temp folder first so the export has a directory to write into. The file name is
    // built from the window title and the given extension.
    nvx::ensureDir(QStringLiteral("Temp"));
    return nvx::programPath(QStringLiteral("Temp\\") + exportFileName(windowTitle(), extension));
}

void TFRaporTas::AExceleGonderExecute()
{
    const QString path = exportPath(QStringLiteral("xlsx"));
    QString error;
    {
        // The busy cursor is scoped to this inner block, so it is gone before the written file is
        // handed to the launcher.
        BusyCursorScope busy;
        if (!exportGridToXlsx(*DBG, path, &error))
            nvx::refuse(QStringLiteral("Excel dosyası yazılamadı: ") + path + QStringLiteral(" (") + error + QLatin1Char(')'));
    }
    nvx::launcher().openDocument(path);
}

void TFRaporTas::HTMLGonderExecute()
{
    const QString path = exportPath(QStringLiteral("html"));
    QString error;
    // The window title is used twice: in the file name through exportPath, and again as an
    // argument to the HTML exporter.
    if (!core::grid::exportGridToHtml(*DBG, path, windowTitle(), &error))
        nvx::refuse(path + QStringLiteral(" dosyası yazılamadı (") + error + QLatin1Char(')'));
    nvx::launcher().openDocument(path);
}

void TFRaporTas::XMLOlarakKaydet1Click()
{
    // Unlike the other exports, this goes to a fixed file in the program folder rather than to
    // Temp.
    const QString path = nvx::programPath(QStringLiteral("Rapor.XML"));
    core::DDSetSource source(q);
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces Rapor.XML only on commit. A failed open, a
    // negative write or a failed commit therefore leaves any earlier file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(core::recordsToXml(source)) < 0 || !f.commit())
        nvx::refuse(path + QStringLiteral(" yazılamadı"));
}

void TFRaporTas::AMoravinExcelExecute()
{
    BusyCursorScope busy;
    // The fields follow the grid's columns for the export only; the grid learns nothing of it.
    q->DisableControls();
    // Restore's destructor runs on every exit, including an exception from ExportToExcelEx. It
    // makes every field of q visible, not the earlier flags, and re-enables controls after the
    // DisableControls call above.
    struct Restore {
        TDDSet *q;
        ~Restore()
        {
            for (int i = 0; i < q->FieldCount(); ++i)
                q->Fields(i)->Visible = true;
            q->EnableControls();
        }
    } restore{q};
    // A field stays visible only if DBG has a visible column with the same field name, so hidden
    // or removed grid columns are left out of the export.
    for (int i = 0; i < q->FieldCount(); ++i)
        q->Fields(i)->Visible = DBG->isColumnVisible(q->Fields(i)->FieldName);
    core::ExportToExcelEx(q, windowTitle());
}

void TFRaporTas::AYazdirExecute()
{
    // Starts from the page setup of dxComponentPrinter1Link1 and overrides only the centre header:
    // EBaslik's text at 12 points. Every other setting is kept.
    core::grid::GridPageSetup setup = core::grid::pageSetupOf(*dxComponentPrinter1Link1);
    setup.headerCenter = {EBaslik->text()};
    setup.headerCenterFont.setPointSize(12);
    core::grid::previewGrid(*DBG, setup, this);
}

// --- columns and pages

void TFRaporTas::OtoKolonGenisExecute()
{
    DBG->resizeColumnsToContents();
}

void TFRaporTas::CBOtoClick()
{
    // The checkbox state is also reapplied by showQuery after each new query, so the choice
    // survives a rerun.
    DBG->setColumnAutoWidth(CBOto->isChecked());
}

void TFRaporTas::cxButton10Click()
{
    // Replaces the current column layout, including one restored from a design, with a plain
    // column for every field of q.
    allFieldsAsColumns();
}

void TFRaporTas::PCChange()
{
    // dbg2 is bound to ds only while page index 2 is current and is detached on every other page.
    dbg2->setDataSource(PC->currentIndex() == 2 ? ds : nullptr);
}

// --- grid designs

QString TFRaporTas::designPath(const QString &title)
{
    // The title is used as the file name exactly as typed, with no extension added. Titles
    // rejected by isPlainFileName are refused before any file work.
    if (!nvx::isPlainFileName(title))
        nvx::refuse(QStringLiteral("Dosya adı geçersiz: ") + title);
    return nvx::programPath(QStringLiteral("RprX\\") + title);
}

void TFRaporTas::AKaydetExecute()
{
    const QString title = EBaslik->text();
    if (title.isEmpty()) {
        ShowInfo(QStringLiteral("Lütfen Rapor Adını/Başlığını Giriniz"));
        EBaslik->setFocus();
        return;
    }
    // The path is built before the confirmation, so an unusable title is refused before the user
    // is asked anything.
    const QString path = designPath(title);
    if (!AskYesNo(title + QStringLiteral(" Adlı Rapor Tasarımı Saklanacak ; Emin misiniz ?")))
        return;
    nvx::ensureDir(QStringLiteral("RprX"));
    if (QFileInfo::exists(path)) {
        if (!AskYesNo(title + QStringLiteral(" Eski Tasarımın Üzerine Kopyalanacak ; Emin misiniz ?")))
            return;
        QFile::remove(path); // the design is written anew
    }
    nvx::IniFile ini(path);
    const bool stored = core::grid::StoreGridLayout(*DBG, ini, kDesignView)
        && ini.writeString(core::keys::SecRaporTasarim, QStringLiteral("SQL"), memoLine(0));
    if (!stored)
        nvx::refuse(path + QStringLiteral(" yazılamadı"));
}

void TFRaporTas::AYukleExecute()
{
    nvx::ensureDir(QStringLiteral("RprX"));
    const QString path = nvx::dialogs().openFileName(QStringLiteral("Tasarımı Aç"), nvx::programPath(QStringLiteral("RprX")),
                                                     QStringLiteral("Tasarımlar (*)"));
    if (path.isEmpty())
        return;
    QFile probe(path);
    // The file is opened once just to check it can be read, because the IniFile below reports no
    // error of its own.
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly))
        nvx::refuse(path + QStringLiteral(" okunamadı"));
    probe.close();
    const nvx::IniFile ini(path);
    MM->setPlainText(ini.readString(core::keys::SecRaporTasarim, QStringLiteral("SQL"), QString()));
    // Running the SQL rebuilds the columns through showQuery. RestoreGridLayout must therefore
    // come after this call, or the loaded layout would be overwritten.
    N2RaporuYkle1Click();
    core::grid::RestoreGridLayout(*DBG, ini, kDesignView);
    // The title becomes the file's name, so a later save through designPath writes back to the
    // same file.
    EBaslik->setText(QFileInfo(path).fileName());
}

// --- the wizard's buttons

void TFRaporTas::Button1Click()
{
    const QString sql = Sihirbaz->builderSql();
    // An empty builder result leaves SyntaxMemo untouched.
    if (sql.isEmpty())
        return;
    Sihirbaz->SyntaxMemo->setPlainText(wizardTopSql(sql));
}

void TFRaporTas::BtnTasGonderClick()
{
    setMemoLine(0, oneLine(Sihirbaz->SyntaxMemo->toPlainText()));
    PC->setCurrentIndex(0);
}
