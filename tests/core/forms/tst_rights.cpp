// Rights over USERD: rows decide, without rows the level decides, off grants everything, and a
// failing query denies.
#include "coretest.h"
#include "testregistry.h"

#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/quietstatus.h"

#include <QTest>

using namespace coretest;

namespace {

// Settings that point the data module at a server instead of the file database; the two tests that
// use it build TFSDM with false as second argument and read the statements from a recording
// backend instead of from real tables.
const QByteArray kServerIni =
    "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=MYDB\r\n";

// Writes the file-database settings and the business date before creating TFSDM, then turns rights
// checking on. With RightsActive off, every check grants without a query (see
// offGrantsWithoutAQuery), so the table cases would prove nothing.
struct RightsFixture {
    RightsFixture()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        st.storeBusinessDate();
        dm = std::make_unique<TFSDM>();
        RightsActive = true;
    }
    // Inserts one USERD row with every value bound. KODU holds the group, FORM the caption, and
    // the three flags are stored as given, so -1, 0 and 1 can all be tried.
    void row(const QString &group, const QString &form, int liste, int yenile, int sec)
    {
        dm->DB->ExecSQL(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,YENILE,SEC) VALUES (?,?,?,?,?)"),
                        {group, form, liste, yenile, sec});
    }
    // Declared before dm, so the data module is destroyed first and the station's folder and
    // dialogs outlive it.
    Station st;
    std::unique_ptr<TFSDM> dm;
};

} // namespace

