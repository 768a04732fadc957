// The post's check on the file engine: a changed column still holds what the dataset read, in
// the form the dataset read it. A date kept as text reads as that text, a text stored as bytes
// or not valid UTF-8 as the text made of them, a flag written 'False' as that word; the value
// held comes back bound as it was read and is read the same way, so each matches itself and only
// a real change differs. Texts compare exactly: a change of letter case is a change.
#include "core/db/sqlitebackend.h"
#include "core/db/sqlitefnsupport.h"

#include <QDateTime>

#include <sqlite3.h>

namespace core::fnsupport {

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    // A field that converts what it reads (a whole number into a float field) holds another type.
    if (a.typeId() != b.typeId())
        return a.toString() == b.toString();
    return a == b;
}

} // namespace

// NVX_SAME_AS_READ(column, value, kind)
void sameAsRead(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const qint64 kind = sqlite3_value_int64(argv[2]);
    if (kind < qint64(FieldKind::Unknown) || kind > qint64(FieldKind::DateTime))
        return resultError(ctx, QStringLiteral("NVX_SAME_AS_READ: geçersiz alan türü"));
    const FieldKind k = FieldKind(kind);
    sqlite3_result_int(ctx, sameValue(sqliteCellValue(argv[0], k), sqliteCellValue(argv[1], k)) ? 1 : 0);
}

} // namespace core::fnsupport
