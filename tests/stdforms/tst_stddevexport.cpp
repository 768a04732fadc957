// Exports from the list form base: the grid in front to a spreadsheet, HTML, XML and text file
// under Temp, opened a second later and never with a password column; the framework's
// spreadsheet exports; "Show SQL".
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/db/moravindb.h"
#include "core/excel/excelexport.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;
using namespace stddevprinttest;

namespace {

// The texts of a workbook's cells (its shared strings).
QString sheetStrings(const QString &xlsx)
{
    // unzip -p writes only the named archive member to standard output, so the result holds the
    // workbook's shared strings and no other sheet data; if unzip cannot run, the output is empty
    // and the callers' contains checks fail instead of crashing.
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString fileText(const QString &path)
{
    // A workbook is a zip archive, so its raw bytes would not contain the cell texts; it is read
    // through sheetStrings instead.
    if (path.endsWith(".xlsx"))
        return sheetStrings(path);
    QFile f(path);
    // A missing or unreadable file gives an empty string, which then fails every name check in the
    // caller.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestStdDevExport : public QObject
{
    Q_OBJECT

private slots:
    void exportsHoldTheRowsButNoPassword()
    {
        PrintStation fx;
        TFCariSifre form;
        form.show();
        QCOMPARE(form.ListDataSet()->RecordCount(), 3);
        // The clock starts before the first export so the later timing checks measure the open
        // delay from the exports themselves.
        QElapsedTimer clock;
        clock.start();
        // The four exports run back to back, and the file list below is built in the same order,
        // because the launcher's record is compared with it item by item.
        for (const char *action : {"AExceleGonder", "AHTMLGonder", "AXMLGonder", "ATextGonder"})
            form.findChild<QAction *>(action)->trigger();
        const QStringList files{fx.path("Temp\\Cari_Şifre Listesi.xlsx"), fx.path("Temp\\Cari_Şifre Listesi.html"),
                                fx.path("Temp\\Cari_Şifre Listesi.xml"), fx.path("Temp\\Cari_Şifre Listesi.txt")};
        for (const QString &file : files) {
            const QString text = fileText(file);
            for (const char *name : {"Ahmet", "Mehmet", "Ali"})
                QVERIFY2(text.contains(name), qPrintable(file + ": " + name));
            // Neither the password column's header nor any of its values may appear in any of the
            // four files.
            QVERIFY2(!text.contains("SIFRESI", Qt::CaseInsensitive) && !text.contains("gizli"), qPrintable(file));
        }
        // An empty dialog log means none of the four writes failed.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        // Nothing is opened before a second has passed; then each file once.
        QTest::qWait(qMax<qint64>(0, 900 - clock.elapsed()));
        QVERIFY(fx.launcher->opened.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(fx.launcher->opened.size(), 4, 5000);
        QVERIFY(clock.elapsed() >= 1000);
        // The extra 200 ms gives any second opening of a file time to show up as a longer list.
        QTest::qWait(200);
        QCOMPARE(fx.launcher->opened, files);
        // Exactly four files in Temp means the exports left no temporary or side files.
        QCOMPARE(QDir(fx.path("Temp")).entryList(QDir::Files).size(), 4); // nothing beside them
    }

    void textExportIsTheShownTable()
    {
        PrintStation fx;
        TFCariSifre form;
        form.show();
        form.DBG->setColumnVisible("ADI", false);
        form.ATextGonder->trigger();
        // With ADI hidden, only KODU is written: a header line, then one line per row, each ended
        // by CR LF.
        QCOMPARE(fx.read("Temp\\Cari_Şifre Listesi.txt"), QByteArray("KODU\r\n120\r\n200\r\n201\r\n"));
    }

    void unwritableExportOpensNothing()
    {
        PrintStation fx;
        TFCariSifre form;
        form.show();
        // A directory with the target's name makes the file write fail.
        QDir().mkpath(fx.path("Temp") + "/Cari_Şifre Listesi.html"); // a folder where the file goes
        form.AHTMLGonder->trigger();
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QVERIFY(fx.st.dialogs->lastText().startsWith(fx.path("Temp\\Cari_Şifre Listesi.html") + " dosyası yazılamadı ("));
        // 1200 ms is longer than the open delay, so a scheduled opening would already have shown
        // up in the launcher.
        QTest::qWait(1200);
        QVERIFY(fx.launcher->opened.isEmpty());
    }

    void exportsFollowThePageInFront()
    {
        PrintStation fx;
        TFCariKart form; // its record grid is hidden
        form.show();
        form.PC->setCurrentWidget(form.TSR);
        form.AHTMLGonder->trigger();
        // With the record page in front, the HTML export writes nothing, so Temp is either absent
        // or empty.
        QVERIFY(!QDir(fx.path("Temp")).exists() || QDir(fx.path("Temp")).isEmpty());
        form.PC->setCurrentWidget(form.TSG);
        form.AHTMLGonder->trigger();
        QVERIFY(QFile::exists(fx.path("Temp\\Cari Kartlar.html")));
    }

    // The ledger export takes the columns' visibility for the fields, and gives every field
    // back afterwards.
    void ledgerExportFollowsTheColumns()
    {
        PrintStation fx;
        TFCariSifre form;
        form.show();
        form.DBG->setColumnVisible("KODU", false);
        form.AElExcel->trigger();
        const QString sheet = sheetStrings(core::excel::workbookPath(form.windowTitle()));
        QVERIFY2(sheet.contains("Mehmet"), qPrintable(sheet));
        // The code column's header and a code cell are both checked, so hiding the column drops
        // its values as well as its title.
        QVERIFY2(!sheet.contains("<t>200</t>") && !sheet.contains("KODU"), qPrintable(sheet));
        QVERIFY(!sheet.contains("gizli"));
        for (const QString &name : form.ListDataSet()->FieldNames())
            QVERIFY(form.ListDataSet()->FieldByName(name)->Visible);
        QCOMPARE(fx.launcher->opened, QStringList{core::excel::workbookPath(form.windowTitle())});
    }

    void detailExportNeedsRecords()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        // On the list page the detail dataset is closed, so this first call shows only the
        // no-records message.
        nvx::guarded([&] { form.BtnDExcelClick(); }); // the detail is closed on the list page
        QCOMPARE(fx.st.dialogs->texts(), QStringList{"Gönderilecek Kayıt Yok ! "});
        form.PC->setCurrentWidget(form.TSD);
        // Bringing the detail page to the front opens the detail dataset, so the second call has
        // rows to export.
        QVERIFY(form.TDBD->Active());
        form.BtnDExcelClick();
        const QString title = form.mnuFormCaption->text();
        QVERIFY(sheetStrings(core::excel::workbookPath(title)).contains("Zeynep"));
    }

    void showSqlNamesEveryStatementAndTheDatabase()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        form.AShowSQL->trigger();
        const TDDSet *list = form.ListDataSet();
        QVERIFY(list->CommandText.contains("CARI"));
        QVERIFY(!form.TDBD->Active());
        // The message is the list's command, then a line naming the detail's command after its
        // closed marker, then "DB: " with the connection's default database.
        QCOMPARE(fx.st.dialogs->lastText(), list->CommandText + "\nDetay : (Kapalı) " + form.TDBD->CommandText + "\nDB: "
                                                + list->Connection()->DefaultDatabase());

        TFCariKart card;
        // The record dataset is bound and given a table before show, so it is open once the record
        // page is in front.
        card.RDBD->setDataSource(card.dsDBD);
        card.TDBD->eTableName = "CARI";
        card.show();
        card.PC->setCurrentWidget(card.TSR);
        QVERIFY(card.TDBD->Active());
        card.AShowSQL->trigger();
        QCOMPARE(fx.st.dialogs->lastText().section('\n', 1, 1), "Record : (Acık) " + card.TDBD->CommandText);
    }
};

NUVREX_TEST(TestStdDevExport)
#include "tst_stddevexport.moc"
