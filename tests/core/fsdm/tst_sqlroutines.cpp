// The SQL routines: what is opened and what is executed, error routing per routine, the lost
// connection, time-outs, the wait cursor, literals, lookups, sums, the column adder and the logs.
#include "paramtest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/text/formats.h"
#include "platform/text/ini.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include <functional>

using namespace coretest;

namespace {

// Maps each routine name in the data rows to the routine, so one test body can call any of the
// six. value() on a name not listed would return an empty std::function, and calling that throws
// std::bad_function_call.
const QHash<QString, std::function<void(const QString &)>> kRoutines = {
    {QStringLiteral("RunSQL"), RunSQL},   {QStringLiteral("RunSQLL"), RunSQLL},
    {QStringLiteral("RunSQLQuiet"), RunSQLQuiet}, {QStringLiteral("RunSQL2"), RunSQL2},
    {QStringLiteral("RunSQL3"), RunSQL3}, {QStringLiteral("RunSQL5"), RunSQL5},
};

// Returns the shape of the application override cursor, or -1 when none is set. The -1 case lets a
// test tell "restored" apart from any real shape.
int cursorNow()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

// A table of debits and credits.
void makeMoves(TMoravinDB &db)
{
    // BORC holds 10, 5 and 2.5 (total 17.5). ALACAK holds 3, NULL and 1 (total 4), with the NULL
    // adding nothing.
    db.ExecSQL(QStringLiteral("CREATE TABLE HAREKET (BORC REAL, ALACAK REAL)"));
    db.ExecSQL(QStringLiteral("INSERT INTO HAREKET (BORC,ALACAK) VALUES (10,3)"));
    db.ExecSQL(QStringLiteral("INSERT INTO HAREKET (BORC,ALACAK) VALUES (5,NULL)"));
    db.ExecSQL(QStringLiteral("INSERT INTO HAREKET (BORC,ALACAK) VALUES (2.5,1)"));
}

} // namespace

