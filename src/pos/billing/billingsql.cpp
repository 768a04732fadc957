#include "pos/billing/billingsql.h"

#include "core/db/dbtypes.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"

#include <QStringList>

namespace pos::billing {

QString sqlTrue()
{
    return SqlServerMode ? QStringLiteral("1") : QStringLiteral("TRUE");
}

QString numberList(const QList<qint64> &keys)
{
    QStringList out;
    out.reserve(keys.size());
    for (qint64 k : keys)
        out << QString::number(k);
    return out.join(QLatin1Char(','));
}


} // namespace pos::billing
