/*
 * Builds the SQL pieces that the order and bill routines share: the dialect's true literal, a list
 * of keys, and the update that sets SIP or YAZ only on lines that still hold the values that were
 * shown. linesSeen records a dataset's rows as keys plus the columns of seenColumns().
 * markLinesSeen turns each record back into one condition on the same columns, in the same order.
 */
#include "pos/billing/billingsql.h"

#include "core/dataset/ddset.h"
#include "core/db/dbtypes.h"
#include "core/db/moravindb.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"

#include <QStringList>

namespace pos::billing {

QString sqlTrue()
{
    // The global SqlServerMode decides the literal; the flag updates both here and in the order
    // routines use it.
    return SqlServerMode ? QStringLiteral("1") : QStringLiteral("TRUE");
}

QString numberList(const QList<qint64> &keys)
{
    QStringList out;
    out.reserve(keys.size());
    // Only numbers are written, e.g. {3, 17} gives "3,17"; an empty list gives an empty string,
    // which does not fit into IN (...).
    for (qint64 k : keys)
        out << QString::number(k);
    return out.join(QLatin1Char(','));
}

const QStringList &seenColumns()
{
    // linesSeen and markLinesSeen both index LineSeen::values by this order, so the values mean
    // nothing apart from it.
    static const QStringList columns{QStringLiteral("URUNKODU"), QStringLiteral("ACIKLAMA"), QStringLiteral("ADET"),
                                     QStringLiteral("BIRIMFIYAT"), QStringLiteral("H")};
    return columns;
}

QList<LineSeen> linesSeen(TDDSet *ds)
{
    QList<LineSeen> out;
    // A closed dataset or one without COUNTER gives no lines, so nothing is marked later.
    const core::Field *key = ds && ds->Active() ? ds->FindField(QStringLiteral("COUNTER")) : nullptr;
    if (!key)
        return out;
    QList<int> columns;
    for (const QString &c : seenColumns()) {
        const core::Field *f = ds->FindField(c);
        // A missing column is kept as -1 and read as a null value, which markLinesSeen turns into
        // IS NULL.
        columns << (f ? f->Index() : -1);
    }
    for (int r = 0; r < ds->rowCount(); ++r) {
        const QVariant k = ds->valueAt(r, key->Index());
        // A row without a key cannot be matched by the update, so it is left out.
        if (k.isNull() || !k.isValid())
            continue;
        LineSeen line;
        line.key = k.toLongLong();
        for (int c : std::as_const(columns))
            line.values << (c < 0 ? QVariant() : ds->valueAt(r, c));
        out << line;
    }
    return out;
}

void markLinesSeen(TMoravinDB *db, const QString &flag, const QString &billNo, const QList<LineSeen> &lines)
{
    // A hundred lines a statement keeps the bound values under every engine's limit.
    constexpr qsizetype kChunk = 100;
    // Empty input runs no statement; e.g. 250 lines give three updates of 100, 100 and 50 lines.
    for (qsizetype from = 0; from < lines.size(); from += kChunk) {
        QStringList anyOf;
        QVariantList binds;
        for (const LineSeen &line : lines.mid(from, kChunk)) {
            QStringList parts{QStringLiteral("COUNTER=?")};
            binds << line.key;
            for (qsizetype c = 0; c < seenColumns().size(); ++c) {
                // value(c) gives an invalid QVariant past the end of the list, so a short list
                // compares as null.
                const QVariant v = line.values.value(c);
                // A null never matches with =, so it is tested with IS NULL and binds nothing; the
                // binds thus stay in the order of the ? marks.
                if (v.isNull() || !v.isValid()) {
                    parts << seenColumns().at(c) + QStringLiteral(" IS NULL");
                } else {
                    parts << seenColumns().at(c) + QStringLiteral("=?");
                    binds << v;
                }
            }
            anyOf << QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        // flag and billNo go into the text unbound, while the values are bound. A line changed
        // since it was seen fails its condition and keeps its flag.
        db->ExecSQL(QStringLiteral("UPDATE ADSSATIR SET ") + flag + QLatin1Char('=') + sqlTrue()
                        + QStringLiteral(" WHERE FISCOUNTER=") + billNo + QStringLiteral(" AND (")
                        + anyOf.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                    binds);
    }
}

} // namespace pos::billing
