#pragma once
// Fixture of the main-road benchmarks: a program folder whose file database holds a restaurant of
// 2,000 products, 40 tables and 10 open bills, the statement tracer that counts what an action
// sends to SQLite, and a bare SQLite connection to the same file that issues by hand the
// statements an action cannot do without (its storage limit).
#include "testfolder.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>

namespace mainroad {

constexpr int kProducts = 2000;
constexpr int kGroups = 20;
constexpr int kTables = 40;
constexpr int kOpenBills = 10;
inline const QString kHall = QStringLiteral("01");
inline const QString kWaiter = QStringLiteral("1");
// The bill the bare statements write to: in no hall, so the program never reads it.
constexpr int kBareBill = 9000;
// The customer whose account takes the payments.
inline const QString kCustomer = QStringLiteral("C1");
// Product of line i (0-based) of bill `bill` as seeded.
inline int seededProduct(int bill, int i)
{
    return (bill * 37 + i * 11) % kProducts;
}

// Product code of number i (0 .. kProducts-1) and its preparation place (1 kitchen, 2 cold
// kitchen, 3 bar); places 1 and 2 are food, 3 drinks.
QString productCode(int i);
int productPlace(int i);
double productPrice(int i);

// A seeded program folder: Database.ini, DB/MORAVIN.MDB, the shipped templates, and raw printing
// to MUTFAK, SOGUK, BAR (places 1 to 3) and KASA (bills) of hall 01. The open bills stand on
// tables 01 to 10 with linesPerBill sent lines each; the bare bill kBareBill has as many.
class Seed
{
public:
    explicit Seed(int linesPerBill);
    QString folder() const { return m_folder.path(); }
    QString dbPath() const { return m_dbPath; }
    int linesPerBill() const { return m_lines; }
    // The folder of `lines` lines per bill, made once per process.
    static Seed &get(int lines);
    // Points NUVREX_HOME at this folder again (another seed may have moved it).
    void activate() const;

private:
    testsupport::TestFolder m_folder;
    QString m_dbPath;
    int m_lines;
};

// Counts of the statements SQLite ran since the last reset: every statement, and the durable
// commits among them (a write outside a transaction, or a COMMIT).
struct StatementCount {
    qint64 statements = 0;
    qint64 commits = 0;
    qint64 connects = 0;
    StatementCount &operator+=(const StatementCount &o)
    {
        statements += o.statements;
        commits += o.commits;
        connects += o.connects;
        return *this;
    }
    StatementCount &operator-=(const StatementCount &o)
    {
        statements -= o.statements;
        commits -= o.commits;
        connects -= o.connects;
        return *this;
    }
};
StatementCount &statementCount();
void resetStatementCount();
// Installs the tracer for every connection opened from now on (once per process).
void installTracer();
// With the environment variable NUVREX_BENCH_SQL set to n (1 when empty), the statements of the
// n-th timed touch of each benchmark are printed to stderr: 1 shows the first touch (settings
// written back on first use), a larger n the steady state. touch is the touch about to run, 0 the
// first; -1 stops printing.
void traceTouch(int touch);

// A bare connection: WAL and synchronous=FULL like the program's, statements prepared once and
// reused, every column of every row read.
class Bare
{
public:
    explicit Bare(const QString &path);
    ~Bare();
    Bare(const Bare &) = delete;
    Bare &operator=(const Bare &) = delete;

    // Runs a statement and reads all its rows; returns the number of rows.
    int run(const char *sql, const QVariantList &binds = {});
    void begin() { run("BEGIN"); }
    void commit() { run("COMMIT"); }
    sqlite3 *handle() const { return m_db; }
    // Open and close the file as the program's connection does (pragmas included).
    static void openClose(const QString &path);

private:
    sqlite3_stmt *prepare(const char *sql);
    sqlite3 *m_db = nullptr;
    QHash<const char *, sqlite3_stmt *> m_statements;
};

} // namespace mainroad
