// The rights of the list form base when it is shown: the eight commands by the USERD row of the
// form's caption or by the user's level (and so after the idle updates), the menu items by the
// caption's " MENU" row, the status line, in-place editing of the list within the rights; the
// rights editors behind the system password and the record history of the record in front.
#include "openedforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/fsdm/quietstatus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace stdformtest;

namespace {

// The accounts with eleven items in their menu.
class TFCariMenu : public TFCari
{
    Q_OBJECT
public:
    // Tests the rights of list forms when they are shown. insertRights adds a USERD row keyed by
    // group and caption, with nine flags from LISTE to DETAY. shownAs sets the user group, level
    // and rights switch before building and showing the form. enabledCommands and inPlace reduce
    // the eight commands and the grid's in-place editing to comparable strings. TFCariMenu adds
    // eleven items to StdMenu for the menu row checks. OpenedForms records the forms the opener
    // starts and the password prompts; it drives the tests of the rights editors and the record
    // history filters.
    explicit TFCariMenu(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariMenu"));
        for (int i = 0; i < 11; ++i)
            StdMenu->addMenu(QStringLiteral("M%1").arg(i));
    }
};

// TFCari's caption is the FORM key of its USERD row; the menu row uses the same caption plus "
// MENU".
const QString kCaption = QStringLiteral("Cari Kartlar");

void insertRights(FileStation &fx, const QString &group, const QString &form, const QVariantList &flags)
{
    // The group and the form come first, then the nine flags in the column order of the insert.
    QVariantList binds{group, form};
    binds += flags;
    fx.exec("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            binds);
}

QString enabledCommands(TFStdDev *f)
{
    QStringList out;
    // The fixed order of this list gives a stable string to compare.
    for (QAction *a : {f->AEkle, f->AYenile, f->ASil, f->ASec, f->ACogalt, f->AYazdir, f->AListele, f->ADetay})
        if (a->isEnabled())
            out << a->objectName();
    return out.join(',');
}

// How the list grid edits in place.
QString inPlace(TFStdDev *f)
{
    QStringList out;
    if (f->DBG->editing())
        out << "edit";
    if (f->DBG->inserting())
        out << "insert";
    return out.join(',');
}

template <typename F>
std::unique_ptr<F> shownAs(const QString &group, int level, bool rightsOn)
{
    FSDM->UserGroup = group;
    UserLevel = level;
    RightsActive = rightsOn;
    // The group, level and switch are set before the form exists, so the form reads them when it
    // is shown.
    auto f = std::make_unique<F>();
    f->show();
    return f;
}

} // namespace

class TestStdDevRights : public QObject
{
    Q_OBJECT

private slots:
    void commandsFollowTheRowOrTheLevel_data()
    {
        QTest::addColumn<bool>("rightsOn");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<QVariantList>("row"); // LISTE ... DETAY of the group's row; none when empty
        QTest::addColumn<bool>("dropRights");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("inPlace"); // a form without record page edits its list in place

        const QString all = "AEkle,AYenile,ASil,ASec,ACogalt,AYazdir,AListele,ADetay";
        QTest::newRow("rights off") << false << "G" << 0 << QVariantList{} << false << all << "edit,insert";
        QTest::newRow("no row, level 1") << true << "G" << 1 << QVariantList{} << false << "" << "";
        // Level 2 without a row has no AYenile or ASil, and may insert but not edit in place.
        QTest::newRow("no row, level 2") << true << "G" << 2 << QVariantList{} << false
                                         << "AEkle,ASec,ACogalt,AYazdir,AListele,ADetay" << "insert";
        QTest::newRow("no row, level 4") << true << "G" << 4 << QVariantList{} << false << all << "edit,insert";
        // Flags are LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, RAPOR, DETAY; -1 counts as
        // given, so only EKLE's 0 removes AEkle and in-place insert.
        QTest::newRow("row without EKLE") << true << "G" << 4 << QVariantList{-1, 0, -1, -1, -1, -1, -1, -1, -1} << false
                                          << "AYenile,ASil,ASec,ACogalt,AYazdir,AListele,ADetay" << "edit";
        // Bound, the apostrophe finds the row (pasted, the query failed and the level granted all).
        QTest::newRow("group O'X") << true << "O'X" << 4 << QVariantList{1, 0, 0, 0, 1, 0, 0, 1, 0} << false
                                   << "ASec,AListele" << "";
        // Without the table no row can be read and nothing is granted; the two failed reads are
        // reported.
        QTest::newRow("rights table gone") << true << "G" << 4 << QVariantList{} << true << "" << "";
    }
    void commandsFollowTheRowOrTheLevel()
    {
        QFETCH(bool, rightsOn);
        QFETCH(QString, group);
        QFETCH(int, level);
        QFETCH(QVariantList, row);
        QFETCH(bool, dropRights);
        QFETCH(QString, enabled);
        QFETCH(QString, inPlace);
        FileStation fx;
        if (!row.isEmpty())
            insertRights(fx, group, kCaption, row);
        if (dropRights)
            fx.exec("DROP TABLE USERD");
        auto f = shownAs<TFCari>(group, level, rightsOn);
        // With no record page, the list grid is where records are edited.
        QVERIFY(!f->TSR); // no record page
        QCOMPARE(enabledCommands(f.get()), enabled);
        QCOMPARE(::inPlace(f.get()), inPlace);
        // The data source's AutoEdit follows the in-place edit right.
        QCOMPARE(f->dsDBG->AutoEdit, inPlace.contains("edit"));
        // The idle updates keep to the rights.
        QCoreApplication::processEvents();
        // After the event loop and a forced UpdateActions the enabled set is still the one the
        // rights give.
        f->UpdateActions();
        QCOMPARE(enabledCommands(f.get()), enabled);
        QCOMPARE(fx.st.dialogs->shown.size(), dropRights ? 2 : 0); // the failed reads were reported
    }

