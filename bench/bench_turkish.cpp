// Turkish order and matching on the file engine beside SQLite's own NOCASE: 100,000 names with
// every Turkish letter in both cases, sorted and filtered. Each pair runs the same statement on
// the same file: /NoCase on a bare handle as the file dialect wrote it (SQLite's NOCASE and
// LIKE), /Turkish on a handle with the file engine's functions, as the translation sends it.
#include "core/db/sqlitefunctions.h"
#include "core/sql/sqltranslate.h"
#include "testfolder.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace {

constexpr int kNames = 100000;

// Names made of Turkish syllables, written as people write them: capitalised, in capitals, in
// small letters.
QString makeName(quint32 &seed)
{
    static const QStringList consonants = QString::fromUtf8("b c ç d f g ğ h j k l m n p r s ş t v y z").split(' ');
    static const QStringList vowels = QString::fromUtf8("a e ı i o ö u ü").split(' ');
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
    QStringList words;
    for (int w = 0; w < 2; ++w) {
        QString word;
        const int syllables = 2 + next(2);
        for (int s = 0; s < syllables; ++s)
            word += consonants.at(next(consonants.size())) + vowels.at(next(vowels.size()));
        switch (next(5)) {
        case 0: word = word.toUpper(); break;
        case 1: break;
        default: word[0] = word.at(0).toUpper();
        }
        words << word;
    }
    return words.join(QLatin1Char(' '));
}

struct Names {
    Names()
    {
        const QByteArray path = folder.filePath(QStringLiteral("names.db")).toUtf8();
        sqlite3_open(path.constData(), &plain);
        sqlite3_exec(plain, "PRAGMA journal_mode=WAL; BEGIN;"
                            "CREATE TABLE NAMES (ID INTEGER PRIMARY KEY, ADI TEXT COLLATE NOCASE);"
                            "CREATE TABLE LISTE (ID INTEGER PRIMARY KEY, ADI TEXT COLLATE NOCASE);"
                            "CREATE INDEX IX_LISTE_ADI ON LISTE (ADI);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt *a = nullptr, *b = nullptr;
        sqlite3_prepare_v2(plain, "INSERT INTO NAMES (ADI) VALUES (?)", -1, &a, nullptr);
        sqlite3_prepare_v2(plain, "INSERT INTO LISTE (ADI) VALUES (?)", -1, &b, nullptr);
        quint32 seed = 52;
        for (int i = 0; i < kNames; ++i) {
            const QByteArray name = makeName(seed).toUtf8();
            for (sqlite3_stmt *st : {a, b}) {
                sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(a);
        sqlite3_finalize(b);
        sqlite3_exec(plain, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
        sqlite3_open(path.constData(), &turkish);
        core::registerFileEngineFunctions(turkish);
    }
    testsupport::TestFolder folder;
    sqlite3 *plain = nullptr;
    sqlite3 *turkish = nullptr;
};

Names &names()
{
    static Names n;
    return n;
}

// Runs the statement to its end each iteration, reading every text; rows = rows of one run.
void run(benchmark::State &state, const char *sql, bool turkish)
{
    Names &n = names();
    sqlite3 *db = turkish ? n.turkish : n.plain;
    const QByteArray text = turkish ? core::translateFileSql(QString::fromUtf8(sql)).sql.toUtf8() : QByteArray(sql);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            ++rows;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.counters["rows"] = double(rows);
}

// Every name in order (no index on the column: a sort).
const char *const kSortAll = "SELECT ADI FROM NAMES ORDER BY ADI";
// A part typed anywhere in the name, over every row.
const char *const kFilterInside = "SELECT ADI FROM NAMES WHERE ADI LIKE '%er%'";
// A typed part, its rows in order.
const char *const kFilterInsideSorted = "SELECT ADI FROM NAMES WHERE ADI LIKE '%er%' ORDER BY ADI";
// The list's typed prefix on an indexed column, in order.
const char *const kPrefixAscii = "SELECT ADI FROM LISTE WHERE ADI LIKE 'me%' ORDER BY ADI";
const char *const kPrefixTurkish = "SELECT ADI FROM LISTE WHERE ADI LIKE 'şe%' ORDER BY ADI";
// The list's first page ordered by name on an indexed column.
const char *const kFirstPage = "SELECT ADI FROM LISTE ORDER BY ADI LIMIT 1000";

void BM_Turkish(benchmark::State &state, const char *sql, bool turkish)
{
    run(state, sql, turkish);
}

} // namespace

BENCHMARK_CAPTURE(BM_Turkish, SortAll / NoCase, kSortAll, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, SortAll / Turkish, kSortAll, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, FilterInside / NoCase, kFilterInside, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, FilterInside / Turkish, kFilterInside, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, FilterInsideSorted / NoCase, kFilterInsideSorted, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, FilterInsideSorted / Turkish, kFilterInsideSorted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, PrefixAscii / NoCase, kPrefixAscii, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Turkish, PrefixAscii / Turkish, kPrefixAscii, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Turkish, PrefixTurkishLetter / NoCase, kPrefixTurkish, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Turkish, PrefixTurkishLetter / Turkish, kPrefixTurkish, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Turkish, FirstPage / NoCase, kFirstPage, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turkish, FirstPage / Turkish, kFirstPage, true)->Unit(benchmark::kMillisecond);
