// Table states of a department: the refresh of the states below 2, the statement of one table,
// the open-bill condition and the colour of a table button.
#include "postest.h"
#include "testregistry.h"

#include "core/fsdm/sqlroutines.h"

#include <QTest>

using postest::PosStation;

// Each private slot builds a fresh PosStation, seeds MASALAR and ADISYON rows through table() and
// bill(), drives st.fdm and reads the outcome back through states(), so the cases share no data.
class TestTableStates : public QObject
{
    Q_OBJECT

private:
    // Joins every MASANO:STATU pair of one department, ordered by MASANO, with single spaces:
    // tables 1 and 2 in states 1 and 0 give "1:1 2:0", and a department without tables gives an
    // empty string.
    static QString states(PosStation &st, const QString &department)
    {
        TDDSet ds;
        // The department is spliced into the statement through SqlQuote; the apostrophe case below
        // reads department 0'1 this way.
        ds.CommandText = QStringLiteral("SELECT MASANO,STATU FROM MASALAR WHERE DEPART=") + SqlQuote(department)
            + QStringLiteral(" ORDER BY MASANO");
        ds.Open();
        QStringList out;
        for (; !ds.Eof(); ds.Next())
            out << ds.Fields(0)->AsString() + QLatin1Char(':') + ds.Fields(1)->AsString();
        return out.join(QLatin1Char(' '));
    }
    static void table(PosStation &st, const QString &department, const QString &no, int state)
    {
        // Bound parameters store the department and number verbatim, apostrophes included, so the
        // seeded rows never depend on quoting.
        st.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES (?,?,?)"), {department, no, state});
    }
    // A table number starting with Z or z marks the bill as closed for the code being exercised;
    // persons defaults to 2.
    static void bill(PosStation &st, int no, const QString &department, const QString &table, int persons = 2)
    {
        st.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI) VALUES (?,?,?,?)"),
                {no, department, table, persons});
    }

