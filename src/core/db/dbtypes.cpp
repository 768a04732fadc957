/*
 * Groups field kinds into integer, numeric, date and text kinds, gives each kind its name, and
 * builds database errors. errorText gives the text shown for any exception, preferring the own
 * message of a DbError or a Refusal over what().
 */
#include "core/db/dbtypes.h"

#include "platform/dialogs.h"

namespace core {

bool isIntegerKind(FieldKind k)
{
    switch (k) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return true;
    default:
        return false;
    }
}

bool isNumericKind(FieldKind k)
{
    // This is the integer kinds plus the three fractional kinds; Boolean is left out.
    return isIntegerKind(k) || k == FieldKind::Float || k == FieldKind::Currency || k == FieldKind::BCD;
}

bool isDateKind(FieldKind k)
{
    return k == FieldKind::Date || k == FieldKind::Time || k == FieldKind::DateTime;
}

bool isTextKind(FieldKind k)
{
    return k == FieldKind::String || k == FieldKind::WideString || k == FieldKind::Memo;
}

QString fieldKindName(FieldKind k)
{
    switch (k) {
    case FieldKind::Unknown: return QStringLiteral("Unknown");
    case FieldKind::String: return QStringLiteral("String");
    case FieldKind::WideString: return QStringLiteral("WideString");
    case FieldKind::Memo: return QStringLiteral("Memo");
    case FieldKind::Blob: return QStringLiteral("Blob");
    case FieldKind::SmallInt: return QStringLiteral("SmallInt");
    case FieldKind::Word: return QStringLiteral("Word");
    case FieldKind::Integer: return QStringLiteral("Integer");
    case FieldKind::LargeInt: return QStringLiteral("LargeInt");
    case FieldKind::AutoInc: return QStringLiteral("AutoInc");
    case FieldKind::Float: return QStringLiteral("Float");
    case FieldKind::Currency: return QStringLiteral("Currency");
    case FieldKind::BCD: return QStringLiteral("BCD");
    case FieldKind::Boolean: return QStringLiteral("Boolean");
    case FieldKind::Date: return QStringLiteral("Date");
    case FieldKind::Time: return QStringLiteral("Time");
    case FieldKind::DateTime: return QStringLiteral("DateTime");
    }
    // This is reached only for a value outside the enumeration, which gets an empty name.
    return QString();
}

// std::runtime_error keeps a UTF-8 copy of the message for what(), while message() returns the
// QString as given. The lost flag starts false, and only setLostConnection sets it.
DbError::DbError(const QString &message, const QString &sqlState, const QString &nativeCode,
                 bool connectionError)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlState(sqlState)
    , m_nativeCode(nativeCode)
    , m_connectionError(connectionError)
{
}

QString errorText(const std::exception &e)
{
    // A DbError is tried first, then a Refusal. Any other exception's what() is read as UTF-8.
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->message();
    if (const auto *r = dynamic_cast<const nvx::Refusal *>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

} // namespace core
