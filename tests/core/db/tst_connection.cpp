// The connection: mapping of ADO-form strings, the file engine's opening rules, the one
// statement path with its hooks and translation, the lost-connection rule, the recording backend.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/dataset.h"
#include "core/db/connectionstring.h"
#include "core/db/odbcbackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QTest>

using namespace coretest;

namespace {

// The error of running the text, or of opening a dataset on it; empty when it ran.
QString errorOf(TMoravinDB &db, const QString &sql, bool opened)
{
    // Only core::DbError is caught and turned into its message. Any other exception passes out to
    // the test, so an error of another type fails the test instead of reading as a refusal.
    try {
        // With opened true the text goes through a fresh dataset's CommandText and Open, so the
        // dataset's own route to the connection is checked as well as the direct ExecSQL route.
        if (opened) {
            core::DataSet ds;
            ds.setConnection(&db);
            ds.CommandText = sql;
            ds.Open();
        } else {
            db.ExecSQL(sql);
        }
    } catch (const core::DbError &e) {
        return e.message();
    }
    // An empty string means the text ran on whichever route was chosen; callers treat empty as
    // success and any text as the refusal to match.
    return QString();
}

} // namespace

// Most slots build their own Station or recording server, so no database state carries from one
// test into the next.
class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an ADO-form string with whether it names the server provider and the ODBC
    // string it should map to; every server row ends in the same TDS version and charset tail.
    void mapsConnectionStrings_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("odbc");
        const QString tail = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
        // With no port in Data Source, the mapping is expected to add PORT=1433.
        QTest::newRow("plain server") << kServerString << true
                                      << QStringLiteral("DRIVER={FreeTDS};SERVER=SRV;PORT=1433;DATABASE=MYDB;UID=sa;PWD=pw;") + tail;
        QTest::newRow("port and no password")
            << QStringLiteral("Provider=SQLOLEDB;User ID=sa;Persist Security Info=False;Initial Catalog=MYDB;Data Source=10.0.0.5,1500")
            << true << QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1500;DATABASE=MYDB;UID=sa;PWD=;") + tail;
        // A backslash instance name stays whole as SERVER=SRV\SQLEXPRESS, and the expected string
        // has no PORT key at all.
        QTest::newRow("named instance")
            << QStringLiteral("Provider=SQLOLEDB;User ID=sa;Initial Catalog=X;Data Source=SRV\\SQLEXPRESS") << true
            << QStringLiteral("DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=X;UID=sa;PWD=;") + tail;
        QTest::newRow("password with semicolon")
            << QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=\"a;b\";Initial Catalog=X;Data Source=(local)") << true
            << QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1433;DATABASE=X;UID=sa;PWD={a;b};") + tail;
        // The file-provider row expects no ODBC string; its Data Source becomes the target's file
        // path.
        QTest::newRow("jet") << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/x.mdb;Persist Security Info=False")
                             << false << QString();
    }
    void mapsConnectionStrings()
    {
        QFETCH(QString, ado);
        QFETCH(bool, server);
        QFETCH(QString, odbc);
        QCOMPARE(core::isSqlServerProvider(ado), server);
        const core::ConnectTarget t = core::mapConnectionString(ado, 45);
        QCOMPARE(t.engine == core::ConnectTarget::Engine::SqlServer, server);
        if (server)
            QCOMPARE(t.odbc, odbc);
        else
            QCOMPARE(t.filePath, QStringLiteral("/tmp/x.mdb"));
        // Only server targets get a session statement, the single SET DATEFORMAT mdy, so date
        // literals are read month first on every server session; file targets get none.
        QCOMPARE(t.sessionStatements, server ? QStringList{QStringLiteral("SET DATEFORMAT mdy")} : QStringList());
    }

    void unknownProviderIsRefused()
    {
        // A provider outside the two known forms must throw DbError at mapping time rather than
        // yield a target.
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::mapConnectionString(QStringLiteral("Provider=MSDASQL;DSN=x"), 45));
    }

    void fileEngineOpensWithWalAndFullSync()
    {
        Station st;
        auto db = st.fileDb();
        db->Open();
        QVERIFY(db->Connected());
        QVERIFY(!db->isSqlServer());
        // In SQLite's numbering, journal_mode wal and synchronous 2 mean the file database runs
        // write-ahead with full syncing.
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(scalar(*db, QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    }

    void missingFileIsAnErrorAndNotCreated()
    {
        Station st;
        // The path lies under the station folder but is never written, so it does not exist before
        // Open.
        const QString missing = st.folder.filePath(QStringLiteral("DB/YOK.MDB"));
        TMoravinDB db;
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + missing);
        try {
            db.Open();
            QFAIL("opened a missing file");
        } catch (const core::DbError &e) {
            QVERIFY(e.message().contains(QStringLiteral("bulunamadı")));
        }
        // Open must not create the missing file as a side effect, and the failed open leaves the
        // connection closed.
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!db.Connected());
    }

    void jetFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("expected");
        // The first row builds a header with the old file format's signature text at offset 4,
        // padded with zeros, and expects a refusal naming that format.
        QByteArray jet(4, '\0');
        jet += "Standard Jet DB";
        jet += QByteArray(200, '\0');
        QTest::newRow("jet") << jet << QStringLiteral("Access");
        // Plain text and an empty file both get the generic refusal; an empty file is not turned
        // into a new database.
        QTest::newRow("text") << QByteArray("hello, not a database at all") << QStringLiteral("Geçerli bir veritabanı dosyası değil");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Geçerli bir veritabanı dosyası değil");
    }
    void jetFileIsRefused()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, expected);
        Station st;
        st.folder.writeFile(QStringLiteral("DB/OLD.MDB"), head);
        TMoravinDB db;
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                               + st.folder.filePath(QStringLiteral("DB/OLD.MDB")));
        try {
            db.Open();
            QFAIL("opened a file that is not ours");
        } catch (const core::DbError &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        // The file must be left byte for byte as written, so a refused open neither rewrites nor
        // initializes it.
        QCOMPARE(st.folder.readFile(QStringLiteral("DB/OLD.MDB")), head);
    }

    void pathsAreResolvedWithoutCase()
    {
        Station st;
        TMoravinDB db;
        // The path mixes backslashes with lower-case folder and file names, and the test expects
        // Open to resolve both against the files on disk.
        db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                               + st.folder.path() + QStringLiteral("\\db\\test.mdb"));
        db.Open();
        QVERIFY(db.Connected());
    }

    void hooksRunInOrder()
    {
        Station st;
        auto db = st.fileDb();
        QStringList seen;
        // BeforeConnect and AfterConnect fire once around the connect made by the first ExecSQL.
        // OnWillExecute then sees each text as the caller wrote it, TOP included, before any
        // translation.
        db->BeforeConnect = [&](TMoravinDB &) { seen << QStringLiteral("before"); };
        db->AfterConnect = [&](TMoravinDB &) { seen << QStringLiteral("after"); };
        db->OnWillExecute = [&](TMoravinDB &, const QString &sql) { seen << sql; };
        // There is no Open call: the first statement opens the connection by itself.
        db->ExecSQL(QStringLiteral("SELECT TOP 1 * FROM CONFIG"));
        db->ExecSQL(QStringLiteral("DELETE FROM CONFIG"));
        QCOMPARE(seen, (QStringList{QStringLiteral("before"), QStringLiteral("after"),
                                    QStringLiteral("SELECT TOP 1 * FROM CONFIG"), QStringLiteral("DELETE FROM CONFIG")}));
    }

    void beforeConnectMaySetTheConnectionString()
    {
        Station st;
        TMoravinDB db;
        // The database has no connection string until BeforeConnect supplies one, so the hook must
        // run before the string is read.
        db.BeforeConnect = [&](TMoravinDB &c) { c.setConnectionString(st.fileConnectionString()); };
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 0);
    }

    void fileDialectIsTranslated()
    {
        Station st;
        auto db = st.fileDb();
        db->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('A','S','K1','x')"));
        db->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('A','S','K2',NULL)"));
        // TOP 1 and ISNULL are server forms translated on the file engine. Descending KEYNAME puts
        // K2 first, and its NULL VALUESTR comes back as '-'.
        const core::ResultSet rs = db->OpenQuery(
            QStringLiteral("SELECT TOP 1 KEYNAME, ISNULL(VALUESTR,'-') AS V FROM CONFIG ORDER BY KEYNAME DESC"));
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows.first().value(1).toString(), QStringLiteral("-"));
    }

    // "+" between parameters is decided on the bound values.
    void plusDecidesOnBoundValues_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<QVariant>("sum");
        // Texts join, numbers add, and a number with numeric text adds (2 + '1' is 3). A number
        // with other text joins (2 + 'x' is '2x'), and a null operand gives null.
        QTest::newRow("texts join") << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("12"));
        QTest::newRow("numbers add") << QVariant(1) << QVariant(2.5) << QVariant(3.5);
        QTest::newRow("number and number text add") << QVariant(2) << QVariant(QStringLiteral("1")) << QVariant(3);
        QTest::newRow("number and other text join") << QVariant(2) << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("2x"));
        QTest::newRow("null gives null") << QVariant() << QVariant(1) << QVariant();
    }
    void plusDecidesOnBoundValues()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(QVariant, sum);
        Station st;
        auto db = st.fileDb();
        const QVariant v = scalar(*db, QStringLiteral("SELECT ? + ? AS S"), {a, b});
        QCOMPARE(v.isNull(), sum.isNull());
        // Values are compared by printed form, so the engine's numeric type need not match the
        // expected QVariant's type, only its text.
        QCOMPARE(v.toString(), sum.toString());
    }

    // Each text is translated and prepared once and kept: a kept statement still sees a column
    // added to its table, a refused text stays refused, and more texts than are kept still run.
    void statementsAreKeptByText()
    {
        Station st;
        auto db = st.fileDb();
        db->ExecSQL(QStringLiteral("CREATE TABLE KEPT (A INTEGER)"));
        db->ExecSQL(QStringLiteral("INSERT INTO KEPT (A) VALUES (?)"), {1});
        const QString all = QStringLiteral("SELECT TOP 5 * FROM KEPT");
        // The first run of this text has one column.
        QCOMPARE(db->OpenQuery(all).columns.size(), 1);
        db->ExecSQL(QStringLiteral("ALTER TABLE KEPT ADD B VARCHAR(10)"));
        db->ExecSQL(QStringLiteral("UPDATE KEPT SET B='b'"));
        // After ALTER TABLE, the same text must report the new B column with its String kind and
        // value, not the column list from its first run.
        const core::ResultSet grown = db->OpenQuery(all);
        QCOMPARE(grown.columns.size(), 2);
        QCOMPARE(grown.columns.at(1).kind, core::FieldKind::String);
        QCOMPARE(grown.rows.first().value(1).toString(), QStringLiteral("b"));

        const QString refused = QStringLiteral("ALTER TABLE KEPT ADD C COUNTER");
        // The second run reaches the same text after its first refusal and must throw again.
        for (int i = 0; i < 2; ++i)
            QVERIFY_THROWS_EXCEPTION(core::DbError, db->ExecSQL(refused));

        for (int i = 0; i < 300; ++i)
            QCOMPARE(db->OpenQuery(QStringLiteral("SELECT %1 + A FROM KEPT").arg(i)).rows.first().value(0).toInt(), i + 1);
        // The first text runs again after all the others and still returns B's value.
        QCOMPARE(db->OpenQuery(all).rows.first().value(1).toString(), QStringLiteral("b"));
        // One parameterized text bound to 1 finds the row and bound to 2 finds none, so each run
        // takes fresh bindings.
        QCOMPARE(db->OpenQuery(QStringLiteral("SELECT A FROM KEPT WHERE A=?"), {1}).rows.size(), 1);
        QCOMPARE(db->OpenQuery(QStringLiteral("SELECT A FROM KEPT WHERE A=?"), {2}).rows.size(), 0);
    }

    // On the file engine a text is one statement: more than blanks and comments after the first
    // statement is refused before anything runs, whether the text is run or opened as a dataset.
    void oneStatementPerText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // empty: the text runs
        const QString stacked = QStringLiteral("birden çok ifade");
        // Rows that must run: a trailing semicolon, comments, empty statements, and semicolons
        // inside a quoted literal or a bracketed name do not count as a second statement.
        QTest::newRow("one statement") << "SELECT KODU FROM DOVIZ" << QString();
        QTest::newRow("closing semicolon") << "SELECT KODU FROM DOVIZ;" << QString();
        QTest::newRow("comments after") << "SELECT KODU FROM DOVIZ; -- son\n/* bitti; */ " << QString();
        QTest::newRow("empty statements after") << "SELECT KODU FROM DOVIZ;; ;" << QString();
        QTest::newRow("semicolon in a literal") << "SELECT KODU FROM DOVIZ WHERE ADI <> 'a; DROP TABLE DOVIZ'" << QString();
        QTest::newRow("semicolon in a name") << "SELECT [a;b] FROM (SELECT KODU AS [a;b] FROM DOVIZ)" << QString();
        // Any real text after the first statement, even one that is no valid statement, gives the
        // stacked refusal.
        QTest::newRow("stacked delete") << "SELECT KODU FROM DOVIZ WHERE 1=1; DELETE FROM DOVIZ" << stacked;
        QTest::newRow("stacked drop") << "SELECT KODU FROM DOVIZ; DROP TABLE DOVIZ;" << stacked;
        QTest::newRow("update, then a select") << "UPDATE DOVIZ SET ADI='X'; SELECT KODU FROM DOVIZ" << stacked;
        QTest::newRow("text that is no statement after") << "UPDATE DOVIZ SET ADI='X' WHERE 1=0; x y" << stacked;
        // SQLite steps over an empty first statement to the one after it.
        QTest::newRow("empty first statement") << "; DROP TABLE DOVIZ" << stacked;
        QTest::newRow("empty first statement, no blank") << ";DELETE FROM DOVIZ" << stacked;
        // Comments followed by empty statements before the SELECT are also refused, not run.
        QTest::newRow("empty statements after a comment") << "-- x\n /* y */ ;; SELECT KODU FROM DOVIZ" << stacked;
        // A NUL character is refused with its own message, even inside a quoted literal with a
        // second statement behind it.
        QTest::newRow("NUL before a second statement")
            << QStringLiteral("SELECT KODU FROM DOVIZ WHERE ADI='a") + QChar(0) + QStringLiteral("'; DROP TABLE DOVIZ")
            << QStringLiteral("NUL karakteri");
    }
    void oneStatementPerText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        Station st;
        auto db = st.fileDb();
        // KeepConnection keeps the connection open between calls, so the Connected check after
        // each text reflects only how that text was handled.
        db->KeepConnection = true;
        // Two known rows go in; survives() checks after each attempt that both remain with their
        // names, so no refused DROP, DELETE or UPDATE took effect.
        db->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR'),('EUR','AVRO')"));
        const auto survives = [&] {
            const core::ResultSet rs = db->OpenQuery(QStringLiteral("SELECT KODU, ADI FROM DOVIZ ORDER BY KODU"));
            QCOMPARE(rs.rows.size(), 2);
            QCOMPARE(rs.rows.at(0).value(1).toString(), QStringLiteral("AVRO"));
            QCOMPARE(rs.rows.at(1).value(1).toString(), QStringLiteral("DOLAR"));
        };
        // Each text goes through both ExecSQL and a dataset Open, and the same outcome must hold
        // on both routes.
        for (const bool opened : {false, true}) {
            const QString error = errorOf(*db, sql, opened);
            if (refusal.isEmpty())
                QVERIFY2(error.isEmpty(), qPrintable(error));
            else
                QVERIFY2(error.contains(refusal), qPrintable(error));
            survives();
            QVERIFY(db->Connected()); // a refusal is no lost connection
        }
    }

    // A statement that fails on its first step, the first on its connection, over a table whose
    // integer columns the connection has not looked up yet: the message is SQLite's own.
    void firstFailureSaysWhatFailed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("a function of the file engine") << "SELECT SAYI, CDBL(ADI) FROM HATA" << "CDBL: sayı değil";
        QTest::newRow("SQLite's own function") << "SELECT SAYI, json(ADI) FROM HATA" << "malformed JSON";
        QTest::newRow("a limit that is no number") << "SELECT SAYI FROM HATA LIMIT 'x'" << "datatype mismatch";
    }
    void firstFailureSaysWhatFailed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        Station st;
        // Each st.fileDb() call yields a separate connection object. The table is built through
        // connections that are then discarded, so the connection running the failing text has run
        // nothing before it.
        st.fileDb()->ExecSQL(QStringLiteral("CREATE TABLE HATA (SAYI INTEGER, ADI TEXT COLLATE NOCASE)"));
        st.fileDb()->ExecSQL(QStringLiteral("INSERT INTO HATA (SAYI, ADI) VALUES (1, 'bir')"));
        // errorOf must return exactly the expected message, with nothing added, on both routes and
        // each time on a new connection.
        for (const bool opened : {false, true})
            QCOMPARE(errorOf(*st.fileDb(), sql, opened), message);
    }

    // Scripts run by design ask for a batch and get every statement.
    void batchRunsEveryStatement()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        // The batch holds a comment, CRLF line ends and an empty statement; the table and both
        // inserts still run, giving a sum of 1 + 2 = 3.
        db->ExecBatch(QStringLiteral("CREATE TABLE B1 (A INTEGER); -- the table\n"
                                     "INSERT INTO B1 (A) VALUES (1);\r\nINSERT INTO B1 (A) VALUES (2);;\n"));
        QCOMPARE(scalar(*db, QStringLiteral("SELECT SUM(A) FROM B1")).toInt(), 3);
        // A failing statement stops the script there.
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 db->ExecBatch(QStringLiteral("INSERT INTO B1 (A) VALUES (4); INSERT INTO NOPE VALUES (1); "
                                                              "INSERT INTO B1 (A) VALUES (8)")));
        // The batch stops at the INSERT into the missing table. The 4 before it stays and the 8
        // after it never runs, so the sum goes from 3 to 7.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT SUM(A) FROM B1")).toInt(), 7);
    }

    void serverTextsAreSentUnchanged()
    {
        // recordingServer fills rec with its backend, which records each text it receives and
        // answers from fixtures.
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        db->ExecSQL(QStringLiteral("SELECT TOP 1 ISNULL(A,0) FROM T"));
        // The server engine receives the text with TOP and ISNULL untouched, unlike the file
        // engine's translation.
        QCOMPARE(rec->texts(), QStringList{QStringLiteral("SELECT TOP 1 ISNULL(A,0) FROM T")});
    }

    void recordingAnswersFromFixtures()
    {
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        // Fixtures match by exact text, by regular expression or by prefix. fail answers with a
        // message and a SQLSTATE instead of rows.
        rec->answer(QStringLiteral("SELECT KODU FROM DOVIZ"),
                    core::RecordingBackend::table({QStringLiteral("KODU")}, {{QStringLiteral("TL")}, {QStringLiteral("USD")}}));
        rec->answer(QStringLiteral("^SELECT .* FROM ADISYON"),
                    core::RecordingBackend::table({QStringLiteral("N")}, {{7}}), core::RecordingBackend::Match::Regex);
        rec->answer(QStringLiteral("SELECT MAX"), core::RecordingBackend::table({QStringLiteral("M")}, {{41}}),
                    core::RecordingBackend::Match::Prefix);
        rec->fail(QStringLiteral("DELETE FROM X"), QStringLiteral("izin yok"), QStringLiteral("42000"));
        QCOMPARE(db->OpenQuery(QStringLiteral("SELECT KODU FROM DOVIZ")).rows.size(), 2);
        // The COUNT text matches only the regex fixture, so it answers 7.
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE 1=1")).toInt(), 7);
        QCOMPARE(scalar(*db, QStringLiteral("SELECT MAX(ID) FROM T")).toInt(), 41);
        QVERIFY_THROWS_EXCEPTION(core::DbError, db->ExecSQL(QStringLiteral("DELETE FROM X")));
        QVERIFY(db->Connected()); // an ordinary error keeps the connection
        // All four texts reach the recorder, the failing DELETE included.
        QCOMPARE(rec->texts().size(), 4);
    }

    void lostConnectionRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("lost");
        // SQLSTATE class 08 marks a lost connection. With no state, the provider's message text
        // decides.
        QTest::newRow("sqlstate 08S01") << QStringLiteral("Communication link failure") << QStringLiteral("08S01") << true;
        QTest::newRow("sqlstate 08001") << QStringLiteral("Unable to connect") << QStringLiteral("08001") << true;
        QTest::newRow("provider text") << QStringLiteral("[DBNETLIB] Bağlantı kesildi") << QString() << true;
        QTest::newRow("syntax") << QStringLiteral("Incorrect syntax near 'FROM'") << QStringLiteral("42000") << false;
        // This row holds the provider row's word run on into a longer word with no blank, and it
        // must not count as lost.
        QTest::newRow("word without blank") << QStringLiteral("Bağlantısı olmayan kayıt") << QString() << false;
    }
    void lostConnectionRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, state);
        QFETCH(bool, lost);
        core::RecordingBackend *rec = nullptr;
        auto db = recordingServer(&rec);
        rec->fail(QStringLiteral("UPDATE T SET A=1"), message, state);
        // Opening first makes opens count from one before the failing statement.
        db->Open();
        try {
            db->ExecSQL(QStringLiteral("UPDATE T SET A=1"));
            QFAIL("no error");
        } catch (const core::DbError &e) {
            QCOMPARE(e.lostConnection(), lost);
        }
        // When the connection is lost it is closed now and SELECT 1 reopens it, giving two opens.
        // Otherwise it stays open with one open.
        QCOMPARE(db->Connected(), !lost); // a lost connection is closed; the next access opens it again
        db->ExecSQL(QStringLiteral("SELECT 1"));
        QCOMPARE(rec->opens, lost ? 2 : 1);
    }

    void refusedFreeTdsConnectionIsLost()
    {
        TMoravinDB db;
        // Port 1 on loopback is expected to refuse the connection, so Open fails without reaching
        // a server.
        db.setConnectionString(QStringLiteral(
            "Provider=SQLOLEDB;User ID=sa;Password=x;Persist Security Info=True;Initial Catalog=MYDB;Data Source=127.0.0.1,1"));
        QElapsedTimer t;
        t.start();
        try {
            db.Open();
            QFAIL("connected to a closed port");
        } catch (const core::DbError &e) {
            // A refused connect must count as a lost connection; the message and SQLSTATE are
            // shown if it does not.
            QVERIFY2(e.lostConnection(), qPrintable(e.message() + QStringLiteral(" / ") + e.sqlState()));
            // The error message must not carry the password from the mapped ODBC string.
            QVERIFY(!e.message().contains(QStringLiteral("PWD=x")));
        }
        QVERIFY(!db.Connected());
    }

    void closesWhenTheLastDatasetCloses()
    {
        Station st;
        auto db = st.fileDb();
        core::DataSet a, b;
        a.setConnection(db.get());
        b.setConnection(db.get());
        a.CommandText = b.CommandText = QStringLiteral("SELECT * FROM CONFIG");
        a.Open();
        b.Open();
        // With two datasets open on the connection, closing one leaves it open and closing the
        // last closes it, unless KeepConnection is set.
        a.Close();
        QVERIFY(db->Connected());
        b.Close();
        QVERIFY(!db->Connected());
        db->KeepConnection = true;
        a.Open();
        a.Close();
        QVERIFY(db->Connected());
    }

    void closingTheConnectionClosesItsDatasets()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        core::DataSet a;
        a.setConnection(db.get());
        a.CommandText = QStringLiteral("SELECT * FROM CONFIG");
        a.Open();
        // Closing the connection deactivates its datasets even while KeepConnection is set.
        db->Close();
        QVERIFY(!a.Active());
    }

    void transactionRollsBack()
    {
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        try {
            // The body inserts and then throws. Afterwards the count is 0 and no transaction
            // remains open, so the throw rolled the insert back.
            db->inTransaction([&] {
                db->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"), {QStringLiteral("USD"), QStringLiteral("DOLAR")});
                throw core::DbError(QStringLiteral("boom"));
            });
        } catch (const core::DbError &) {
        }
        QCOMPARE(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM DOVIZ")).toInt(), 0);
        QVERIFY(!db->InTransaction());
    }

    void twoConnectionsSeeEachOthersWrites()
    {
        Station st;
        auto a = st.fileDb();
        auto b = st.fileDb();
        a->ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"), {QStringLiteral("EUR"), QStringLiteral("AVRO")});
        // The row is stored as 'EUR' and looked up as 'eur', so KODU is expected to compare
        // without case on the file engine.
        QCOMPARE(scalar(*b, QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU=?"), {QStringLiteral("eur")}).toString(),
                 QStringLiteral("AVRO"));
    }

    // The file engine's orders: texts in Turkish order; a column that holds text in no table
    // keeps its own order, and the index that gives it (the log's newest rows by date).
    void ordersOfTheFileEngine_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("sortsAll");
        // Orders led by TARIH must use IX_LOG_TARIH with no temporary sort, while ordering by
        // [TABLE] sorts everything in a temporary B-tree.
        QTest::newRow("date and time") << "TARIH DESC" << false;
        QTest::newRow("date, then a text") << "TARIH DESC,SAAT DESC" << false;
        QTest::newRow("a text") << "[TABLE]" << true;
    }
    void ordersOfTheFileEngine()
    {
        QFETCH(QString, order);
        QFETCH(bool, sortsAll);
        Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        QStringList steps;
        // Each plan row's last column holds its step text, and the steps are joined into one
        // string to search.
        for (const core::Row &r : db->OpenQuery("EXPLAIN QUERY PLAN SELECT * FROM [LOG] ORDER BY " + order + " LIMIT 10").rows)
            steps << r.value(r.size() - 1).toString();
        const QString plan = steps.join("; ");
        QCOMPARE(plan.contains("USE TEMP B-TREE FOR ORDER BY"), sortsAll);
        QVERIFY2(sortsAll || plan.contains("IX_LOG_TARIH"), qPrintable(plan));
        // and the rows of a text order are in the alphabet
        for (const char *table : {"SIPARIS", "ÇEK", "CARI", "İADE", "ödeme"})
            db->ExecSQL("INSERT INTO [LOG] ([TABLE]) VALUES (?)", {QString::fromUtf8(table)});
        QStringList tables;
        for (const core::Row &r : db->OpenQuery("SELECT [TABLE] FROM [LOG] ORDER BY " + order).rows)
            tables << r.value(0).toString();
        // Row order is checked only for the text order.
        if (sortsAll)
            QCOMPARE(tables, (QStringList{"CARI", "ÇEK", "İADE", "ödeme", "SIPARIS"}));
    }
};

NUVREX_TEST(TestConnection)
#include "tst_connection.moc"
