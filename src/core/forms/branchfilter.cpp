#include "core/forms/branchfilter.h"

#include "core/fsdm/sqlroutines.h"

namespace {

// The list with one leading and one trailing comma removed.
QString innerList(const QString &list)
{
    QString inner = list;
    if (inner.startsWith(QLatin1Char(',')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char(',')))
        inner.chop(1);
    return inner;
}

} // namespace

QStringList BranchCodes(const QString &list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString BranchCodesFilter(const QString &list)
{
    const QString inner = innerList(list);
    if (inner.isEmpty())
        return QStringLiteral(" 1=1 ");
    // Every code is quoted on its own, so a code cannot end the literal early.
    QStringList quoted;
    for (const QString &code : inner.split(QLatin1Char(',')))
        quoted << SqlQuote(code);
    return QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (") + quoted.join(QLatin1Char(','))
        + QStringLiteral(") )) ");
}

QString LikeListFilter(const QString &list, const QString &column)
{
    const QStringList codes = BranchCodes(list);
    // A list of commas alone would leave a condition that begins with OR.
    if (codes.isEmpty())
        return QString();
    QStringList parts;
    for (const QString &code : codes)
        parts << QLatin1Char('(') + column + QStringLiteral(" LIKE ")
                + SqlQuote(QStringLiteral("%,") + code + QStringLiteral(",%")) + QLatin1Char(')');
    return parts.join(QStringLiteral(" OR ")) + QStringLiteral(" OR ") + QStringLiteral(" ISNULL(") + column
        + QStringLiteral(",'')=''");
}
