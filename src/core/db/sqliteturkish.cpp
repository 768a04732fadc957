// Turkish text on the file engine's handle: the collations that the translation puts on orders
// (TURKCE, the alphabet) and on equalities (TURKCE_ARA, the four i's as one), LIKE in SQLite's
// place (blind to case as TURKCE_ARA), and the upper and lower case of the dialect. Nothing here is ever named by the schema, so the file stays
// open to tools that know none of it.
#include "core/db/sqlitefnsupport.h"
#include "platform/text/formats.h"
#include "platform/text/turkishorder.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace core::fnsupport {

namespace {

int compareTurkish(void *, int aLen, const void *a, int bLen, const void *b)
{
    return nvx::turkishCompareUtf8(static_cast<const char *>(a), aLen, static_cast<const char *>(b), bLen);
}

int matchTurkish(void *, int aLen, const void *a, int bLen, const void *b)
{
    return nvx::turkishMatchCompareUtf8(static_cast<const char *>(a), aLen, static_cast<const char *>(b), bLen);
}

// A pattern read once per statement while it stays the same (SQLite keeps it with the argument).
struct CompiledPattern {
    QByteArray source;
    char32_t escape = 0;
    nvx::TurkishPattern pattern;
};

void dropPattern(void *p)
{
    delete static_cast<CompiledPattern *>(p);
}

} // namespace

// like(pattern, text[, escape]), which SQLite calls for "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc > 2) {
        const QString e = textArg(argv[2]);
        if (e.toUcs4().size() != 1)
            return resultError(ctx, QStringLiteral("ESCAPE expression must be a single character"));
        escape = e.toUcs4().at(0);
    }
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int pLen = sqlite3_value_bytes(argv[0]);
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int tLen = sqlite3_value_bytes(argv[1]);
    const auto *kept = static_cast<const CompiledPattern *>(sqlite3_get_auxdata(ctx, 0));
    if (kept && kept->escape == escape && kept->source.size() == pLen
        && std::memcmp(kept->source.constData(), p, size_t(pLen)) == 0)
        return sqlite3_result_int(ctx, kept->pattern.matchesUtf8(t, tLen) ? 1 : 0);
    auto made = std::make_unique<CompiledPattern>(
        CompiledPattern{QByteArray(p, pLen), escape, nvx::TurkishPattern(QString::fromUtf8(p, pLen), escape)});
    sqlite3_result_int(ctx, made->pattern.matchesUtf8(t, tLen) ? 1 : 0);
    // Handed over last: SQLite may let go of it at once.
    sqlite3_set_auxdata(ctx, 0, made.release(), dropPattern);
}

void upperTurkish(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, nvx::turkishUpper(textArg(argv[0])));
}

void lowerTurkish(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, nvx::turkishLower(textArg(argv[0])));
}

bool registerTurkishCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, "TURKCE", SQLITE_UTF8, nullptr, compareTurkish, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, "TURKCE_ARA", SQLITE_UTF8, nullptr, matchTurkish, nullptr) == SQLITE_OK;
}

} // namespace core::fnsupport
