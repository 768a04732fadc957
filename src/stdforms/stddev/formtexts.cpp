/*
 * Works out file paths, date ranges and tab captions for a list form from its settings.
 * LayoutFilePath passes both the user code and the form name through SafePathPart, so each stays a
 * single path element below the Tnm folder.
 */
#include "stdforms/stddev/formtexts.h"

#include <QRegularExpression>

namespace stdforms {

QString SafePathPart(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    static const QRegularExpression dotsOnly(QStringLiteral("^\\.+$"));
    // A name made only of dots is replaced whole: "." and ".." both become "_", while "a.b" stays
    // as it is.
    if (dotsOnly.match(safe).hasMatch())
        return QStringLiteral("_");
    return safe;
}

QString LayoutFilePath(const QString &tnmFolder, const QString &userCode, const QString &formName, bool perUser)
{
    QString path = tnmFolder;
    // A missing trailing slash is added: folder "C:/Tnm" with user "U1" and form "F" gives
    // "C:/Tnm/U1/F2.tnm".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (perUser && !userCode.isEmpty())
        path += SafePathPart(userCode) + QLatin1Char('/');
    return path + SafePathPart(formName) + QStringLiteral("2.tnm");
}

std::pair<QDate, QDate> DateRangeDefaults(int tag, const QDate &today)
{
    switch (tag) {
    case 1:
        return {today, today};
    case 2:
        // daysInMonth gives the last day, so in February of a leap year the range ends on the
        // 29th.
        return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
    case 3:
        return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    default:
        return {QDate(), QDate()};
    }
}

QStringList ValueTabCaptions(const QStringList &values)
{
    QStringList tabs{QStringLiteral("&0 HEPSI")};
    for (qsizetype i = 0; i < values.size(); ++i)
        tabs << QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + values.at(i);
    return tabs;
}

QStringList ValueTabCaptionsFromLines(const QString &tabs)
{
    QStringList lines = tabs.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Trailing empty lines, such as those from a final line break, are dropped; empty lines in the
    // middle stay as tabs.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lines.prepend(QStringLiteral("&0 HEPSI"));
    return lines;
}

} // namespace stdforms