    void statusNamesGroupAndForm()
    {
        FileStation fx;
        ClearStatus();
        auto off = shownAs<TFCari>("ADMIN", 9, false);
        // With rights off, no status text is written.
        QCOMPARE(LastStatus(0), QString());
        auto on = shownAs<TFCari>("ADMIN", 9, true);
        QCOMPARE(LastStatus(0), QStringLiteral("User : ADMIN    Form : Cari Kartlar  ve  Cari Kartlar Menu "));
    }

    void menuItemsFollowTheMenuRow_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("LISTE 0, RAPOR 1") << 9 << QVariantList{0, 0, 0, 0, 0, 0, 0, 1, 0} << "7,9,10";
        QTest::newRow("written -1") << 9 << QVariantList{0, -1, 0, 0, 0, 0, 0, -1, -1} << "1,7,8,9,10";
        QTest::newRow("LISTE 1, RAPOR 0") << 9 << QVariantList{1, 0, 0, 0, 0, 0, 0, 0, 0} << "0";
        // Without a row, level 2 enables every item and level 1 enables none.
        QTest::newRow("no row, level 2") << 2 << QVariantList{} << "0,1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("no row, level 1") << 1 << QVariantList{} << "";
    }
    void menuItemsFollowTheMenuRow()
    {
        QFETCH(int, level);
        QFETCH(QVariantList, row);
        QFETCH(QString, enabled);
        FileStation fx;
        if (!row.isEmpty())
            insertRights(fx, "G", kCaption + " MENU", row);
        auto f = shownAs<TFCariMenu>("G", level, true);
        const QList<QAction *> items = f->StdMenu->actions();
        // Eleven actions confirm that the subclass's items are the ones checked.
        QCOMPARE(items.size(), 11);
        QStringList on;
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i)->isEnabled())
                on << QString::number(i);
        QCOMPARE(on.join(','), enabled);
    }

    // A form with a record page keeps the in-place editing of its settings row only within the
    // rights (it let a user without the right edit the list).
    void settingsRowEditingStaysWithinTheRights_data()
    {
        QTest::addColumn<bool>("rightsOn");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("inPlace");
        QTest::newRow("rights off") << false << 0 << "edit,insert";
        QTest::newRow("level 2") << true << 2 << "insert";
        QTest::newRow("level 3") << true << 3 << "edit,insert";
        QTest::newRow("level 1") << true << 1 << "";
    }
    void settingsRowEditingStaysWithinTheRights()
    {
        QFETCH(bool, rightsOn);
        QFETCH(int, level);
        QFETCH(QString, inPlace);
        FileStation fx;
        // The FORMLAR row is added before the form is built; with it the form has its record page,
        // which the next check requires.
        fx.exec("INSERT INTO FORMLAR (FORMADI, CAPTION, LGIRIS, ETABLENAME, EORDER) "
                "VALUES ('FCariKart', 'Cari Kartlar', 1, 'CARI', 'ADI')");
        auto f = shownAs<TFCariKart>("G", level, rightsOn);
        QVERIFY(f->TSR);
        QCOMPARE(::inPlace(f.get()), inPlace);
    }

    void rightsEditorsOpenAfterTheSystemPassword_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("opened");
        // The apostrophe in the caption is doubled, and FORM may be either the caption or the
        // caption plus " Menu".
        const QString filter = " 0 (FORM='Cari''nin Kartları' OR FORM='Cari''nin Kartları Menu')";
        QTest::newRow("AYetkiler") << "AYetkiler" << "FYetkiTDev" + filter;
        QTest::newRow("AYetkiler2") << "AYetkiler2" << "FYetkiTDev" + filter;
        QTest::newRow("older editor") << "YetkiTanmlar1Click" << "FYetkiT" + filter;
    }
    void rightsEditorsOpenAfterTheSystemPassword()
    {
        QFETCH(QString, command);
        QFETCH(QString, opened);
        FileStation fx;
        OpenedForms forms({"TFYetkiTDev", "TFYetkiT"});
        auto f = std::make_unique<TFCari>();
        f->setWindowTitle("Cari'nin Kartları");
        f->show();
        const auto run = [&] {
            if (command == "YetkiTanmlar1Click")
                f->YetkiTanmlar1Click();
            else
                f->findChild<QAction *>(command)->trigger();
        };
        // Refused: nothing opens, the caption stays as it was.
        RightsFormCaption = "Önceki";
        // No password is queued, so the prompt is refused and nothing opens.
        run();
        QCOMPARE(forms.passwordsAsked, 1);
        QVERIFY(forms.log.isEmpty());
        QCOMPARE(RightsFormCaption, QStringLiteral("Önceki"));
        // No system password set: an empty entry passes.
        forms.passwords.enqueue("");
        run();
        QCOMPARE(forms.log, QStringList{opened});
        // After a successful run, the caption holds the form's window title.
        QCOMPARE(RightsFormCaption, QStringLiteral("Cari'nin Kartları"));
    }

    void rightsEditorNotYetBuiltIsRefusedByTheOpener()
    {
        FileStation fx;
        // No form classes are known here, so the opener itself refuses with its message.
        OpenedForms forms({});
        auto f = std::make_unique<TFCari>();
        f->show();
        forms.passwords.enqueue("");
        f->AYetkiler2->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Form sınıfı tanımlı değil: TFYetkiTDev"));
    }

    void historyOfTheRecordInFront_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("opened");
        QTest::newRow("key 15") << "15" << "FLog 0 KAYITNO='15' AND [TABLOADI]='CARI'";
        // The apostrophe in the key is doubled in the filter.
        QTest::newRow("apostrophe") << "1'5" << "FLog 0 KAYITNO='1''5' AND [TABLOADI]='CARI'";
    }
    void historyOfTheRecordInFront()
    {
        QFETCH(QString, key);
        QFETCH(QString, opened);
        FileStation fx;
        fx.exec("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES ('15','Onbeş',1), ('1''5','Tırnak',1)");
        OpenedForms forms({"TFLog"});
        auto f = std::make_unique<TFCari>();
        f->show();
        QVERIFY(f->ListDataSet()->Locate("KODU", key));
        f->AKayitGecmisi2->trigger();
        QCOMPARE(forms.log, QStringList{opened});
    }

    // On the detail page the history is the detail record's; the list's own command keeps to the list.
    void historyOnTheDetailPage()
    {
        FileStation fx;
        OpenedForms forms({"TFLog"});
        auto f = std::make_unique<TFCariHareket>();
        f->show();
        QVERIFY(f->ListDataSet()->Locate("KODU", "200"));
        // ADetay brings the detail page TSD to the front, where the history command takes the
        // detail's record.
        f->ADetay->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSD.data());
        QVERIFY(f->TDBD->Locate("KODU", "121"));
        f->AKayitGecmisi->trigger();
        // This command takes the list's record, 200, even while the detail page is in front.
        f->KaytTarihesiLog1Click();
        QCOMPARE(forms.log, (QStringList{"FLog 0 KAYITNO='121' AND [TABLOADI]='CARI'",
                                         "FLog 0 KAYITNO='200' AND [TABLOADI]='CARI'"}));
    }

    void historyOfAQueryNamesTheTableAfterFrom()
    {
        FileStation fx;
        OpenedForms forms({"TFLog"});
        auto f = std::make_unique<TFCariSorgu>();
        f->show();
        // The record is found by the AD field; the table name in the filter comes from the name
        // after FROM in the query.
        f->ListDataSet()->Locate("AD", "200");
        f->AKayitGecmisi->trigger();
        QCOMPARE(forms.log, QStringList{"FLog 0 KAYITNO='200' AND [TABLOADI]='CARI'"});
    }
};

NUVREX_TEST(TestStdDevRights)
#include "tst_stddevrights.moc"
