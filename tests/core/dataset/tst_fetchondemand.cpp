// A dataset that reads its rows as they are asked for: the rows held packed, the query held open
// on a handle of its own while the connection writes, and every command that needs all rows
// (counting, the last record, searching, sorting, appending) seeing every row the query returns.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dataset/packedrow.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace coretest;

namespace {

constexpr int kRows = 1000;

// Table B of rows rows: N 1..rows, KODU "K0001".., TUTAR N/2.
struct BigTable {
    // Fills B with rows numbered 1 to rows in one transaction, then points ds at it with
    // FetchOnDemand set, so Open reads only a first batch; for example, row 7 gets KODU "K0007"
    // and TUTAR 3.5, and row 1000 gets "K1000" and 500.
    explicit BigTable(Station &st, int rows = kRows)
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        db->ExecSQL("CREATE TABLE B (N INTEGER PRIMARY KEY, KODU VARCHAR(10) COLLATE NOCASE, TUTAR REAL)");
        db->inTransaction([&] {
            for (int i = 1; i <= rows; ++i)
                db->ExecSQL("INSERT INTO B (N,KODU,TUTAR) VALUES (?,?,?)",
                            {qint64(i), QString("K%1").arg(i, 4, 10, QLatin1Char('0')), i / 2.0});
        });
        // ds keeps only the raw pointer while db owns the connection. ds is declared after db, so
        // it is destroyed first and never outlives the connection it reads through.
        ds.setConnection(db.get());
        ds.CommandText = "SELECT * FROM B ORDER BY N";
        ds.eNotClrCT = true;
        ds.FetchOnDemand = true;
    }
    // Gives N of the current record, so each check reads the row the cursor sits on.
    int n() const { return ds.FieldByName("N")->AsInteger(); }
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
};

} // namespace

