/*
 * Turns list-form choices into SQL condition text. ListDialect holds the engine's literal rules,
 * and ListDialect::current reads them from the running framework. TabCaptionValue cuts a value
 * tab's caption down to its value, and TabCondition writes the column comparison using the
 * dialect's date literal. JoinCondition then ANDs the pieces together, skipping empty ones.
 */
#include "stdforms/common/conditions.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace stdforms {

namespace {

// A tab value written unquoted: the number it reads as, or nothing.
QString numberText(const QString &value)
{
    const QString t = value.trimmed();
    bool ok = false;
    // Whole numbers are tried first, so "0012" comes out as 12 and a large integer keeps every
    // digit instead of passing through a double.
    const qint64 whole = t.toLongLong(&ok);
    if (ok)
        return QString::number(whole);
    // The C locale makes "1.5" read with a dot whatever the user's locale is. Non-finite results
    // give nothing, so the caller falls back to a quoted value.
    const double n = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(n) ? FloatToSql(n) : QString();
}

} // namespace

ListDialect ListDialect::current()
{
    ListDialect d;
    d.server = SqlServerMode;
    d.sqlDate = [](const QDate &date) { return SqlDate(date); };
    d.sqlTime = [](const QTime &time) { return SqlTime(time); };
    return d;
}

QString ListDialect::minuteLiteral(const QDateTime &dt) const
{
    if (server)
        return QLatin1Char('\'') + dt.toString(QStringLiteral("MM.dd.yyyy HH:mm")) + QLatin1Char('\'');
    return QStringLiteral("CDATE('") + dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral("')");
}

QString ListDialect::dayOfColumn(const QString &column) const
{
    // Style 126 writes the ISO form, whose first 10 characters are the date, so casting back drops
    // the time. On the file engine Int cuts off the day serial's fraction, which is the time.
    if (server)
        return QStringLiteral("CAST(CONVERT(NVARCHAR(10),") + column + QStringLiteral(",126) AS DATETIME) ");
    return QStringLiteral("CDate(Int(") + column + QStringLiteral(")) ");
}

TabValue TabCaptionValue(const QString &caption)
{
    // Only an ampersand, digits and one blank at the very start are removed.
    static const QRegularExpression front(QStringLiteral("^&\\d+ "));
    TabValue out;
    // Decided on the whole caption before any cutting, so a "::" inside the label still counts.
    out.unquoted = caption.contains(QLatin1String("::"));
    QString c = caption;
    c.remove(front);
    // ":: " is cut first, and the ": " pass then sees only what remains. E.g. "&3 120:: Hesap"
    // loses its front, is cut to "120" and is unquoted; "A: B:: C" ends as "A".
    for (const QLatin1String label : {QLatin1String(":: "), QLatin1String(": ")}) {
        const qsizetype at = c.indexOf(label);
        if (at >= 0)
            c.truncate(at);
    }
    out.value = c;
    return out;
}

QString TabCondition(const QString &caption, const QString &tabField, const ListDialect &dialect)
{
    const TabValue tab = TabCaptionValue(caption);
    const QString &c = tab.value;
    // A case-insensitive prefix test, so "Hepsi" or "all" also means no condition.
    if (c.startsWith(QLatin1String("HEPS"), Qt::CaseInsensitive) || c.startsWith(QLatin1String("ALL"), Qt::CaseInsensitive))
        return QString();
    if (tabField == QLatin1String("TARIH")) {
        const QDate d = nvx::parseDate(c);
        if (!d.isValid())
            nvx::refuse(QStringLiteral("'%1' is not a valid date").arg(c));
        return tabField + QLatin1Char('=') + dialect.sqlDate(d);
    }
    // An unquoted value that is not a number, such as "12a", falls through and is quoted like any
    // other.
    if (tab.unquoted) {
        const QString number = numberText(c);
        if (!number.isEmpty())
            return tabField + QLatin1Char('=') + number;
    }
    return tabField + QLatin1Char('=') + SqlQuote(c);
}

QString JoinCondition(const QString &a, const QString &b)
{
    // An empty side is dropped, so no dangling AND is written.
    if (b.isEmpty())
        return a;
    return a.isEmpty() ? b : a + QStringLiteral(" AND ") + b;
}

} // namespace stdforms
