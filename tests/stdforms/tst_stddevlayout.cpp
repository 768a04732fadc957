// Grid layouts of the list form base: stored in the layout file per form (and per user), restored
// at show time as far as they fit, guarded by the system password when the setting asks, removed
// by "Kolon Tasarımını Orjinale Çevir"; the column commands.
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/grid/gridlayout.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "stdforms/stddev/columnstyles.h"
#include "stdforms/stdformkeys.h"

#include <QAction>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;
using namespace stddevprinttest;
using core::grid::GridColumn;

namespace {

// Tests how the list form base keeps grid column layouts in its layout file and brings them back.
// The cases cover a save and reopen round trip, files that fit only in part, one message naming
// the unreadable lines, and per-user or shared file paths chosen by a setting. They also cover a
// save that asks for the system password when the lock setting is on, a detail view that stays as
// stored while closed, commands found by name on a form opened through the opener, and width
// commands that act on the view in front. Each test builds its own PrintStation fixture, so files
// and settings start fresh. Two helpers support the tests: visibleFields lists the visible field
// names in their shown order, and changeLayout makes the same user changes for the round trip.
QStringList visibleFields(const core::grid::GridView *view)
{
    QStringList out;
    for (const GridColumn &c : view->shownColumns())
        if (c.Visible)
            out << c.FieldName;
    return out;
}

// The user's changes of the round trip: ADI hidden, KODU last and 120 wide, sorted by UNVANI
// descending (two clicks on its header).
void changeLayout(TFCari &form)
{
    // Fitting starts on for this grid, so this trigger switches it off; otherwise the 120 pixel
    // width set below would be spread over the view again.
    form.AEkranaSig->trigger(); // columns keep their own widths
    QVERIFY(!form.DBG->columnAutoWidth());
    form.DBG->setColumnVisible("ADI", false);
    QHeaderView *header = form.DBG->horizontalHeader();
    // modelColumn gives the logical index, while moveSection works on visual positions, so
    // visualIndex converts before KODU goes to the last slot, count() - 1; resizeSection takes the
    // logical index again.
    const int kodu = form.DBG->modelColumn("KODU");
    header->moveSection(header->visualIndex(kodu), header->count() - 1);
    header->resizeSection(kodu, 120);
    form.DBG->sortByField("UNVANI");
    form.DBG->sortByField("UNVANI");
}

} // namespace

class TestStdDevLayout : public QObject
{
    Q_OBJECT

private slots:
    void layoutComesBackWhenTheFormOpensAgain()
    {
        PrintStation fx;
        // Every UNVANI becomes 'U' plus the code, so sorting UNVANI descending also orders by
        // code: KODU 201 gives 'U201', which comes first.
        fx.exec("UPDATE CARI SET UNVANI = 'U' || KODU");
        QList<core::grid::ColumnLayout> saved;
        {
            // The first form lives in its own block, so it is closed and destroyed before the
            // second one reads the file.
            TFCari form;
            form.show();
            changeLayout(form);
            QCOMPARE(form.ListDataSet()->Fields(0)->AsString(), QString("201")); // U201 first
            form.AFormTasKaydet->trigger();
            // The layout is captured after the save, so it is the exact state that was written to
            // the file.
            saved = core::grid::viewLayout(*form.DBG);
            QVERIFY(QFile::exists(form.LayoutFile));
        }
        TFCari again;
        // Fitting is switched off before show, so the stored 120 pixels can be compared as they
        // are and not as a share of the view's width.
        again.DBG->setColumnAutoWidth(false);
        again.show();
        QCOMPARE(core::grid::viewLayout(*again.DBG), saved);
        QCOMPARE(visibleFields(again.DBG).last(), QString("KODU"));
        QVERIFY(!visibleFields(again.DBG).contains("ADI"));
        QCOMPARE(again.DBG->horizontalHeader()->sectionSize(again.DBG->modelColumn("KODU")), 120);
        // The stored order reaches the list itself, not only the header's arrow.
        QCOMPARE(again.DBG->sorting(), (QList<core::grid::SortKey>{{"UNVANI", true}}));
        // The current record is the first one in stored order, so 201 here shows that the data was
        // sorted, not only the header.
        QCOMPARE(again.ListDataSet()->FieldByName("KODU")->AsString(), QString("201"));
    }

