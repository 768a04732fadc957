// The groups form: the groups only, a new group, the module boxes, the rights rows of a group
// made for every caption of Users.Cfg by the group's level (and the setting that turns that
// off), nothing written without the file, a refused row skipped, and the two "all rights"
// buttons walking down the rows.
#include "userstation.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/grid/gridcontent.h"
#include "core/grid/gridview.h"
#include "core/fsdm/params.h"
#include "stdforms/admin/tfusergrup.h"
#include "stdforms/widgets/buttonedit.h"

#include <QAbstractButton>
#include <QTest>

using namespace userstation;

namespace {

// Tests the group form TFUserGrup against an AdminStation database seeded with users U1 and U2 and
// groups G (level 2) and H (level 4). Each slot builds a fresh station and either creates the form
// directly or opens one group's record through onGroup, which runs the checks while the form is
// shown modally. Results are then read back from [USER] and USERD with scalar, rights and count.
// kNoFile is the only dialog text expected when Users.Cfg is absent.
const QString kNoFile = QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden Form "
                                       "Adı Kaydet Modunu Aktif hale getiriniz.");

void clickByName(QWidget *form, const char *name)
{
    // The lookup is by object name. On a miss, QVERIFY2 fails with that name and returns from this
    // helper, so nothing is clicked.
    auto *b = form->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// The group's record opened through the opener, as the user form opens it.
void onGroup(const QString &code, const std::function<void(TFUserGrup *)> &act)
{
    // Mode 1 with a KODU filter opens just that group's record, and act runs while the form is up
    // under the modal runner.
    openAndAct<TFUserGrup>(QStringLiteral("TFUserGrup"), 1, "KODU='" + code + "'", act);
}

// The FORM column of the rights grid as it shows.
QStringList forms(const core::grid::GridView *grid)
{
    QStringList out;
    // Reading through the view's model gives the rows in the grid's own order, not their insertion
    // order.
    const int column = grid->modelColumn(QStringLiteral("FORM"));
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

} // namespace

class TestUserGrup : public QObject
{
    Q_OBJECT

private slots:
    void listHoldsTheGroupsWithoutPasswords()
    {
        AdminStation fx;
        // A password is put on group G so the test can show the form's dataset carries no SIFRESI
        // field at all.
        fx.exec("UPDATE [USER] SET SIFRESI='gizli' WHERE KODU='G'");
        auto f = std::make_unique<TFUserGrup>();
        f->show();
        QCOMPARE(f->windowTitle(), QStringLiteral("Grup Tanımları"));
        QStringList codes;
        // Only the records with YGRUBU set come back, so users U1 and U2 are absent.
        for (f->tDBG->First(); !f->tDBG->Eof(); f->tDBG->Next())
            codes << f->tDBG->FieldByName("KODU")->AsString();
        QCOMPARE(codes, QStringList({"G", "H"}));
        QVERIFY(!f->tDBG->FindField("SIFRESI"));
        QStringList shown;
        for (const core::grid::ShownColumn &c : core::grid::visibleColumns(*f->DBG))
            shown << c.field;
        QCOMPARE(shown, QStringList({"KODU", "ADI", "GOREVI", "DEPT", "YETKISI", "GRUBU"}));
        // These fields are loaded into the dataset but are not among the visible columns checked
        // just above.
        QVERIFY(f->tDBG->FindField("KVTGIRISIZNI") && f->tDBG->FindField("DEPOID")); // carried
        QVERIFY(f->BESubeler->isHidden());
    }

    void newGroupIsAGroupAndItsRowsBelongToIt()
    {
        AdminStation fx;
        auto f = std::make_unique<TFUserGrup>();
        f->show();
        // A new record starts with YGRUBU already true, so the saved row is a group.
        f->AEkle->trigger();
        QVERIFY(f->tDBG->FieldByName("YGRUBU")->AsBoolean());
        f->tDBG->FieldByName("KODU")->setAsString("K");
        f->tDBG->FieldByName("YETKISI")->setAsInteger(3);
        f->AKaydet->trigger();
        QCOMPARE(fx.scalar("SELECT YGRUBU FROM [USER] WHERE KODU='K'").toInt(), 1);
        f.reset(); // the opener frees an open form of the same name

        // A row added in the rights grid is the group's, not a row of nobody.
        onGroup("G", [](TFUserGrup *g) {
            g->tUSERD->Append();
            g->tUSERD->FieldByName("FORM")->setAsString("Stok Kartları");
            g->tUSERD->Post();
        });
        // The detail row takes KODU from the open group's record, so it belongs to G.
        QCOMPARE(fx.scalar("SELECT KODU FROM USERD WHERE FORM='Stok Kartları'").toString(), QStringLiteral("G"));
    }

    void theKvtBoxEditsTheEntrySwitch()
    {
        AdminStation fx;
        // Both switches are cleared so that a change to KVT alone shows. STOK staying 0 proves the
        // box is bound only to KVT.
        fx.exec("UPDATE [USER] SET KVT=0, STOK=0 WHERE KODU='G'");
        onGroup("G", [](TFUserGrup *g) {
            auto *kvt = g->GBGirisIzinleri->findChild<TcxDBCheckBox *>("CBKVT");
            QVERIFY(kvt);
            QCOMPARE(kvt->text(), QStringLiteral("KVT"));
            kvt->click();
            g->AKaydet->trigger();
        });
        QCOMPARE(fx.scalar("SELECT KVT FROM [USER] WHERE KODU='G'").toInt(), 1);
        QCOMPARE(fx.scalar("SELECT STOK FROM [USER] WHERE KODU='G'").toInt(), 0);
    }

    void allModulesFollowTheLevel_data()
    {
        // captionRow holds the nine digits LISTE…RAPOR. The first four follow the level: 0 gives
        // none, 2 gives LISTE and EKLE, 3 adds YENILE, and 4 adds SIL. The last five are 1
        // whenever the setting is on.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("setting"); // empty: none stored (the default "1")
        QTest::addColumn<QString>("captionRow");
        QTest::newRow("level 2") << 2 << "" << "110011111";
        QTest::newRow("level 0") << 0 << "1" << "000011111";
        QTest::newRow("level 3") << 3 << "1" << "111011111";
        QTest::newRow("level 4") << 4 << "" << "111111111";
        QTest::newRow("setting 0") << 2 << "0" << "000000000"; // left to the column's default
    }
    void allModulesFollowTheLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, setting);
        QFETCH(QString, captionRow);
        AdminStation fx;
        // Only G's level changes. H keeps level 4, and its row must not be touched.
        fx.exec("UPDATE [USER] SET YETKISI=? WHERE KODU='G'", {level});
        if (!setting.isEmpty())
            SetParam("Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin", setting);
        // G already holds a row for Log Listesi, and H holds a row for Cari Kartlar. This shows
        // that existing rows and other groups' rows are left as they are.
        fx.addRights("G", "Log Listesi", "111111111");
        fx.addRights("H", "Cari Kartlar", "100000000");
        // The blank line yields no row, and the caption with an apostrophe is stored intact. The
        // expected count is 2 existing rows + 2 captions × (row + Menu row) = 6.
        fx.writeUsersCfg("Cari Kartlar\r\nLog Listesi\r\n\r\nCari'nin Kartları\r\n");
        QStringList shownRows;
        onGroup("G", [&](TFUserGrup *g) {
            clickByName(g, "SBTumModulleriEkle");
            shownRows = forms(g->RDBD);
        });
        QCOMPARE(fx.rights("G", "Cari Kartlar"), captionRow);
        QCOMPARE(fx.rights("G", "Cari Kartlar Menu"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("G", "Cari'nin Kartları"), captionRow);
        QCOMPARE(fx.rights("G", "Cari'nin Kartları Menu"), QStringLiteral("111111111"));
        // A caption the group has a row for gets nothing, not even its missing menu row.
        QCOMPARE(fx.rights("G", "Log Listesi"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("G", "Log Listesi Menu"), QStringLiteral("<none>"));
        QCOMPARE(fx.rights("H", "Cari Kartlar"), QStringLiteral("100000000"));
        QCOMPARE(fx.count("USERD"), 6);
        // The grid shows only G's rows: the existing row first, then the new rows in file order,
        // each caption followed by its Menu row.
        QCOMPARE(shownRows, QStringList({"Log Listesi", "Cari Kartlar", "Cari Kartlar Menu", "Cari'nin Kartları",
                                         "Cari'nin Kartları Menu"}));
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void withoutUsersCfgNothingIsWritten()
    {
        AdminStation fx;
        fx.addRights("G", "Log Listesi", "111111111");
        onGroup("G", [](TFUserGrup *g) { clickByName(g, "SBTumModulleriEkle"); });
        QCOMPARE(fx.st.dialogs->texts(), QStringList{kNoFile});
        // The single pre-existing row is all that remains, and only the missing-file message is
        // shown.
        QCOMPARE(fx.count("USERD"), 1);
    }

    void aRefusedRowIsSkipped()
    {
        AdminStation fx;
        // The trigger aborts any insert whose FORM is 'Bozuk', so that one caption's write fails.
        fx.exec("CREATE TRIGGER BOZUK BEFORE INSERT ON USERD WHEN NEW.FORM='Bozuk' "
                "BEGIN SELECT RAISE(ABORT, 'bozuk form'); END");
        fx.writeUsersCfg("Cari Kartlar\r\nBozuk\r\nStok Kartları\r\n");
        onGroup("G", [](TFUserGrup *g) { clickByName(g, "SBTumModulleriEkle"); });
        QCOMPARE(fx.rights("G", "Cari Kartlar"), QStringLiteral("110011111"));
        // Neither the refused caption row nor its Menu row exists, while the caption after it is
        // still written with level 2's digits. No dialog is shown.
        QCOMPARE(fx.rights("G", "Bozuk"), QStringLiteral("<none>"));
        QCOMPARE(fx.rights("G", "Bozuk Menu"), QStringLiteral("<none>"));
        QCOMPARE(fx.rights("G", "Stok Kartları"), QStringLiteral("110011111"));
        QCOMPARE(fx.rights("G", "Stok Kartları Menu"), QStringLiteral("111111111"));
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void allRightsButtonsWalkDownTheRows()
    {
        AdminStation fx;
        fx.addRights("G", "A", "000000000");
        fx.addRights("G", "B", "010000000");
        fx.addRights("G", "C", "111111111");
        QList<int> recNos;
        onGroup("G", [&](TFUserGrup *g) {
            // The walk starts on row A (RecNo 1). Each "give all" click sets the current row to
            // all ones and moves to the next row, so RecNo reads 2, then 3.
            g->tUSERD->First();
            clickByName(g, "SBTumYetkileriVer");
            recNos << g->tUSERD->RecNo();
            clickByName(g, "SBTumYetkileriVer");
            recNos << g->tUSERD->RecNo();
            // The "remove all" click acts on the current row C and sets it to all zeros.
            clickByName(g, "SBTumYetkileriKaldir");
        });
        QCOMPARE(recNos, QList<int>({2, 3}));
        QCOMPARE(fx.rights("G", "A"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("G", "B"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("G", "C"), QStringLiteral("000000000"));

        // A group without rows: nothing to do, nothing said.
        onGroup("H", [](TFUserGrup *g) {
            // H has no rows, so both buttons change nothing (the count stays 3) and show no
            // dialog.
            clickByName(g, "SBTumYetkileriVer");
            clickByName(g, "SBTumYetkileriKaldir");
        });
        QCOMPARE(fx.count("USERD"), 3);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestUserGrup)
#include "tst_usergrup.moc"