class TestFetchOnDemand : public QObject
{
    Q_OBJECT

private slots:
    void packedValuesComeBackAsTheyWent_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<qint64>());
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("small") << QVariant(qint64(-7));
        QTest::newRow("int32") << QVariant(qint64(70000));
        QTest::newRow("int64") << QVariant(qint64(1) << 40);
        QTest::newRow("double") << QVariant(-2.675);
        QTest::newRow("text") << QVariant(QStringLiteral("İstanbul şöğüç"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("bytes") << QVariant(QByteArray("\0\1\2", 3));
        QTest::newRow("local stamp") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
        QTest::newRow("utc stamp") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
        QTest::newRow("invalid stamp") << QVariant(QDateTime());
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
    }
    // Packs a three-cell row with the case's value in the middle, so any mix-up in offsets or
    // lengths would also show in the neighbouring cells.
    void packedValuesComeBackAsTheyWent()
    {
        QFETCH(QVariant, value);
        const core::Row values{QVariant(qint64(1)), value, QVariant(QStringLiteral("son"))};
        core::PackedRow row = core::PackedRow::packed(values);
        QVERIFY(row.isPacked());
        QCOMPARE(row.size(), 3);
        const QVariant back = row.value(1);
        // Type and nullness are compared apart from equality: a typed null and an untyped null
        // could compare equal yet come back as different types.
        QCOMPARE(back.typeId(), value.typeId());
        QCOMPARE(back.isNull(), value.isNull());
        QCOMPARE(back, value);
        // A null QString and an empty one can compare equal as variants, so nullness is checked on
        // the string itself.
        if (value.typeId() == QMetaType::QString)
            QCOMPARE(back.toString().isNull(), value.toString().isNull());
        QCOMPARE(row.value(2), QVariant(QStringLiteral("son")));
        // A cell written again leaves its neighbours as they were.
        row.set(1, QVariant(QStringLiteral("yeni değer")));
        QCOMPARE(row.toRow(), (core::Row{QVariant(qint64(1)), QVariant(QStringLiteral("yeni değer")), QVariant(QStringLiteral("son"))}));
        // A row packed at once and one built from the same values must compare equal, and after
        // the write above the changed row must differ.
        QVERIFY(core::PackedRow::packed(values) == core::PackedRow(values));
        QVERIFY(row != core::PackedRow::packed(values));
    }

    void openReadsTheFirstRowsAndCountsTheRest()
    {
        Station st;
        BigTable t(st);
        t.ds.Open();
        QVERIFY(t.ds.canFetchMore());
        QVERIFY(t.ds.fetchedRowCount() < kRows);
        // RecordCount gives the whole count of 1000 while fewer rows are held.
        QCOMPARE(t.ds.RecordCount(), kRows);
        QVERIFY(t.ds.fetchedRowCount() < kRows); // counted, not read
        // Walking on reads as it goes and meets every row once, in order.
        int expected = 1;
        // Next must read each further batch at the end of the held rows, or Eof would be reached
        // early and expected would stop below 1001.
        for (; !t.ds.Eof(); t.ds.Next())
            QCOMPARE(t.n(), expected++);
        QCOMPARE(expected, kRows + 1);
        QVERIFY(!t.ds.canFetchMore());
        QCOMPARE(t.ds.RecordCount(), kRows);
    }

    // The count is the statement's whatever its order, limit, texts, comments and parameters.
    void countIsTheStatements_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::newRow("ordered") << "SELECT * FROM B ORDER BY KODU DESC" << kRows << kRows;
        QTest::newRow("limited") << "SELECT * FROM B ORDER BY N LIMIT 500" << 500 << 1;
        QTest::newRow("limit above the rows") << "SELECT * FROM B ORDER BY N LIMIT 2000" << kRows << 1;
        QTest::newRow("limit above the rows, large") << "SELECT * FROM B ORDER BY N LIMIT 50000" << kRows << 1;
        // N > 100 leaves 900 rows, which is under the cap of 950, so the count is 900 and the
        // first row in descending order is 1000.
        QTest::newRow("limit and a condition") << "SELECT * FROM B WHERE N > :ALT ORDER BY N DESC LIMIT 950" << kRows - 100
                                               << kRows;
        // In descending order, skipping 600 rows starts at N 400, and the cap of 300 runs it down
        // to 101.
        QTest::newRow("offset") << "SELECT * FROM B ORDER BY N DESC LIMIT 300 OFFSET 600" << 300 << 400;
        QTest::newRow("words in a text") << "SELECT * FROM B WHERE KODU <> 'x ORDER BY' ORDER BY N -- son" << kRows << 1;
        // The inner query keeps N 1000 down to 301; the outer order turns that around, so the
        // first row is 301 and there are 700.
        QTest::newRow("inner order") << "SELECT * FROM (SELECT * FROM B ORDER BY N DESC LIMIT 700) ORDER BY N" << 700 << 301;
        QTest::newRow("parameter") << "SELECT * FROM B WHERE N > :ALT ORDER BY N;" << kRows - 100 << 101;
    }
    void countIsTheStatements()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(int, first);
        Station st;
        BigTable t(st);
        t.ds.CommandText = sql;
        // ALT is set in every case, and only the statements that name :ALT use it.
        t.ds.setParamValue("ALT", qint64(100));
        t.ds.Open();
        QVERIFY(t.ds.canFetchMore());
        QCOMPARE(t.n(), first);
        QCOMPARE(t.ds.RecordCount(), count);
        // Counting must not read the rest, so more rows are still pending until Last reads them
        // and lands on record count.
        QVERIFY(t.ds.canFetchMore());
        t.ds.Last();
        QCOMPARE(t.ds.RecNo(), count);
    }

    // A cap the rows do not pass is read without SQLite's capped sort; every cap still caps.
    void capsKeepTheirRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("last");
        // With 5000 rows, the cap 4500 keeps N 5000 down to 501.
        QTest::newRow("below the rows") << "SELECT * FROM B ORDER BY N DESC LIMIT 4500" << 4500 << 501;
        QTest::newRow("at the rows") << "SELECT * FROM B ORDER BY N DESC LIMIT 5000" << 5000 << 1;
        QTest::newRow("above the rows") << "SELECT * FROM B ORDER BY N DESC LIMIT 9000;" << 5000 << 1;
        QTest::newRow("with a condition") << "SELECT * FROM B WHERE N > :ALT ORDER BY N DESC LIMIT 4950" << 4900 << 101;
        // The offset drops 5000 to 4901; 4600 rows from 4900 end at 301.
        QTest::newRow("offset") << "SELECT * FROM B ORDER BY N DESC LIMIT 4600 OFFSET 100" << 4600 << 301;
        QTest::newRow("a small cap below the rows") << "SELECT * FROM B ORDER BY N DESC LIMIT 1000" << 1000 << 4001;
        QTest::newRow("a small cap at the rows") << "SELECT * FROM B WHERE N > 4000 ORDER BY N DESC LIMIT 1000" << 1000
                                                 << 4001;
        // N > 4700 leaves 300 rows, under the cap of 1000, so the walk ends at 4701 after 300
        // rows.
        QTest::newRow("a small cap above the rows") << "SELECT * FROM B WHERE N > 4700 ORDER BY N DESC LIMIT 1000" << 300
                                                    << 4701;
    }
    void capsKeepTheirRows()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(int, last);
        Station st;
        BigTable t(st, 5000);
        t.ds.CommandText = sql;
        t.ds.setParamValue("ALT", qint64(100));
        t.ds.Open();
        QVERIFY(t.ds.canFetchMore());
        QCOMPARE(t.ds.RecordCount(), count);
        int rows = 0;
        int previous = INT_MAX;
        // Strictly falling N proves no row is repeated or met out of order across batch
        // boundaries, and the row count proves the cap held.
        for (; !t.ds.Eof(); t.ds.Next(), ++rows) {
            QVERIFY(t.n() < previous);
            previous = t.n();
        }
        QCOMPARE(rows, count);
        QCOMPARE(previous, last);
    }

    // Each command that needs all rows reads the rest first.
    void commandsSeeEveryRow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("n");
        QTest::newRow("last") << "last" << kRows << kRows;
        // Locating K0999 must search past the first batch; with N ascending from 1, that row is
        // record 999.
        QTest::newRow("locate") << "locate" << kRows - 1 << kRows - 1;
        QTest::newRow("recno") << "recno" << 900 << 900;
        // MoveBy(700) from record 1 lands on 701.
        QTest::newRow("moveby") << "moveby" << 701 << 701;
        // TUTAR is N/2, so each value is distinct and the ascending sort puts N 1 first and N 1000
        // last, which is only true if every row was read before sorting.
        QTest::newRow("sort") << "sort" << 1 << kRows;
        // The new row comes after all 1000 rows, so Append must read the rest first; its N is 0
        // because the check returns before n is compared.
        QTest::newRow("append") << "append" << kRows + 1 << 0;
        QTest::newRow("rowcount") << "rowcount" << 1 << 1;
        QTest::newRow("value") << "value" << 1 << 1;
    }
    void commandsSeeEveryRow()
    {
        QFETCH(QString, command);
        QFETCH(int, recNo);
        QFETCH(int, n);
        Station st;
        BigTable t(st);
        t.ds.Open();
        if (command == "last") {
            t.ds.Last();
            QVERIFY(t.ds.Eof());
        } else if (command == "locate") {
            QVERIFY(t.ds.Locate("KODU", QString("K%1").arg(kRows - 1, 4, 10, QLatin1Char('0'))));
        } else if (command == "recno") {
            t.ds.setRecNo(recNo);
        } else if (command == "moveby") {
            t.ds.MoveBy(700);
        } else if (command == "sort") {
            t.ds.SortBy("TUTAR"); // ascending: N 1 first
            t.ds.Last();
        } else if (command == "append") {
            t.ds.Append();
            t.ds.FieldByName("N")->setAsInteger(kRows + 5);
            QCOMPARE(t.ds.RecNo(), kRows + 1);
            // Cancel drops the appended row, so Last finds the real last row, N 1000.
            t.ds.Cancel();
            t.ds.Last();
            QCOMPARE(t.n(), kRows);
            return;
        } else if (command == "rowcount") {
            // rowCount and valueAt read every row but leave the cursor on record 1, which the
            // shared checks below confirm.
            QCOMPARE(t.ds.rowCount(), kRows);
        } else if (command == "value") {
            // valueAt takes a zero-based row, so row 999 is record 1000.
            QCOMPARE(t.ds.valueAt(kRows - 1, t.ds.FieldByName("N")->Index()).toInt(), kRows);
        }
        if (command == "sort") {
            QCOMPARE(t.n(), kRows);
            t.ds.First();
            QCOMPARE(t.n(), 1);
            return;
        }
        QCOMPARE(t.ds.RecNo(), recNo);
        QCOMPARE(t.n(), n);
        QCOMPARE(t.ds.RecordCount(), kRows);
    }

    void deletingTheLastRowReadMovesToTheNextRow()
    {
        Station st;
        BigTable t(st);
        t.ds.Open();
        // held is the last row already read, so deleting it forces the dataset to read the next
        // row from the open query to have somewhere to stand.
        const int held = t.ds.fetchedRowCount();
        t.ds.setRecNo(held);
        t.ds.Delete();
        QCOMPARE(t.n(), held + 1);
        QCOMPARE(t.ds.RecordCount(), kRows - 1);
        // The delete reaches the table as well as the held rows.
        QCOMPARE(coretest::scalar(*t.db, "SELECT COUNT(*) FROM B").toInt(), kRows - 1);
    }

    // The open query reads on a handle of its own: the connection's writes commit meanwhile (a
    // second connection sees them at once) and the rows still to come are those of the opening.
    void writesCommitWhileTheQueryIsOpen()
    {
        Station st;
        BigTable t(st);
        t.ds.Open();
        QVERIFY(t.ds.canFetchMore());
        t.db->ExecSQL("INSERT INTO B (N,KODU,TUTAR) VALUES (?,?,?)", {qint64(kRows + 1), "YENI", 1.0});
        t.db->inTransaction([&] { t.db->ExecSQL("DELETE FROM B WHERE N = 999"); });
        auto other = st.fileDb();
        // 1000 rows, plus 1001, minus 999, gives 1000 again; the IN count of 1 shows only 1001 is
        // there.
        QCOMPARE(coretest::scalar(*other, "SELECT COUNT(*) FROM B").toInt(), kRows);
        QCOMPARE(coretest::scalar(*other, "SELECT COUNT(*) FROM B WHERE N IN (999, 1001)").toInt(), 1);
        // The dataset still reports the rows of its opening: 999 is still found and the new YENI
        // row is not.
        QCOMPARE(t.ds.RecordCount(), kRows);
        t.ds.Last();
        QCOMPARE(t.n(), kRows);
        QVERIFY(t.ds.Locate("N", qint64(999)));
        QVERIFY(!t.ds.Locate("KODU", "YENI"));
        // Opened again, the rows are today's.
        t.ds.Close();
        t.ds.Open();
        QCOMPARE(t.ds.RecordCount(), kRows);
        // After reopening, the count is again 1000, but now 999 is gone and YENI is present.
        QVERIFY(!t.ds.Locate("N", qint64(999)));
        QVERIFY(t.ds.Locate("KODU", "YENI"));
    }

    // Where the open query could not give the same rows, every row is read at once.
    void readsAllAtOnceWhereItMust_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<int>("rows");
        // The uncommitted row 5000 is seen only on this connection, so all 1001 rows are read at
        // once.
        QTest::newRow("inside a transaction") << "SELECT * FROM B" << true << kRows + 1;
        QTest::newRow("untyped column") << "SELECT N, KODU || '!' AS K FROM B" << false << kRows;
        // A temporary table belongs to the connection that made it, so only that connection can
        // read TB's two rows.
        QTest::newRow("temporary table") << "SELECT * FROM TB" << false << 2;
    }
    void readsAllAtOnceWhereItMust()
    {
        QFETCH(QString, sql);
        QFETCH(bool, inTransaction);
        QFETCH(int, rows);
        Station st;
        BigTable t(st);
        // TB is created in every case, and only the temporary-table case selects from it.
        t.db->ExecSQL("CREATE TEMP TABLE TB (N INTEGER)");
        t.db->ExecSQL("INSERT INTO TB VALUES (1), (2)");
        t.ds.CommandText = sql;
        if (inTransaction) {
            t.db->BeginTrans();
            t.db->ExecSQL("INSERT INTO B (N,KODU) VALUES (5000,'X')");
        }
        t.ds.Open();
        QVERIFY(!t.ds.canFetchMore());
        QCOMPARE(t.ds.fetchedRowCount(), rows);
        // The rollback removes row 5000, which was added only for this case.
        if (inTransaction)
            t.db->RollbackTrans();
    }

    // A view is given rows as it scrolls; rows read by a command reach it as appended rows.
    void modelGrowsWithTheRowsRead()
    {
        Station st;
        BigTable t(st);
        t.ds.Open();
        // The model is made after Open, so its first rowCount is the batch already held.
        core::DDSetModel model(&t.ds);
        const int first = model.rowCount();
        QVERIFY(first > 0 && first < kRows);
        QVERIFY(model.canFetchMore(QModelIndex()));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.fetchMore(QModelIndex());
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first new row; it equals the old count, so the new
        // rows are appended after the held ones.
        QCOMPARE(inserted.first().at(1).toInt(), first);
        QVERIFY(model.rowCount() > first);
        // Last reads the rest through the dataset, not the model, and the model must still grow to
        // all 1000 rows.
        t.ds.Last();
        QCOMPARE(model.rowCount(), kRows);
        QVERIFY(!model.canFetchMore(QModelIndex()));
        // Column 1 is KODU, so the last row, index 999, shows K1000.
        QCOMPARE(model.data(model.index(kRows - 1, 1)).toString(), QStringLiteral("K1000"));
    }
};

NUVREX_TEST(TestFetchOnDemand)
#include "tst_fetchondemand.moc"