    void layoutFileIsAppliedAsFarAsItFits_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QStringList>("leading");
        // The unknown YOKALAN line and the unreadable ADI line are skipped, while the AKTIF and
        // KODU lines still apply; AKTIF leaves the first three visible columns, so ID moves up to
        // third.
        QTest::newRow("unknown field and a bad value")
            << QByteArray("YOKALAN=1,50,0,,\r\nAKTIF=0,40,1,,\r\nADI=bir,iki,üç\r\nKODU=1,80,2,,\r\n")
            << QStringList{"KODU", "ADI", "ID"};
        // No line can be used, so the designed order KODU, ADI, AKTIF stays.
        QTest::newRow("nothing readable: the designed layout") << QByteArray("KODU=evet\r\nADI=\r\n")
                                                                << QStringList{"KODU", "ADI", "AKTIF"};
        // Only unknown fields are named, so nothing applies and the designed layout stays.
        QTest::newRow("another version's columns") << QByteArray("ESKI1=1,50,0,,\r\nESKI2=1,50,1,,\r\n")
                                                   << QStringList{"KODU", "ADI", "AKTIF"};
    }
    void layoutFileIsAppliedAsFarAsItFits()
    {
        QFETCH(QByteArray, section);
        QFETCH(QStringList, leading);
        PrintStation fx;
        TFCari form;
        // ensureCreated sets LayoutFile before show; the file is written in between because show
        // is where the layout is read.
        form.ensureCreated();
        // writeFile takes a path relative to the fixture folder; the [DBG] section holds the list
        // grid's lines.
        fx.st.folder.writeFile(QDir(fx.path(".")).relativeFilePath(form.LayoutFile), "[DBG]\r\n" + section);
        form.show();
        QCOMPARE(visibleFields(form.DBG).mid(0, 3), leading);
        QVERIFY(!form.DBG->isColumnVisible("YOKALAN"));
        // Four records show that the data was still loaded despite the bad lines.
        QCOMPARE(form.ListDataSet()->RecordCount(), 4);
    }

    // Lines that cannot be used are named in one message with the file and their numbers; the
    // good lines are in place.
    void malformedLinesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("koduWidth"); // 0: the designed layout
        const QByteArray kodu = "[DBG]\r\nKODU=1,80,0,,\r\n";
        QTest::newRow("bad numbers") << kodu + "ADI=bir,iki,üç\r\n" << QStringList{"satır 3: ADI=bir,iki,üç"} << 80;
        QTest::newRow("text without a value") << kodu + "ADI 1 80\r\n" << QStringList{"satır 3: ADI 1 80"} << 80;
        QTest::newRow("header cut short") << QByteArray("[DBG\r\nKODU=1,80,0,,\r\n") << QStringList{"satır 1: [DBG"} << 80;
        // The file ends in the middle of a line, with no line break after it.
        QTest::newRow("file cut short") << kodu + "ADI=1," << QStringList{"satır 3: ADI=1,"} << 80;
        // A zero byte after each byte of kodu gives the same text in a two-byte form; no line is
        // readable, so all three are named and the width check is skipped.
        QByteArray wide;
        for (const char c : kodu)
            wide += QByteArray(1, c) + QByteArray(1, '\0');
        QTest::newRow("wrong encoding") << wide << QStringList{"satır 1: ", "satır 2: ", "satır 3: "} << 0;
    }
    void malformedLinesAreNamed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(int, koduWidth);
        PrintStation fx;
        TFCari form;
        form.ensureCreated();
        fx.st.folder.writeFile(QDir(fx.path(".")).relativeFilePath(form.LayoutFile), file);
        // Fitting is off, so the stored 80 can be read back exactly.
        form.DBG->setColumnAutoWidth(false);
        form.show();
        // All bad lines together give a single dialog, not one dialog per line.
        QCOMPARE(fx.st.dialogs->texts().size(), 1);
        const QStringList shown = fx.st.dialogs->texts().first().split('\n');
        QCOMPARE(shown.first(), nvx::resolvePath(form.LayoutFile) + " dosyasında okunamayan satırlar atlandı:");
        // One heading line, then one line per bad line.
        QCOMPARE(shown.size(), lines.size() + 1);
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(shown.at(i + 1).startsWith(lines.at(i)), qPrintable(shown.at(i + 1)));
        QVERIFY(form.isVisible());
        QCOMPARE(form.ListDataSet()->RecordCount(), 4);
        if (koduWidth)
            QCOMPARE(form.DBG->horizontalHeader()->sectionSize(form.DBG->modelColumn("KODU")), koduWidth);
    }

    void eachUserHasHisOwnFileUnlessTheSettingSaysNo_data()
    {
        QTest::addColumn<QString>("perUser");
        QTest::addColumn<QStringList>("files");
        // Per user, the file sits in a folder named by the user code; shared, both users write the
        // same file.
        QTest::newRow("per user") << "1" << QStringList{"Tnm/S/FCari2.tnm", "Tnm/T/FCari2.tnm"};
        QTest::newRow("shared") << "0" << QStringList{"Tnm/FCari2.tnm", "Tnm/FCari2.tnm"};
    }
    void eachUserHasHisOwnFileUnlessTheSettingSaysNo()
    {
        QFETCH(QString, perUser);
        QFETCH(QStringList, files);
        PrintStation fx;
        SetParam(stdforms::keys::SecFormlar, stdforms::keys::KeyLayoutPerUser, perUser);
        // S hides ADI and saves, then T saves its own default; with a shared file T reads S's
        // layout first and saves it again.
        for (const QString user : {"S", "T"}) {
            fx.module->UserCode = user;
            TFCari form;
            form.show();
            if (user == "S")
                form.DBG->setColumnVisible("ADI", false);
            form.AFormTasKaydet->trigger();
            // user == "T" turns into index 0 for S and 1 for T.
            QCOMPARE(QDir(fx.path(".")).relativeFilePath(form.LayoutFile), files.at(user == "T"));
            QVERIFY(QFile::exists(form.LayoutFile));
        }
        // T's form shows what T stored: S's hidden name only when the file is shared.
        TFCari form;
        form.show();
        QCOMPARE(form.DBG->isColumnVisible("ADI"), perUser == "1");
    }

    void lockedLayoutNeedsTheSystemPassword_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("stored");
        QTest::newRow("wrong password") << "yanlış" << false;
        QTest::newRow("system password") << "sistem" << true;
    }
    void lockedLayoutNeedsTheSystemPassword()
    {
        QFETCH(QString, entry);
        QFETCH(bool, stored);
        PrintStation fx;
        // The system password is set, but the lock setting is still off for the first save.
        SetParam(core::keys::SecSistem, core::keys::KeySystemPassword, "sistem");
        TFCari form;
        form.show();
        form.AFormTasKaydet->trigger(); // unlocked: no question
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        QFile file(form.LayoutFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's contents are kept so the locked save can be compared with them.
        const QByteArray before = file.readAll();
        file.close();
        // The lock is turned on only after the first save, so that save went through without a
        // question.
        SetParam(stdforms::keys::SecGenel, stdforms::keys::KeyLayoutSaveLocked, "1");
        form.DBG->setColumnVisible("ADI", false);
        fx.answerPasswords(entry);
        form.AFormTasKaydet->trigger();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A refused save leaves the file byte for byte as it was.
        QCOMPARE(file.readAll() == before, !stored);
        if (!stored)
            QCOMPARE(fx.st.dialogs->texts(), QStringList{"Bu İşlemi Yapmak İçin Yetkiniz Yok !"});
    }

    // Saved from the list page, a closed detail keeps the layout it had in the file.
    void closedDetailKeepsItsStoredLayout()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        // With the detail page TSD in front, the save writes the DBD section.
        form.PC->setCurrentWidget(form.TSD);
        form.DBD->setColumnVisible("ADI", false);
        form.AFormTasKaydet->trigger();
        // Going back to the list closes the detail dataset; the next save must not lose DBD's
        // stored lines.
        form.PC->setCurrentWidget(form.TSG);
        QVERIFY(!form.TDBD->Active());
        form.DBG->setColumnVisible("KODU", false);
        form.AFormTasKaydet->trigger();
        const nvx::IniFile ini(form.LayoutFile);
        // DBD still holds all 14 CARI columns, with ADI hidden as saved before.
        QCOMPARE(core::grid::ReadGridLayout(ini, "DBD").size(), 14); // the columns of CARI
        QVERIFY(ini.readString("DBD", "ADI").startsWith("0,"));
        QVERIFY(ini.readString("DBG", "KODU").startsWith("0,"));
    }

    // Through the opener, as a tab of the main form, by component names.
    void commandsByNameOnAnOpenedForm()
    {
        PrintStation fx;
        QPointer<QWidget> opened;
        // The form is opened by class name; the QPointer becomes null if the widget is deleted.
        OpenForm("TFCariSifre", &opened, 0, QString(), false);
        QVERIFY(opened);
        auto *form = qobject_cast<TFStdDev *>(opened.data());
        QVERIFY(qobject_cast<stdforms::ColumnStyleDelegate *>(form->DBG->itemDelegate()));
        form->findChild<QAction *>("AHTMLGonder")->trigger();
        // The HTML export goes to Temp under a name built with the form's caption.
        QVERIFY(fx.read("Temp\\Cari_Şifre Listesi.html").contains("Mehmet"));
        const QString file = fx.path("Tnm\\FCariSifre2.tnm");
        form->findChild<QAction *>("AFormTasKaydet")->trigger();
        QVERIFY(QFile::exists(file));
        // Resetting the columns deletes the layout file without asking anything.
        form->findChild<QAction *>("AKolonTasSifirla")->trigger();
        QVERIFY(!QFile::exists(file));
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        form->close();
    }

    void columnWidthCommandsWorkOnTheViewInFront()
    {
        PrintStation fx;
        TFCariHareket form;
        form.show();
        form.PC->setCurrentWidget(form.TSD);
        // AEkranaSig flips fitting of DBD, the view in front, whatever its starting state.
        const bool fitted = form.DBD->columnAutoWidth();
        form.AEkranaSig->trigger();
        QCOMPARE(form.DBD->columnAutoWidth(), !fitted);
        QVERIFY(form.DBG->columnAutoWidth()); // the list's view is not in front
        form.DBD->setColumnAutoWidth(false);
        const int adi = form.DBD->modelColumn("ADI");
        form.DBD->horizontalHeader()->resizeSection(adi, 300);
        // Best fit brings the widened ADI back to its content width, which is narrower than 300.
        form.AOtoKolonGenis->trigger();
        QVERIFY(form.DBD->horizontalHeader()->sectionSize(adi) < 300);
        // The list shares its width among its columns: best fit gives each its own.
        form.PC->setCurrentWidget(form.TSG);
        // On the list, best fit first turns off shared width, so each column keeps its own size.
        form.AOtoKolonGenis->trigger();
        QVERIFY(!form.DBG->columnAutoWidth());
        const int kodu = form.DBG->modelColumn("KODU");
        const int best = form.DBG->horizontalHeader()->sectionSize(kodu);
        // Fitting KODU to its contents again gives the same size, so best fit had already set it.
        form.DBG->resizeColumnToContents(kodu);
        QCOMPARE(form.DBG->horizontalHeader()->sectionSize(kodu), best);
    }
};

NUVREX_TEST(TestStdDevLayout)
#include "tst_stddevlayout.moc"
