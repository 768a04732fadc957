/*
 * Sets up the main-road fixture. A seeded SQLite file is made once per line count, a statement
 * tracer is hooked into every later connection, and a bare connection runs statements by hand.
 * Seed writes Database.ini and the templates, then fills the tables through a raw sqlite3 handle
 * in one transaction. Seed::get keeps one folder per line count and points NUVREX_HOME at it on
 * each call. installTracer must run before the connections to be counted are opened, because it
 * registers an auto-extension; traceStatement then adds to the shared g_count, which
 * resetStatementCount zeroes between measurements.
 */
#include "mainroad.h"

#include "core/fsdm/programfiles.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <map>

namespace mainroad {

QString productCode(int i)
{
    // Zero-padded to four digits: 7 gives P0007 and 1999 gives P1999.
    return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
}

int productPlace(int i)
{
    // Cycles 1, 2, 3: product 0 goes to place 1, product 1 to place 2 and product 2 to place 3, a
    // drink.
    return i % 3 + 1;
}

double productPrice(int i)
{
    // Repeats every 97 products: product 0 costs 10.0, product 96 costs 250.0 and product 97 costs
    // 10.0 again.
    return 10.0 + (i % 97) * 2.5;
}

namespace {

void check(int rc, sqlite3 *db, const char *what)
{
    // SQLITE_DONE and SQLITE_ROW are step results, so a step's code can be checked here as well as
    // an open's or a prepare's. Any other code ends the process with SQLite's message.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("%s: %s", what, sqlite3_errmsg(db));
}

void bindAll(sqlite3_stmt *st, const QVariantList &binds)
{
    // Placeholders are numbered from 1, hence i + 1.
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        // Everything that is neither an int nor a double, booleans included, is bound as its
        // string in UTF-8. SQLITE_TRANSIENT makes SQLite copy the text, because s is gone when the
        // block ends.
        default: {
            const QByteArray s = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
        }
    }
}

// Day serial (days since 1899-12-30) of today.
double today()
{
    // On 1900-01-01 this gives 2.
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void seedDatabase(sqlite3 *db, int lines)
{
    auto exec = [db](const char *sql) {
        char *err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
            qFatal("seed: %s", err);
    };
    auto stmt = [db](const char *sql) {
        sqlite3_stmt *st = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
        return st;
    };
    // Each row resets the statement before binding, so one prepared statement serves every row; a
    // failing step ends the process.
    auto step = [db](sqlite3_stmt *st, const QVariantList &binds) {
        sqlite3_reset(st);
        bindAll(st, binds);
        check(sqlite3_step(st), db, "seed");
    };
    // One transaction around the whole seed, so the thousands of inserts are written once at
    // COMMIT.
    exec("BEGIN");
    exec("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','SALON',1)");
    exec("INSERT INTO GARSON (GKODU,GADI,GSIFRE) VALUES ('1','AHMET','')");
    exec("INSERT INTO MUSTERI (KODU,UNVAN,KARTNO) VALUES ('C1','CARİ MÜŞTERİ','1001')");
    exec("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('YIY','YİYECEK'),('ICE','İÇECEK')");
    sqlite3_stmt *group = stmt("INSERT INTO URUNGRUP (KODU,ADI) VALUES (?,?)");
    for (int g = 0; g < kGroups; ++g)
        step(group, {QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("GRUP %1").arg(g)});
    sqlite3_stmt *product = stmt("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP,HYERI,TURU,DOVIZ,GGRUP) "
                                 "VALUES (?,?,?,?,?,?,'TL',?)");
    for (int i = 0; i < kProducts; ++i) {
        // Place-3 products are drinks and get type 2 with income group ICE; the rest get type 1
        // with YIY.
        const bool drink = productPlace(i) == 3;
        step(product, {productCode(i), QStringLiteral("ÜRÜN %1").arg(i), productPrice(i),
                       QStringLiteral("G%1").arg(i % kGroups, 2, 10, QLatin1Char('0')), productPlace(i),
                       drink ? QStringLiteral("2") : QStringLiteral("1"), drink ? QStringLiteral("ICE") : QStringLiteral("YIY")});
    }
    sqlite3_stmt *table = stmt("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01',?,4,?)");
    // Tables 01 to 40; the first kOpenBills get status 1, to match the open bills added below.
    for (int t = 1; t <= kTables; ++t)
        step(table, {QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')), t <= kOpenBills ? 1 : 0});
    sqlite3_stmt *bill = stmt("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,GARSONKODU,YETKILIKODU,TUR,"
                              "MUSTERIKODU,MODANO,KISI,STOPLAM,TOPLAM,FISLI) "
                              "VALUES (?,?,?,?,0.5,'1','1','SATIS','T9999','T9999',2,?,?,1)");
    sqlite3_stmt *line = stmt("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,TUTAR,H,SIP,YAZ,GARSONKODU) "
                              "VALUES (?,?,1,?,?,0,1,0,'1')");
    // The lines go in first so that the bill's totals can be their sum. For bill 1 with two lines,
    // the products are 37 and 48, priced 102.5 and 130.0, which gives a total of 232.5.
    auto addBill = [&](int number, const QString &hall, const QString &tableNo) {
        double sum = 0;
        for (int i = 0; i < lines; ++i) {
            const int p = seededProduct(number, i);
            sum += productPrice(p);
            step(line, {number, productCode(p), productPrice(p), productPrice(p)});
        }
        // STOPLAM and TOPLAM both get the sum of the line prices.
        step(bill, {number, hall, tableNo, today(), sum, sum});
    };
    for (int b = 1; b <= kOpenBills; ++b)
        addBill(b, kHall, QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
    // The bare bill gets the same number of lines, but in hall 99 at table 99.
    addBill(kBareBill, QStringLiteral("99"), QStringLiteral("99"));
    for (sqlite3_stmt *st : {group, product, table, bill, line})
        sqlite3_finalize(st);
    // The ADISYON counter starts at 100, above the numbers 1 to kOpenBills of the seeded open
    // bills.
    exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('ADISYON',100)");
    // The business date goes into the SQL text as today's day serial.
    const QByteArray date = "INSERT INTO PTARIH (TARIH) VALUES (" + QByteArray::number(today()) + ")";
    exec(date.constData());
    // Raw tickets and bills, no message to the waiter after each ticket.
    exec("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES "
         "('NUVREX','Siparis','Siparis Cıktıları Verilsin','1'),"
         "('NUVREX','Sipariş','Gönderince Garsona Mesaj Ver','0'),"
         "('NUVREX','Yazici','Siparis ve Adisyon Direk Dos Ciktisi Ver','1'),"
         "('NUVREX','Yazici Ayarlari','01 Nolu Departman 1.GrupYazicisi','MUTFAK'),"
         "('NUVREX','Yazici Ayarlari','01 Nolu Departman 2.GrupYazicisi','SOGUK'),"
         "('NUVREX','Yazici Ayarlari','01 Nolu Departman 3.GrupYazicisi','BAR'),"
         "('NUVREX','Yazici Ayarlari','01 Nolu Departman Adisyon Yazıcısı','KASA')");
    exec("COMMIT");
}

// Shared by the tracer callbacks and statementCount(); resetStatementCount zeroes it.
StatementCount g_count;
// Set by traceTouch; while it is true, each traced statement is echoed to stderr.
bool g_print = false;

// Rows changed on each connection when its open transaction began: a COMMIT is durable only when
// the transaction wrote something (an empty one writes nothing to the WAL).
std::map<sqlite3 *, int> g_changesAtBegin;

// Runs as each statement starts. A BEGIN records the connection's total change count. A COMMIT or
// END counts as durable only if that count has moved since. Any other statement is durable when it
// writes while no transaction is open. For example, BEGIN at 120 changes, then two INSERTs, then
// COMMIT at 122 counts one commit and not three.
int traceStatement(unsigned kind, void *, void *p, void *)
{
    if (kind != SQLITE_TRACE_STMT)
        return 0;
    auto *st = static_cast<sqlite3_stmt *>(p);
    sqlite3 *db = sqlite3_db_handle(st);
    const char *sql = sqlite3_sql(st);
    ++g_count.statements;
    bool durable = false;
    // Matched as a prefix without regard to case, so BEGIN TRANSACTION and END TRANSACTION count
    // too.
    if (sql && strncasecmp(sql, "BEGIN", 5) == 0) {
        g_changesAtBegin[db] = sqlite3_total_changes(db);
    } else if (sql && (strncasecmp(sql, "COMMIT", 6) == 0 || strncasecmp(sql, "END", 3) == 0)) {
        durable = sqlite3_total_changes(db) != g_changesAtBegin[db];
    } else {
        durable = !sqlite3_stmt_readonly(st) && sqlite3_get_autocommit(db);
    }
    if (durable)
        ++g_count.commits;
    if (g_print) {
        // The SQL with its bound values written in; SQLite allocates it, and sqlite3_free releases
        // it.
        char *expanded = sqlite3_expanded_sql(st);
        std::fprintf(stderr, "    sql> %s%s\n", expanded ? expanded : "?", durable ? "   [commit]" : "");
        sqlite3_free(expanded);
    }
    return 0;
}

// SQLite calls this for each connection opened after installTracer. It counts the connection and
// hooks traceStatement onto it.
int traceEntry(sqlite3 *db, const char **, const struct sqlite3_api_routines *)
{
    ++g_count.connects;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

Seed::Seed(int linesPerBill)
    : m_lines(linesPerBill)
{
    // The file is made first because the seeding connection opens it without SQLITE_OPEN_CREATE.
    // InstallDefaultFiles then copies the shipped templates from the source resources into the
    // folder.
    m_dbPath = m_folder.makeDatabase(QStringLiteral("MORAVIN.MDB"));
    m_folder.writeFile(QStringLiteral("Database.ini"),
                       "[Database]\r\nSQL Server 2000=0\r\n[Hotel]\r\nVeri Tabanı Dosyası=DB\\MORAVIN.MDB\r\n");
    core::InstallDefaultFiles(testsupport::sourcePath(QStringLiteral("resources")), m_folder.path());
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(m_dbPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db, "open");
    seedDatabase(db, linesPerBill);
    sqlite3_close(db);
}

Seed &Seed::get(int lines)
{
    // One seed per line count for the whole process; operator[] makes an empty slot on first use,
    // which the next line fills.
    static std::map<int, std::unique_ptr<Seed>> seeds;
    auto &s = seeds[lines];
    if (!s)
        s = std::make_unique<Seed>(lines);
    // Done on every call, not only on creation, because another seed may have moved NUVREX_HOME.
    s->activate();
    return *s;
}

void Seed::activate() const
{
    qputenv("NUVREX_HOME", QFile::encodeName(m_folder.path()));
}

StatementCount &statementCount()
{
    return g_count;
}

void resetStatementCount()
{
    g_count = StatementCount();
}

void installTracer()
{
    // Later calls return at once, so the entry is registered only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // sqlite3_auto_extension takes a generic function pointer; SQLite calls the entry with
    // traceEntry's own signature.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceEntry));
}

void traceTouch(int touch)
{
    // Unset means printing is off.
    if (!qEnvironmentVariableIsSet("NUVREX_BENCH_SQL")) {
        g_print = false;
        return;
    }
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("NUVREX_BENCH_SQL", &ok);
    // With n > 0, printing happens on touch n - 1. An empty, zero, negative or non-numeric value
    // prints touch 0. touch -1 never matches. For example, NUVREX_BENCH_SQL=3 prints only while
    // touch is 2.
    g_print = touch >= 0 && touch == (ok && wanted > 0 ? wanted - 1 : 0);
}

Bare::Bare(const QString &path)
{
    // Waits up to 5 s on a lock held by the program's connection instead of failing at once with
    // SQLITE_BUSY.
    check(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), m_db, "open");
    sqlite3_busy_timeout(m_db, 5000);
    run("PRAGMA journal_mode=WAL");
    run("PRAGMA synchronous=FULL");
}

Bare::~Bare()
{
    // Statements are finalized before the connection closes.
    for (sqlite3_stmt *st : std::as_const(m_statements))
        sqlite3_finalize(st);
    sqlite3_close_v2(m_db);
}

sqlite3_stmt *Bare::prepare(const char *sql)
{
    // Keyed by the address of the SQL text, not its contents. The same literal passed again finds
    // its statement; equal text at another address is prepared again. The reference lets the
    // lookup's new slot be filled in place.
    sqlite3_stmt *&st = m_statements[sql];
    if (!st)
        check(sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr), m_db, sql);
    return st;
}

int Bare::run(const char *sql, const QVariantList &binds)
{
    sqlite3_stmt *st = prepare(sql);
    // Reset and cleared so nothing carries over from the last run; placeholders missing from binds
    // are NULL.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    bindAll(st, binds);
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            // Each column is fetched, text as text and the rest as a double, so that reading a row
            // costs work as well as stepping.
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                (void)sqlite3_column_text(st, c);
            else
                (void)sqlite3_column_double(st, c);
        }
    }
    // After the last row, rc is SQLITE_DONE; any other code ends the process.
    check(rc, m_db, sql);
    // Reset again, so the statement holds no read on the file between calls.
    sqlite3_reset(st);
    return rows;
}

void Bare::openClose(const QString &path)
{
    Bare bare(path);
}

} // namespace mainroad