class TestSqlRoutines : public QObject
{
    Q_OBJECT

private slots:
    // IsSelectText accepts SELECT only in upper case, either at the start, after at most two
    // blanks, or after an opening parenthesis. Three blanks, lower case, WITH and UPDATE count as
    // statements to execute.
    void selectRule_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("opened");
        QTest::newRow("at the start") << "SELECT 1 AS X" << true;
        QTest::newRow("after two blanks") << "  SELECT 1 AS X" << true;
        QTest::newRow("after a parenthesis") << "(SELECT 1 AS X)" << true;
        QTest::newRow("after three blanks") << "   SELECT 1 AS X" << false;
        QTest::newRow("lower case") << "select 1 as X" << false;
        QTest::newRow("WITH") << "WITH A AS (SELECT 1 AS X) SELECT X FROM A" << false;
        QTest::newRow("update") << "UPDATE DOVIZ SET ADI='A' WHERE 1=0" << false;
    }
    void selectRule()
    {
        QFETCH(QString, sql);
        QFETCH(bool, opened);
        QCOMPARE(IsSelectText(sql), opened);
        if (sql.startsWith(QLatin1Char('(')))
            return; // the file engine has no parenthesised statement
        Module m;
        RunSQL(sql);
        // Text judged a select is opened in q, which then holds column X. Anything else is
        // executed and leaves q inactive.
        QCOMPARE(m.module->q->Active(), opened);
        if (opened)
            QCOMPARE(m.module->q->FieldByName(QStringLiteral("X"))->AsString(), QStringLiteral("1"));
    }

    void errorsGoWhereTheRoutineSays_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QStringList>("messages"); // prefixes of what is shown
        QTest::addColumn<bool>("thrown");
        QTest::addColumn<bool>("status");
        // Prefix lists for the rows below. twice is the query error followed by the backend text,
        // withText is the backend text alone, and inform is the query error alone.
        const QStringList twice{QStringLiteral("Query Calismadi : "), QStringLiteral("no such table")};
        const QStringList withText{QStringLiteral("no such table")};
        const QStringList inform{QStringLiteral("Query Calismadi : ")};
        // RunSQL and RunSQLL show both messages for a select but only the backend text for a
        // statement. RunSQLQuiet shows nothing, and only its failed statement leaves a LastStatus.
        QTest::newRow("RunSQL select") << "RunSQL" << true << twice << false << false;
        QTest::newRow("RunSQL statement") << "RunSQL" << false << withText << false << false;
        QTest::newRow("RunSQLL select") << "RunSQLL" << true << twice << false << false;
        QTest::newRow("RunSQLL statement") << "RunSQLL" << false << withText << false << false;
        QTest::newRow("RunSQLQuiet select") << "RunSQLQuiet" << true << QStringList() << false << false;
        QTest::newRow("RunSQLQuiet statement") << "RunSQLQuiet" << false << QStringList() << false << true;
        // RunSQL2, RunSQL3 and RunSQL5 inform about a failed select. For a statement they rethrow
        // DbError without any dialog.
        for (const char *r : {"RunSQL2", "RunSQL3", "RunSQL5"}) {
            QTest::addRow("%s select", r) << QString::fromLatin1(r) << true << inform << false << false;
            QTest::addRow("%s statement", r) << QString::fromLatin1(r) << false << QStringList() << true << false;
        }
    }
    void errorsGoWhereTheRoutineSays()
    {
        QFETCH(QString, routine);
        QFETCH(bool, select);
        QFETCH(QStringList, messages);
        QFETCH(bool, thrown);
        QFETCH(bool, status);
        Module m;
        int during = -2;
        // Captures the cursor at the moment the failing SQL reaches the database. This proves the
        // wait cursor is already set before execution, not only around the dialogs.
        m.db().OnWillExecute = [&](TMoravinDB &, const QString &sql) {
            if (sql.contains(QLatin1String("YOKTABLO")))
                during = cursorNow();
        };
        const QString sql = select ? QStringLiteral("SELECT * FROM YOKTABLO") : QStringLiteral("UPDATE YOKTABLO SET A=1");
        bool threw = false;
        try {
            kRoutines.value(routine)(sql);
        } catch (const core::DbError &) {
            threw = true;
        }
        QCOMPARE(threw, thrown);
        const QStringList shown = m.st.dialogs->texts();
        QCOMPARE(shown.size(), messages.size());
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i].startsWith(messages[i]), qPrintable(shown[i]));
        // For a statement, the shown message ends with a space followed by the SQL text itself.
        if (!select && !messages.isEmpty())
            QVERIFY(shown.last().endsWith(QLatin1Char(' ') + sql));
        QCOMPARE(!LastStatus(0).isEmpty(), status);
        QCOMPARE(during, int(Qt::WaitCursor));
        // The override cursor must be removed again even though the routine failed or threw.
        QCOMPARE(cursorNow(), -1); // given back after the error
    }

    void lostConnectionReconnectsWithFreshSettings()
    {
        Module m(true);
        // The lost-connection state 08S01 is armed only for the DOVIZ select. The first RunSQL2
        // therefore connects normally.
        m.rec->fail(QStringLiteral("SELECT KODU FROM DOVIZ"), QStringLiteral("[DBNETLIB]Bağlantı kesildi"),
                    QStringLiteral("08S01"));
        RunSQL2(QStringLiteral("SELECT 1 AS X"));
        QVERIFY(m.db().Connected());
        // The new Database.ini is written while still connected. The reconnect must read it
        // afresh, which the Initial Catalog=OTHER check proves.
        m.st.folder.writeFile(QStringLiteral("Database.ini"),
                              "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV2\r\nDatabase Name=OTHER\r\n");
        const int opens = m.rec->opens;
        RunSQL(QStringLiteral("SELECT KODU FROM DOVIZ"));
        // For a lost connection only the backend text is shown, without the query error prefix.
        QCOMPARE(m.st.dialogs->texts(), QStringList{QStringLiteral("[DBNETLIB]Bağlantı kesildi")});
        // The error log reads its settings, so the next access is already the reconnect.
        RunSQL2(QStringLiteral("SELECT 1 AS X"));
        // Exactly one new open happened: the reconnect.
        QCOMPARE(m.rec->opens, opens + 1);
        QVERIFY(m.db().ConnectionString().contains(QStringLiteral("Initial Catalog=OTHER")));
        // the opening routines close it silently
        m.st.dialogs->clear();
        // State 08001 on an opening routine makes OpenRapor return false and disconnect, without
        // any dialog.
        m.rec->fail(QStringLiteral("SELECT 2"), QStringLiteral("Bağlantı hatası"), QStringLiteral("08001"));
        QVERIFY(!OpenRapor(QStringLiteral("SELECT 2")));
        QVERIFY(!m.db().Connected());
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    // QueryTimeout reads the Raporlar setting. A number is used as seconds, while non-numeric,
    // empty or negative values give 300.
    void timeoutSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("seconds");
        QTest::newRow("number") << "120" << 120;
        QTest::newRow("not a number") << "abc" << 300;
        QTest::newRow("empty") << "" << 300;
        QTest::newRow("negative") << "-5" << 300;
    }
    void timeoutSetting()
    {
        QFETCH(QString, value);
        QFETCH(int, seconds);
        Module m;
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), value);
        QCOMPARE(QueryTimeout(), seconds);
        // The timeout is applied to both q3 and the connection.
        RunSQL3(QStringLiteral("SELECT 1 AS X"));
        QVERIFY(m.module->q3->Active());
        QCOMPARE(m.module->q3->CommandTimeout, seconds);
        QCOMPARE(m.db().CommandTimeout, seconds);
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    void statementsAreCountedAndLogged()
    {
        Module m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','A')"));
        m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('EUR','A')"));
        m.module->UserCode = QStringLiteral("S");
        QueryFormActive = true;
        const QString update = QStringLiteral("UPDATE DOVIZ SET ADI='B' WHERE ADI='A'");
        RunSQL(update);
        // Two rows match ADI='A', so RecordsAffected reports 2 after the update.
        QCOMPARE(RecordsAffected, qint64(2));
        RunSQL(QStringLiteral("SELECT KODU FROM DOVIZ")); // opened, not logged
        // The SQL log is an ini file named Actions/SQL plus today's date in formatDate form, with
        // entries under the section Liste. Only the update is written there.
        const nvx::IniFile log(m.st.folder.filePath(QStringLiteral("Actions/SQL") + nvx::formatDate(QDate::currentDate())));
        const QStringList keys = log.keys(QStringLiteral("Liste"));
        QCOMPARE(keys.size(), 1);
        // Each key is a date, a time to the second and a two-digit counter in parentheses.
        QVERIFY(keys.first().contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d \\(\\d\\d\\)$"))));
        const QString entry = log.readString(QStringLiteral("Liste"), keys.first());
        QVERIFY(entry.startsWith(QStringLiteral("Program : ")));
        // The entry ends with the user code and then the statement in double quotes, padded by one
        // space inside each quote.
        QVERIFY(entry.endsWith(QStringLiteral(" Kullanıcı : S \"") + update + QStringLiteral(" \"")));
    }

    void actionLogEntriesOfOneSecondAreAllKept()
    {
        Station st;
        for (int i = 0; i < 30; ++i)
            WriteActionLog(QStringLiteral("Rapor/1"), QString::number(i));
        const nvx::IniFile log(st.folder.filePath(QStringLiteral("Actions/Rapor.1")));
        QVERIFY(log.keys(QStringLiteral("Liste")).size() >= 30 - 1); // at most a change of second in between
        WriteActionLog(QStringLiteral(".."), QStringLiteral("x")); // no file outside Actions, no error
    }

    void quote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        // Every apostrophe is doubled and the result is wrapped in apostrophes. Two apostrophes
        // thus become four, plus the two outer ones, six in all.
        QTest::newRow("apostrophe") << "O'Brien" << "'O''Brien'";
        QTest::newRow("empty") << "" << "''";
        QTest::newRow("two") << "''" << "''''''";
    }
    void quote()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(SqlQuote(text), literal);
    }

    void literalsPerDialect()
    {
        Station st;
        const QDateTime evening(QDate(2026, 12, 31), QTime(18, 0));
        // SqlServerMode selects the dialect. On the server a date is quoted MM.dd.yyyy with the
        // time dropped, so 31 December 18:00 gives '12.31.2026', and times are bare quoted
        // strings.
        SqlServerMode = true;
        QCOMPARE(SqlDate(evening), QStringLiteral("'12.31.2026'"));
        QCOMPARE(SqlTime(QTime(9, 5, 7)), QStringLiteral("'09:05:07'"));
        QCOMPARE(SqlProgramDate(), QStringLiteral("'") + QDate::currentDate().toString(QStringLiteral("MM.dd.yyyy")) + QStringLiteral("'"));
        SqlServerMode = false;
        // On the file engine a date is written day first inside DATEVALUE and a time inside
        // TIMEVALUE.
        QCOMPARE(SqlDate(evening), QStringLiteral("DATEVALUE('31.12.2026')"));
        QCOMPARE(SqlTime(QTime(9, 5, 7)), QStringLiteral("TIMEVALUE('09:05:07')"));
    }

    void fileDateSelectsThatDay()
    {
        Module m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO LOG (TARIH,ISLEM) VALUES (?,?)"), {QDate(2026, 12, 30), QStringLiteral("a")});
        m.db().ExecSQL(QStringLiteral("INSERT INTO LOG (TARIH,ISLEM) VALUES (?,?)"), {QDate(2026, 12, 31), QStringLiteral("b")});
        // The file-engine literal matches only the row stored as 31 December, even though the
        // argument carries an evening time.
        QVERIFY(OpenRapor(QStringLiteral("SELECT ISLEM FROM LOG WHERE TARIH=")
                          + SqlDate(QDateTime(QDate(2026, 12, 31), QTime(18, 0)))));
        QCOMPARE(m.module->qRapor->RecordCount(), 1);
        QCOMPARE(m.module->qRapor->FieldByName(QStringLiteral("ISLEM"))->AsString(), QStringLiteral("b"));
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal") << 1234.5 << "1234.5";
        QTest::newRow("whole") << 1000000.0 << "1000000";
        QTest::newRow("negative") << -0.25 << "-0.25";
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet FloatToSql must still print "0.3". The
        // output always uses a dot, and a million is written in full.
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << "0.3";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FloatToSql(value), text);
    }

    void boundaries_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("firstOfMonth");
        QTest::addColumn<QDate>("lastOfMonth");
        // February ends on the 29th in 2024 and on the 28th in 2026.
        QTest::newRow("leap February") << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("February") << QDate(2026, 2, 10) << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("December") << QDate(2026, 12, 31) << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    }
    void boundaries()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, firstOfMonth);
        QFETCH(QDate, lastOfMonth);
        QCOMPARE(FirstDayOfMonth(date), firstOfMonth);
        QCOMPARE(LastDayOfMonth(date), lastOfMonth);
        QCOMPARE(FirstDayOfYear(date), QDate(date.year(), 1, 1));
        QCOMPARE(LastDayOfYear(date), QDate(date.year(), 12, 31));
    }

    void lookups()
    {
        Module m;
        // SUM over an empty LOG yields NULL, which SqlLookupFloat returns as 0.0.
        QCOMPARE(SqlLookupFloat(QStringLiteral("SELECT SUM(LOGID) FROM LOG")), 0.0);
        m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')"));
        QCOMPARE(SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='USD'")), QStringLiteral("DOLAR"));
        QCOMPARE(SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='YOK'")), QString());
        QCOMPARE(SqlLookupFloat(QStringLiteral("SELECT COUNT(*) FROM DOVIZ")), 1.0);
        // Lookups use qL and leave it closed, without dialogs.
        QVERIFY(!m.module->qL->Active());
        QVERIFY(m.st.dialogs->shown.isEmpty());
        // a failed lookup is told apart from an empty one
        QString text = QStringLiteral("x");
        // The two-argument forms return true for an empty result and false for a failure. On
        // failure they clear the output, so "x" becomes empty and 5 becomes 0.
        QVERIFY(SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='YOK'"), text));
        QVERIFY(!SqlLookup(QStringLiteral("SELECT ADI FROM YOKTABLO"), text));
        QCOMPARE(text, QString());
        double value = 5;
        QVERIFY(!SqlLookupFloat(QStringLiteral("SELECT SUM(A) FROM YOKTABLO"), value));
        QCOMPARE(value, 0.0);
    }

    void recordChecks()
    {
        Module m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')"));
        // CheckRecord separates Found, Missing and Failed. RecordExists gives false on failure and
        // records the error in LastStatus(0), again without a dialog.
        QCOMPARE(CheckRecord(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU='USD'")), RecordCheck::Found);
        QCOMPARE(CheckRecord(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU='EUR'")), RecordCheck::Missing);
        QCOMPARE(CheckRecord(QStringLiteral("SELECT KODU FROM YOKTABLO")), RecordCheck::Failed);
        QVERIFY(!RecordExists(QStringLiteral("SELECT KODU FROM YOKTABLO")));
        QVERIFY(LastStatus(0).contains(QStringLiteral("YOKTABLO")));
        QVERIFY(m.st.dialogs->shown.isEmpty());
        TDDSet *ds = nullptr;
        QVERIFY(OpenNewQuery(QStringLiteral("SELECT KODU FROM DOVIZ"), ds));
        // OpenNewQuery hands back a dataset with no parent, so the caller owns it and must delete
        // it.
        QVERIFY(ds && !ds->parent());
        QCOMPARE(ds->FieldByName(QStringLiteral("KODU"))->AsString(), QStringLiteral("USD"));
        delete ds;
        // Unlike the silent checks, OpenRapor2 shows the query error when it fails.
        QVERIFY(!OpenRapor2(QStringLiteral("SELECT X FROM YOKTABLO")));
        QVERIFY(m.st.dialogs->lastText().startsWith(QStringLiteral("Query Calismadi : ")));
    }

    void sumsOverADataset()
    {
        Module m;
        makeMoves(m.db());
        TDDSet ds;
        ds.setConnection(m.module->DB);
        ds.eNotClrCT = true;
        ds.CommandText = QStringLiteral("SELECT BORC,ALACAK FROM HAREKET");
        // On a closed dataset SumField opens it, sums and closes it again: 17.5 minus 4 gives
        // 13.5.
        QCOMPARE(m.module->SumField(&ds, QStringLiteral("BORC"), QStringLiteral("ALACAK")), 13.5);
        QVERIFY(!ds.Active());
        ds.Open();
        // On an open dataset the sum of 17.5 must keep the current record at 2 and leave controls
        // enabled.
        ds.setRecNo(2);
        QCOMPARE(m.module->SumField(&ds, QStringLiteral("BORC")), 17.5);
        QCOMPARE(ds.RecNo(), 2);
        QVERIFY(!ds.ControlsDisabled());
        QString text;
        m.module->BalanceText(&ds, QStringLiteral("BORC"), text, QStringLiteral("ALACAK"));
        // The balance text uses a comma and two decimals. An empty second field counts as zero
        // credit, so the balance equals the debit.
        QCOMPARE(text, QStringLiteral("Borç :17,50  Alacak :4,00  Bakiye :13,50"));
        m.module->BalanceText(&ds, QStringLiteral("BORC"), text, QString());
        QCOMPARE(text, QStringLiteral("Borç :17,50  Alacak :0,00  Bakiye :17,50"));
        QCOMPARE(ds.RecNo(), 2);
        // a missing field fails, the dataset is left as it was
        QVERIFY_THROWS_EXCEPTION(core::DbError, m.module->SumField(&ds, QStringLiteral("YOK")));
        QCOMPARE(ds.RecNo(), 2);
        QVERIFY(!ds.ControlsDisabled());
    }

    void sumsOverATable()
    {
        Module m;
        makeMoves(m.db());
        // WHERE BORC>3 keeps the rows (10, 3) and (5, NULL). That gives 15 minus 3, with the NULL
        // credit as zero, so 12.
        QCOMPARE(m.module->SumDifference(QStringLiteral("HAREKET"), QStringLiteral("BORC"), QStringLiteral("WHERE BORC>3"),
                                         QStringLiteral("ALACAK")),
                 12.0);
        QCOMPARE(m.module->SumDifference(QStringLiteral("HAREKET"), QStringLiteral("BORC"), QString()), 17.5);
        // No matching rows gives 0.0.
        QCOMPARE(m.module->SumDifference(QStringLiteral("HAREKET"), QStringLiteral("ALACAK"), QStringLiteral("WHERE 1=0")), 0.0);
        // a failed sum is reported and does not pass for 0
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, m.module->SumDifference(QStringLiteral("YOKTABLO"), QStringLiteral("A"), QString()));
        QVERIFY(m.st.dialogs->lastText().startsWith(QStringLiteral("Query Calismadi : ")));
    }

    void databaseName_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << "" << "";
        // The file name is taken as the last segment of the Data Source path, with either slash.
        // For a server that is not connected, the Data Source value is returned even though
        // Initial Catalog precedes it.
        QTest::newRow("file") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Otel\\DB\\MORAVIN.MDB;Persist Security Info=False"
                              << "MORAVIN.MDB";
        QTest::newRow("file with slashes") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/DB/TEST.MDB;" << "TEST.MDB";
        QTest::newRow("closed server, source last") << "Provider=SQLOLEDB;User ID=sa;Initial Catalog=MYDB;Data Source=SRV"
                                                    << "SRV";
    }
    void databaseName()
    {
        QFETCH(QString, connection);
        QFETCH(QString, name);
        TMoravinDB db;
        db.setConnectionString(connection);
        QCOMPARE(GetDatabaseName(&db), name);
    }

    void databaseNameOfAConnectedServer()
    {
        Station st;
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        db->Open();
        QString name;
        // On a connected server the name comes from the open connection, here the catalog MYDB.
        GetDatabaseName(db.get(), name);
        QCOMPARE(name, QStringLiteral("MYDB"));
    }

    void missingColumnsAreAdded()
    {
        Module m;
        TDDSet ds;
        ds.setConnection(m.module->DB);
        ds.eTableName = QStringLiteral("DOVIZ");
        ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 10);
        ds.AddField(QStringLiteral("YENIALAN"), core::FieldKind::String, 20);
        // The dataset's field list is compared with DOVIZ, and the absent YENIALAN is added as an
        // empty column. The dataset is left open, and the shared q has its eTableName cleared
        // afterwards.
        AddMissingTableFields(&ds);
        QVERIFY(ds.Active());
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(YENIALAN) FROM DOVIZ")).toInt(), 0);
        QVERIFY(m.st.dialogs->shown.isEmpty());
        QVERIFY(m.module->q->eTableName.isEmpty());
    }

    void aMissingTableIsNotCreated()
    {
        Module m;
        // The Yes queued for the create question does not lead to a table. The ALTER still fails
        // with its own error, and DbError propagates.
        m.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        TDDSet ds;
        ds.setConnection(m.module->DB);
        ds.eTableName = QStringLiteral("YOKTABLO");
        ds.AddField(QStringLiteral("A"), core::FieldKind::Integer);
        QVERIFY_THROWS_EXCEPTION(core::DbError, AddMissingTableFields(&ds));
        const QStringList shown = m.st.dialogs->texts();
        QVERIFY(shown.size() >= 2);
        QVERIFY(shown[0].contains(QStringLiteral("[YOKTABLO] : Belirtilen Table Yok Yaratılsın mı ?\r")));
        QVERIFY(shown[1].contains(QStringLiteral("YOKTABLO"))); // the ALTER's own error
        QVERIFY(!RecordExists(QStringLiteral("SELECT * FROM YOKTABLO")));
    }

    void logRows()
    {
        Module m;
        m.module->UserCode = QStringLiteral("ADMINISTRATOR");
        ComputerName = QStringLiteral("RESEPSIYON");
        // The user column takes the first 5 characters of the user code and the first 8 of the
        // computer name, so ADMINISTRATOR on RESEPSIYON gives ADMIN(RESEPSIY). ISLEM is cut to 25
        // characters. DEGISIKLIK loses apostrophes and double quotes and is cut to 100.
        WriteLog(QStringLiteral("URUN"), QStringLiteral("12"), QString(30, QLatin1Char('S')),
                 QStringLiteral("it's \"x\" ") + QString(200, QLatin1Char('y')));
        QVERIFY(OpenRapor(QStringLiteral("SELECT TARIH,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK FROM LOG")));
        TDDSet *r = m.module->qRapor;
        QCOMPARE(r->FieldByName(QStringLiteral("USER"))->AsString(), QStringLiteral("ADMIN(RESEPSIY)"));
        QCOMPARE(r->FieldByName(QStringLiteral("ISLEM"))->AsString(), QString(25, QLatin1Char('S')));
        QCOMPARE(r->FieldByName(QStringLiteral("TABLE"))->AsString(), QStringLiteral("URUN"));
        QCOMPARE(r->FieldByName(QStringLiteral("KAYITNO"))->AsString(), QStringLiteral("12"));
        const QString change = r->FieldByName(QStringLiteral("DEGISIKLIK"))->AsString();
        QCOMPARE(change.size(), 100);
        QVERIFY(change.startsWith(QStringLiteral("its x yy")));
        QCOMPARE(r->FieldByName(QStringLiteral("TARIH"))->AsDateTime().date(), QDate::currentDate());
    }

    void logRowOnSqlServer()
    {
        Module m(true);
        m.module->UserCode = QStringLiteral("S");
        ComputerName = QStringLiteral("KASA1");
        // The server insert lists its columns in a fixed order and starts with today's date as
        // MM.dd.yyyy. The table name is quoted, so O'X becomes O''X.
        WriteLog(QStringLiteral("O'X"), QStringLiteral("1"), QStringLiteral("SIL"), QStringLiteral("a"));
        const QString sql = m.rec->texts().last();
        QVERIFY(sql.startsWith(QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[TABLE],[USER],ISLEM,KAYITNO,DEGISIKLIK) VALUES  ('")
                               + QDate::currentDate().toString(QStringLiteral("MM.dd.yyyy")) + QStringLiteral("','")));
        QVERIFY(sql.endsWith(QStringLiteral("','O''X','S(KASA1)','SIL','1','a')")));
    }
};

NUVREX_TEST(TestSqlRoutines)
#include "tst_sqlroutines.moc"
