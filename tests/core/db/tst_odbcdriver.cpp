// The server path's ODBC backend through a real driver manager (unixODBC) and a real driver
// (Debian's SQLite ODBC driver, registered by test.sh): bound values and column types, NULLs,
// errors with their SQLSTATE, transactions and the lost-connection rule. The server's exact texts
// are checked on the recording connection (tst_connection.cpp).
#include "coretest.h"
#include "testregistry.h"

#include "core/db/odbcbackend.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTest>

#include <sql.h>
#include <sqlite3.h>

using namespace coretest;

namespace {

// The ODBC backend aimed at an SQLite file through the SQLite ODBC driver instead of FreeTDS.
class SqliteOdbcBackend : public core::OdbcBackend
{
public:
    // Keeps the file path and session statements so that open() can build its own target later.
    SqliteOdbcBackend(const QString &file, const QStringList &session)
        : m_file(file)
        , m_session(session)
    {
    }
    // Ignores the target the connection supplies and builds one for the SQLite ODBC driver, so
    // everything after that runs through the unchanged OdbcBackend path. The engine stays
    // SqlServer so texts keep the server dialect. NoCreat=1 makes the driver refuse a file that
    // does not exist instead of creating an empty one, which is what the "missing database" row of
    // refusedConnections expects.
    void open(const core::ConnectTarget &) override
    {
        core::ConnectTarget t;
        t.engine = core::ConnectTarget::Engine::SqlServer;
        t.odbc = QStringLiteral("DRIVER={SQLite3};Database=%1;NoCreat=1").arg(m_file);
        t.sessionStatements = m_session;
        t.loginTimeout = 5;
        // The base class makes the real connection and runs the session statements, as
        // sessionStatementsRun shows.
        OdbcBackend::open(t);
    }

private:
    QString m_file;
    QStringList m_session;
};

// A server-dialect connection (texts sent as written) over the ODBC backend and an SQLite file.
struct OdbcStation {
    explicit OdbcStation(bool createFile = true, const QStringList &session = {})
        : file(folder.filePath(QStringLiteral("ODBC.DB")))
    {
        if (createFile) {
            sqlite3 *h = nullptr;
            sqlite3_open(file.toUtf8().constData(), &h);
            sqlite3_exec(h, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }
        db.setConnectionString(kServerString);
        auto b = std::make_unique<SqliteOdbcBackend>(file, session);
        // The raw pointer is taken before ownership moves into db. It stays valid only while db
        // lives, and the tests use it for connectionName().
        backend = b.get();
        db.setBackend(std::move(b));
    }
    // The driver manager's connection handle under Qt's connection.
    SQLHDBC connectionHandle() const
    {
        // The false argument looks up Qt's connection by the backend's name without opening it.
        // The driver's handle() QVariant carries the driver manager's SQLHDBC, which is read by
        // casting its data, so this works only while the link is up.
        const QVariant h = QSqlDatabase::database(backend->connectionName(), false).driver()->handle();
        return *static_cast<const SQLHDBC *>(h.constData());
    }

    // folder is declared before file so it is constructed first, because file's initializer calls
    // folder.filePath. In reverse order of destruction, db and its connection go away before the
    // folder is removed.
    testsupport::TestFolder folder;
    QString file;
    TMoravinDB db;
    SqliteOdbcBackend *backend = nullptr;
};

} // namespace

class TestOdbcDriver : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every case. It fails the whole run if Qt has no QODBC driver or the SQLite
    // ODBC driver cannot connect, and turns a DbError from Open() into a failure that carries the
    // backend's message.
    void initTestCase()
    {
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")), "Qt's ODBC driver is missing");
        OdbcStation st;
        try {
            st.db.Open();
        } catch (const core::DbError &e) {
            QFAIL(qPrintable(QStringLiteral("The SQLite ODBC driver does not answer (./test.sh registers it): ")
                             + e.message()));
        }
    }

