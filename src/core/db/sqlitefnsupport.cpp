#include "core/db/sqlitefnsupport.h"

#include <sqlite3.h>

#include <cmath>

namespace core::fnsupport {

QString textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

QString shown(sqlite3_value *v)
{
    return QLatin1Char('\'') + textArg(v) + QLatin1Char('\'');
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

std::optional<double> numberArg(sqlite3_value *v)
{
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default:
        return std::nullopt;
    }
}

std::optional<qint64> integerArg(sqlite3_value *v)
{
    const auto d = numberArg(v);
    if (!d)
        return std::nullopt;
    return qint64(std::floor(*d));
}

} // namespace core::fnsupport