private slots:
    void refreshRecomputesOnlyStatesBelowTwo()
    {
        PosStation st;
        for (auto [no, state] : {std::pair{"1", 0}, {"2", 0}, {"3", 3}, {"4", 1}})
            table(st, QStringLiteral("01"), QString::fromLatin1(no), state);
        table(st, QStringLiteral("02"), QStringLiteral("1"), 0); // same number in another hall
        table(st, QStringLiteral("02"), QStringLiteral("2"), 1);
        bill(st, 1, QStringLiteral("01"), QStringLiteral("1"));
        bill(st, 2, QStringLiteral("01"), QStringLiteral("Z4")); // closed
        bill(st, 3, QStringLiteral("01"), QStringLiteral("3"));  // paid table with a new bill
        // Department 01, traced: table 1 was 0 and has an open bill, so it becomes 1; table 2
        // stays 0 with no bill; table 3 keeps 3 despite its new bill, because only states below 2
        // are recomputed; table 4 was 1, but its only bill is the closed Z4, so it becomes 0.
        // Department 02 is expected to stay untouched, including its table 2 in state 1 with no
        // bill.
        st.fdm->RefreshTableStates();
        QCOMPARE(states(st, QStringLiteral("01")), QStringLiteral("1:1 2:0 3:3 4:0"));
        QCOMPARE(states(st, QStringLiteral("02")), QStringLiteral("1:0 2:1"));
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    // A bill row without a table number (the table editor can write one) leaves the other
    // tables of the hall to the refresh.
    void billWithoutTableDoesNotFreezeTheHall()
    {
        PosStation st;
        table(st, QStringLiteral("01"), QStringLiteral("1"), 1); // its bill was closed
        table(st, QStringLiteral("01"), QStringLiteral("2"), 0);
        bill(st, 1, QStringLiteral("01"), QStringLiteral("Z1"));
        bill(st, 2, QStringLiteral("01"), QStringLiteral("2"));
        // A literal NULL gives the bill row no table number at all.
        st.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,KISI) VALUES (3,'01',NULL,1)"));
        st.fdm->RefreshTableStates();
        // Table 1 drops to 0 because its only bill is closed, and table 2 rises to 1, so the NULL
        // row did not stop the hall's recompute.
        QCOMPARE(states(st, QStringLiteral("01")), QStringLiteral("1:0 2:1"));
    }

    void oneTableChangesState_data()
    {
        QTest::addColumn<int>("state");
        for (int s = 0; s <= 5; ++s)
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void oneTableChangesState()
    {
        QFETCH(int, state);
        PosStation st;
        // Table 7 exists in departments 01 and 02, both in state 1. The statement names both
        // MASANO and DEPART, so for state 4 it ends in "AND DEPART = '01'", and only 01's table
        // changes while 02's stays 1.
        table(st, QStringLiteral("01"), QStringLiteral("7"), 1);
        table(st, QStringLiteral("02"), QStringLiteral("7"), 1);
        st.fdm->CurrentTable = QStringLiteral("7");
        QCOMPARE(st.fdm->TableStateSql(state),
                 QStringLiteral("UPDATE MASALAR SET STATU = %1 WHERE MASANO='7' AND DEPART = '01'").arg(state));
        st.fdm->SetTableState(state);
        QCOMPARE(states(st, QStringLiteral("01")), QStringLiteral("7:%1").arg(state));
        QCOMPARE(states(st, QStringLiteral("02")), QStringLiteral("7:1"));
    }

    // An apostrophe in a code or table number stays a value.
    void quotedValuesKeepTheirMeaning()
    {
        PosStation st;
        table(st, QStringLiteral("0'1"), QStringLiteral("B'5"), 0);
        table(st, QStringLiteral("01"), QStringLiteral("B"), 0);
        bill(st, 1, QStringLiteral("0'1"), QStringLiteral("B'5"));
        st.fdm->DepartmentCode = QStringLiteral("0'1");
        st.fdm->RefreshTableStates();
        QCOMPARE(states(st, QStringLiteral("0'1")), QStringLiteral("B'5:1"));
        st.fdm->CurrentTable = QStringLiteral("B'5");
        // The expected result of 4 shows tsReserved is state 4, applied to the quoted table
        // number.
        st.fdm->SetTableState(TFDM::tsReserved);
        QCOMPARE(states(st, QStringLiteral("0'1")), QStringLiteral("B'5:4"));
        // Table B of department 01 stays 0, so neither quoted value was cut at its apostrophe.
        QCOMPARE(states(st, QStringLiteral("01")), QStringLiteral("B:0"));
        st.fdm->ReopenBills();
        QCOMPARE(st.fdm->tAdisyon->RecordCount(), 1);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void openBillsAreThoseWithoutZ()
    {
        PosStation st;
        bill(st, 1, QStringLiteral("01"), QStringLiteral("1"));
        bill(st, 2, QStringLiteral("01"), QStringLiteral("Z2"));
        bill(st, 3, QStringLiteral("02"), QStringLiteral("3"));
        bill(st, 4, QStringLiteral("01"), QStringLiteral("z5")); // the condition ignores case
        // Only bill 1 passes: bills 2 and 4 are closed by their Z or z prefix, and bill 3 belongs
        // to department 02.
        QCOMPARE(st.fdm->OpenBillsFilter(), QStringLiteral("DEPKODU='01' AND MASANO NOT LIKE 'Z%'"));
        st.fdm->ReopenBills();
        QCOMPARE(st.fdm->tAdisyon->RecordCount(), 1);
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("1"));
        // IsClosedTableNo looks at the first character only, in either case: z5 is closed, 5Z is
        // not.
        QVERIFY(TFDM::IsClosedTableNo(QStringLiteral("z5")));
        QVERIFY(!TFDM::IsClosedTableNo(QStringLiteral("5Z")));
    }

    void colourOfATable_data()
    {
        QTest::addColumn<QVariant>("persons");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("colour");
        // Persons that are null or an empty string give green whatever the state; with persons
        // present, state 2 gives yellow and states 1 and 3 give pink.
        const QColor green(213, 253, 193), yellow(255, 255, 196), pink(252, 197, 205);
        QTest::newRow("bill printed") << QVariant(2) << 2 << yellow;
        QTest::newRow("bill paid") << QVariant(2) << 3 << pink;
        QTest::newRow("open bill") << QVariant(2) << 1 << pink;
        QTest::newRow("reserved, no bill") << QVariant() << 4 << green;
        QTest::newRow("closed, no bill") << QVariant() << 5 << green;
        QTest::newRow("printed, no bill") << QVariant() << 2 << green;
        QTest::newRow("empty persons") << QVariant(QString()) << 2 << green;
    }
    void colourOfATable()
    {
        QFETCH(QVariant, persons);
        QFETCH(int, state);
        QFETCH(QColor, colour);
        QCOMPARE(TFDM::TableColour(persons, state), colour);
    }
};

NUVREX_TEST(TestTableStates)
#include "tst_tablestates.moc"