class TestRights : public QObject
{
    Q_OBJECT

private slots:
    // Each case says whether the group KASIYER gets a row and with which flags, the user level,
    // the caption asked about, and the three expected answers. A matching row overrides the level,
    // and a row for another caption counts as no row.
    void rules_data()
    {
        QTest::addColumn<QString>("rowForm"); // empty: no row for the group
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("yenile");
        QTest::addColumn<int>("sec");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("select");
        // An all-zero row at level 7 denies everything: once a matching row exists, the level is
        // no longer consulted.
        QTest::newRow("row without rights at level 7") << "Kasa" << 0 << 0 << 0 << 7 << "Kasa" << false << false << false;
        // Without a row the level decides: 2 grants listing only, 3 grants all three rights, and 0
        // grants none.
        QTest::newRow("no row at level 2") << "" << 0 << 0 << 0 << 2 << "Kasa" << true << false << false;
        QTest::newRow("no row at level 3") << "" << 0 << 0 << 0 << 3 << "Kasa" << true << true << true;
        QTest::newRow("no row at level 0") << "" << 0 << 0 << 0 << 0 << "Kasa" << false << false << false;
        // Both -1 and 1 in a flag grant that right, while 0 denies it.
        QTest::newRow("-1 counts as set") << "Kasa" << -1 << -1 << 0 << 0 << "Kasa" << true << true << false;
        QTest::newRow("1 counts as set") << "Kasa" << 0 << 0 << 1 << 0 << "Kasa" << false << false << true;
        // The apostrophe must reach the stored row intact, which it can only do if the caption is
        // bound.
        QTest::newRow("caption with an apostrophe") << "Müşteri'nin Hesabı" << 1 << 0 << 0 << 0
                                                     << "Müşteri'nin Hesabı" << true << false << false;
        // "KASA MENU" in the row matches the caption "Kasa Menu", so the form comparison ignores
        // case.
        QTest::newRow("caption differing in case") << "KASA MENU" << 1 << 0 << 0 << 0 << "Kasa Menu" << true << false << false;
        // "Stok" does not match "Kasa", so the level-7 default grants all three rights despite the
        // row's zeros.
        QTest::newRow("row of another caption") << "Stok" << 0 << 0 << 0 << 7 << "Kasa" << true << true << true;
    }
    void rules()
    {
        QFETCH(QString, rowForm);
        QFETCH(int, liste);
        QFETCH(int, yenile);
        QFETCH(int, sec);
        QFETCH(int, level);
        QFETCH(QString, caption);
        QFETCH(bool, list);
        QFETCH(bool, refresh);
        QFETCH(bool, select);
        RightsFixture fx;
        // An empty rowForm means KASIYER gets no row at all, so the level decides.
        if (!rowForm.isEmpty())
            fx.row(QStringLiteral("KASIYER"), rowForm, liste, yenile, sec);
        fx.row(QStringLiteral("BASKA"), caption, 1, 1, 1); // rows of other groups do not count
        // UserLevel is global and is set after the rows exist; each case sets it again, so no
        // value carries over from the previous row.
        UserLevel = level;
        const QString group = QStringLiteral("KASIYER");
        QCOMPARE(CanList(group, caption), list);
        QCOMPARE(CanRefresh(group, caption), refresh);
        QCOMPARE(CanSelect(group, caption), select);
        // No dialog means none of the three queries failed; a failure would deny and report the
        // error.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    // The listing and editing checks leave their trace in status panel 0; selecting leaves none.
    void statusLine_data()
    {
        QTest::addColumn<int>("which"); // 0 CanList, 1 CanRefresh, 2 CanSelect
        QTest::addColumn<QString>("status");
        QTest::newRow("list") << 0 << "KASIYER İçin Kasa Formunda Listeleme Yetkisi Kontrol Edildi";
        QTest::newRow("refresh") << 1 << "KASIYER İçin Kasa Formunda Yenileme Yetkisi Kontrol Edildi";
        QTest::newRow("select") << 2 << "";
    }
    void statusLine()
    {
        QFETCH(int, which);
        QFETCH(QString, status);
        RightsFixture fx;
        // Clears any trace left by the fixture, so the select case really proves that CanSelect
        // writes nothing to panel 0.
        ClearStatus();
        UserLevel = 7;
        const QString group = QStringLiteral("KASIYER");
        const QString caption = QStringLiteral("Kasa");
        if (which == 0)
            CanList(group, caption);
        else if (which == 1)
            CanRefresh(group, caption);
        else
            CanSelect(group, caption);
        QCOMPARE(LastStatus(0), status);
    }

    // An empty group that has rows may not list; the other rights keep the row rule.
    void emptyGroupWithRowsCannotList()
    {
        RightsFixture fx;
        // An empty KODU row with all three flags set.
        fx.row(QString(), QStringLiteral("Kasa"), 1, 1, 1);
        UserLevel = 7;
        QVERIFY(!CanList(QString(), QStringLiteral("Kasa")));
        QVERIFY(CanRefresh(QString(), QStringLiteral("Kasa")));
    }

    void failingQueryDenies()
    {
        RightsFixture fx;
        // Dropping USERD makes every rights query fail. At level 7, a group with no row would be
        // granted everything, so the denials below can only come from the failure path.
        fx.dm->DB->ExecSQL(QStringLiteral("DROP TABLE USERD"));
        UserLevel = 7;
        QVERIFY(!CanList(QStringLiteral("GENEL"), QStringLiteral("Kasa")));
        QVERIFY(!CanRefresh(QStringLiteral("GENEL"), QStringLiteral("Kasa")));
        QVERIFY(!CanSelect(QStringLiteral("GENEL"), QStringLiteral("Kasa")));
        QVERIFY(!fx.st.dialogs->shown.isEmpty()); // the error is reported
    }

    void offGrantsWithoutAQuery()
    {
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"), kServerIni);
        TFSDM dm(nullptr, false);
        core::RecordingBackend *rec = dm.DB->useRecording();
        // Level 0 without a row would deny everything ("no row at level 0"), so the grants below
        // come from RightsActive being off.
        RightsActive = false;
        UserLevel = 0;
        QVERIFY(CanList(QStringLiteral("G"), QStringLiteral("Kasa")));
        QVERIFY(CanRefresh(QStringLiteral("G"), QStringLiteral("Kasa")));
        QVERIFY(CanSelect(QStringLiteral("G"), QStringLiteral("Kasa")));
        // No statement recorded means the checks returned before touching the database.
        QVERIFY(rec->statements.isEmpty());
    }

    // The values travel bound, never inside the text.
    void valuesAreBound()
    {
        Station st;
        st.folder.writeFile(QStringLiteral("Database.ini"), kServerIni);
        TFSDM dm(nullptr, false);
        core::RecordingBackend *rec = dm.DB->useRecording();
        RightsActive = true;
        // A caption shaped like an SQL condition: if it were pasted into the text, it would turn
        // the WHERE into one that matches everything.
        const QString caption = QStringLiteral("X' OR '1'='1");
        // Only this first query is scripted, and it returns one row for G. The group therefore has
        // rows, and the listing query, which gets no answer, finds none, so CanList is false.
        rec->answer(QStringLiteral("SELECT KODU FROM USERD WHERE KODU = ? AND FORM = ?"),
                    core::RecordingBackend::table({QStringLiteral("KODU")}, {{QStringLiteral("G")}}));
        QVERIFY(!CanList(QStringLiteral("G"), caption));
        QCOMPARE(rec->statements.size(), 2);
        for (const auto &s : std::as_const(rec->statements)) {
            QVERIFY(!s.sql.contains(caption));
            QCOMPARE(s.binds, (QVariantList{QStringLiteral("G"), caption}));
        }
        QCOMPARE(rec->statements.last().sql,
                 QStringLiteral("SELECT KODU,FORM,LISTE FROM USERD WHERE KODU = ? AND (LISTE = 1 OR LISTE = -1) AND FORM = ?"));
    }
};

NUVREX_TEST(TestRights)
#include "tst_rights.moc"