    void bindsAndTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("read");
        const QDateTime moment(QDate(2026, 12, 31), QTime(18, 0, 1));
        // 3000 repeats of three non-ASCII characters give 9000 characters, enough to check that
        // long Unicode text comes back whole.
        const QString longText = QString(QStringLiteral("şığ")).repeated(3000);
        // The explicit length of 3 is needed because the literal starts with a zero byte and would
        // otherwise be read as empty.
        const QByteArray bytes("\x00\x01\xff", 3);
        auto row = [](const char *name, const char *declared, const QVariant &bound, core::FieldKind kind, int size,
                      const QVariant &read) {
            // The kind is stored as an int because the column was declared with addColumn<int>.
            QTest::newRow(name) << QString::fromLatin1(declared) << bound << int(kind) << size << read;
        };
        row("integer", "INTEGER", 42, core::FieldKind::Integer, 0, QVariant(qint64(42)));
        row("large integer", "BIGINT", qint64(5000000000), core::FieldKind::LargeInt, 0, QVariant(qint64(5000000000)));
        row("small integer", "SMALLINT", -7, core::FieldKind::SmallInt, 0, QVariant(qint64(-7)));
        // TINYINT is reported as SmallInt, and 200 must survive, so the value is not limited to a
        // signed byte.
        row("tiny integer", "TINYINT", 200, core::FieldKind::SmallInt, 0, QVariant(qint64(200)));
        row("flag", "BIT", true, core::FieldKind::Boolean, 0, QVariant(true));
        row("float", "FLOAT", 1.25, core::FieldKind::Float, 0, QVariant(1.25));
        row("text with apostrophe", "VARCHAR(20)", QStringLiteral("O'Neil'); DROP TABLE T"), core::FieldKind::String, 20,
            QVariant(QStringLiteral("O'Neil'); DROP TABLE T")));
        row("long text", "TEXT", longText, core::FieldKind::Memo, 0, QVariant(longText));
        row("date and time", "DATETIME", moment, core::FieldKind::DateTime, 0, QVariant(moment));
        // A DATE reads back as a QDateTime at midnight.
        row("date", "DATE", moment.date(), core::FieldKind::Date, 0, QVariant(QDateTime(moment.date(), QTime(0, 0))));
        // A TIME reads back on day serial zero (30 Dec 1899), the same base the SQL functions
        // count from.
        row("time", "TIME", QTime(10, 30, 5), core::FieldKind::Time, 0,
            QVariant(QDateTime(QDate(1899, 12, 30), QTime(10, 30, 5))));
        row("bytes", "BLOB", bytes, core::FieldKind::Blob, 0, QVariant(bytes));
    }
    // A value bound and read back, and a NULL of the same type, keep their kind and value.
    void bindsAndTypes()
    {
        QFETCH(QString, declared);
        QFETCH(QVariant, bound);
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(QVariant, read);
        OdbcStation st;
        st.db.ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, V ") + declared + QLatin1Char(')'));
        QCOMPARE(st.db.ExecSQL(QStringLiteral("INSERT INTO T (V) VALUES (?)"), {bound}), 1);
        // A null QVariant of the bound value's meta type gives the driver the type with no value.
        // Row 1 must then read back as null.
        st.db.ExecSQL(QStringLiteral("INSERT INTO T (V) VALUES (?)"), {QVariant(bound.metaType())});
        const core::ResultSet rs = st.db.OpenQuery(QStringLiteral("SELECT V FROM T ORDER BY ID"));
        QCOMPARE(rs.columns.size(), 1);
        QCOMPARE(int(rs.columns[0].kind), kind);
        // Only the VARCHAR(20) row reports a size (20); every other kind reports 0.
        QCOMPARE(rs.columns[0].size, size);
        QCOMPARE(rs.rows.size(), 2);
        // The meta type is compared first, so an int 42 against a qint64 42 fails even though the
        // two values compare equal.
        QCOMPARE(rs.rows[0][0].metaType(), read.metaType());
        QCOMPARE(rs.rows[0][0], read);
        QVERIFY(rs.rows[1][0].isNull());
    }

    void keysRowsAndBindOrder()
    {
        OdbcStation st;
        st.db.ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, A VARCHAR(10), N INTEGER)"));
        for (int n = 1; n <= 3; ++n)
            st.db.ExecSQL(QStringLiteral("INSERT INTO T (A, N) VALUES (?, ?)"), {QStringLiteral("x"), n});
        // Only ID is reported as a key; the AUTOINCREMENT primary key is the single entry.
        QCOMPARE(st.db.KeyColumns(QStringLiteral("T")), QStringList{QStringLiteral("ID")});
        // Positional binds must land in order. Rows N=1..3 all have A='x', so N > 1 keeps 2 and 3,
        // giving 2 rows. With the binds swapped, A would be compared to 1 and no row would match.
        const core::ResultSet rs = st.db.OpenQuery(QStringLiteral("SELECT ID, A FROM T WHERE A = ? AND N > ?"),
                                                   {QStringLiteral("x"), 1});
        QCOMPARE(rs.rows.size(), 2);
        // The AUTOINCREMENT column is both flagged autoInc and given the AutoInc kind.
        QVERIFY(rs.columns[0].autoInc);
        QCOMPARE(rs.columns[0].kind, core::FieldKind::AutoInc);
        // N >= 2 matches rows 2 and 3, so ExecSQL returns an affected count of 2.
        QCOMPARE(st.db.ExecSQL(QStringLiteral("UPDATE T SET A = ? WHERE N >= ?"), {QStringLiteral("y"), 2}), 2);
        QCOMPARE(scalar(st.db, QStringLiteral("SELECT COUNT(*) FROM T WHERE A = ?"), {QStringLiteral("y")}).toInt(), 2);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::newRow("syntax") << "SELEC 1" << "syntax error";
        QTest::newRow("missing table") << "SELECT * FROM YOK" << "no such table: YOK";
        QTest::newRow("duplicate key") << "INSERT INTO T (ID) VALUES (1)" << "UNIQUE constraint failed";
        QTest::newRow("bound statement") << "INSERT INTO YOK (A) VALUES (?)" << "no such table: YOK";
    }
    // An ordinary error says the driver's words with its SQLSTATE and keeps the connection.
    void errors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        OdbcStation st;
        st.db.ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT)"));
        st.db.ExecSQL(QStringLiteral("INSERT INTO T (ID, A) VALUES (1, 'a')"));
        // Only the "bound statement" row contains '?', and it gets one value, 1. Every other row
        // runs with no binds.
        const QVariantList binds = sql.contains(QLatin1Char('?')) ? QVariantList{1} : QVariantList{};
        try {
            st.db.ExecSQL(sql, binds);
            QFAIL("no error");
        } catch (const core::DbError &e) {
            QVERIFY2(e.message().contains(text), qPrintable(e.message()));
            // An SQLSTATE has five characters. Class 08 is the connection-exception class, so an
            // ordinary error must stay outside it and must not be flagged as a lost connection.
            QCOMPARE(e.sqlState().size(), 5);
            QVERIFY2(!e.sqlState().startsWith(QLatin1String("08")), qPrintable(e.sqlState()));
            QVERIFY(!e.lostConnection());
        }
        // After the error the same connection stays open and still reads the seeded row.
        QVERIFY(st.db.Connected());
        QCOMPARE(scalar(st.db, QStringLiteral("SELECT A FROM T")).toString(), QStringLiteral("a"));
    }

    // The link drops under an open connection (the driver manager's connection is closed behind
    // Qt): the driver manager answers 08003, the connection closes, and the next statement
    // connects again and runs.
    void lostLinkClosesAndReconnects()
    {
        OdbcStation st;
        int connects = 0;
        // The counter goes to 1 when the first ExecSQL connects and to 2 when the statement after
        // the loss reconnects, which the final check expects.
        st.db.AfterConnect = [&](TMoravinDB &) { ++connects; };
        st.db.ExecSQL(QStringLiteral("CREATE TABLE T (A TEXT)"));
        st.db.ExecSQL(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("kept")});
        // The driver manager's handle is disconnected directly, so Qt still believes the
        // connection is open when the next statement runs.
        QCOMPARE(SQLDisconnect(st.connectionHandle()), SQLRETURN(SQL_SUCCESS));
        try {
            st.db.OpenQuery(QStringLiteral("SELECT A FROM T WHERE A = ?"), {QStringLiteral("kept")});
            QFAIL("ran on a closed link");
        } catch (const core::DbError &e) {
            QCOMPARE(e.sqlState(), QStringLiteral("08003"));
            QVERIFY2(e.message().contains(QStringLiteral("Connection not open")), qPrintable(e.message()));
            QVERIFY(e.lostConnection());
        }
        // A lost connection is closed by the backend. The following scalar reconnects and reads
        // the row, which the file kept.
        QVERIFY(!st.db.Connected());
        QCOMPARE(scalar(st.db, QStringLiteral("SELECT A FROM T")).toString(), QStringLiteral("kept"));
        QCOMPARE(connects, 2);
    }

    void refusedConnections_data()
    {
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<QStringList>("session");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing database") << false << QStringList() << "connect failed";
        // SET DATEFORMAT is not SQLite syntax, so the session statement fails while the connection
        // is being set up.
        QTest::newRow("session statement refused") << true << QStringList{QStringLiteral("SET DATEFORMAT mdy")}
                                                   << "syntax error";
    }
    // A connection that cannot be made, or whose session set-up fails, is refused as lost and
    // left closed.
    void refusedConnections()
    {
        QFETCH(bool, createFile);
        QFETCH(QStringList, session);
        QFETCH(QString, text);
        OdbcStation st(createFile, session);
        try {
            st.db.Open();
            QFAIL("connected");
        } catch (const core::DbError &e) {
            QVERIFY2(e.message().contains(text), qPrintable(e.message()));
            QVERIFY(e.lostConnection());
        }
        QVERIFY(!st.db.Connected());
        // Qt's named connection is removed, not merely closed, so a later connect starts from
        // nothing.
        QVERIFY(!QSqlDatabase::contains(st.backend->connectionName()));
    }

    void sessionStatementsRun()
    {
        // The file is created with user_version 1. Reading 7 proves that the session statement ran
        // on connect.
        OdbcStation st(true, {QStringLiteral("PRAGMA user_version = 7")});
        QCOMPARE(scalar(st.db, QStringLiteral("PRAGMA user_version")).toInt(), 7);
    }

    void transactions()
    {
        OdbcStation st;
        st.db.ExecSQL(QStringLiteral("CREATE TABLE T (A TEXT)"));
        try {
            // The first block inserts and then throws. inTransaction must undo the insert and
            // rethrow, and the empty catch swallows the error. The second block commits, so only
            // "kept" remains.
            st.db.inTransaction([&] {
                st.db.ExecSQL(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("gone")});
                throw core::DbError(QStringLiteral("boom"));
            });
        } catch (const core::DbError &) {
        }
        st.db.inTransaction([&] { st.db.ExecSQL(QStringLiteral("INSERT INTO T (A) VALUES (?)"), {QStringLiteral("kept")}); });
        const core::ResultSet rs = st.db.OpenQuery(QStringLiteral("SELECT A FROM T"));
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows[0][0].toString(), QStringLiteral("kept"));
    }
};

NUVREX_TEST(TestOdbcDriver)
#include "tst_odbcdriver.moc"
