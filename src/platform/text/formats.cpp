#include "platform/text/formats.h"

#include <QStringList>

#include <cmath>

namespace nvx {

QString formatDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatTime(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString formatDateTime(const QDateTime &dt)
{
    // What it reads: a local value inside a skipped hour is invalid, yet names its day and time.
    return dt.date().isValid() ? formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time()) : QString();
}

// Rounds on the value's 15-digit decimal form, so 2.675 (stored as 2.67499999...) gives 2.68
// the way the typed number says.
double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    if (decimals >= 0 && decimals <= 9) {
        // Away from a half the binary value rounds as its 15 digits do (they are within 5e-5 of
        // a last place below 1e9 of them), and n / 10^d is the double nearest n·10^-d, as read
        // from text.
        static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        const double x = std::fabs(value) * kScale[decimals];
        const double f = x - std::floor(x);
        if (x < 1e9 && std::fabs(f - 0.5) > 1e-4) {
            const double r = double(std::llround(x)) / kScale[decimals];
            return value < 0 && r != 0 ? -r : r;
        }
    }
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const QByteArray digits = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf('e') + 1).toInt();
    const int keep = exponent + 1 + decimals; // significant digits left after rounding
    if (keep >= digits.size())
        return value;
    if (keep < 0)
        return 0.0;
    qint64 n = keep == 0 ? 0 : digits.left(keep).toLongLong();
    if (digits.at(keep) >= '5')
        ++n;
    const double r = QByteArray(QByteArray::number(n) + 'e' + QByteArray::number(-decimals)).toDouble();
    return value < 0 && r != 0 ? -r : r;
}

qint64 toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    return qint64(std::llround(roundHalfAway(amount, 2) * 100.0));
}

QString formatNumber(double value, int decimals, bool grouped)
{
    decimals = qMax(decimals, 0);
    const double r = roundHalfAway(value, decimals);
    if (!std::isfinite(r))
        return (r < 0 ? QStringLiteral("-") : QString()) + QString::number(std::fabs(r), 'f', decimals);
    // Written once into its final size: every number a ticket, bill, grid or report shows passes here.
    const QByteArray digits = QByteArray::number(std::fabs(r), 'f', decimals);
    const qsizetype whole = decimals > 0 ? digits.size() - decimals - 1 : digits.size();
    const qsizetype points = grouped ? (whole - 1) / 3 : 0;
    const bool negative = r < 0;
    QString out(negative + digits.size() + points, Qt::Uninitialized);
    QChar *o = out.data();
    if (negative)
        *o++ = QLatin1Char('-');
    for (qsizetype i = 0; i < whole; ++i) {
        if (points && i > 0 && (whole - i) % 3 == 0)
            *o++ = QLatin1Char('.');
        *o++ = QLatin1Char(digits.at(i));
    }
    if (decimals > 0) {
        *o++ = QLatin1Char(',');
        for (qsizetype i = whole + 1; i < digits.size(); ++i)
            *o++ = QLatin1Char(digits.at(i));
    }
    return out;
}

double parseNumber(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    QString s = text.trimmed();
    QString sign;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        if (s.front() == QLatin1Char('-'))
            sign = QStringLiteral("-");
        s.remove(0, 1);
    }
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0 && s.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return 0;
    QString intText = comma >= 0 ? s.left(comma) : s;
    QString fracText = comma >= 0 ? s.mid(comma + 1) : QString();

    // Points in the whole part: thousands separators when followed by exactly three digits.
    QStringList groups = intText.split(QLatin1Char('.'));
    QString whole = groups.takeFirst();
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        const bool thousands = g.size() == 3 && !whole.isEmpty();
        if (thousands) {
            whole += g;
        } else if (comma < 0 && i == groups.size() - 1) {
            fracText = g; // the last point without a comma is the decimal separator
        } else {
            return 0;
        }
    }
    for (const QString &part : {whole, fracText})
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return 0;
    if (whole.isEmpty() && fracText.isEmpty())
        return 0;
    const QString plain = sign + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
        + (fracText.isEmpty() ? QStringLiteral("0") : fracText);
    bool good = false;
    const double v = plain.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

QDate parseDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return QDate();
    bool okD = false, okM = false, okY = false;
    const int d = parts.at(0).toInt(&okD);
    const int m = parts.at(1).toInt(&okM);
    int y = parts.at(2).toInt(&okY);
    const int yLen = int(parts.at(2).size());
    if (!okD || !okM || !okY || parts.at(0).size() > 2 || parts.at(1).size() > 2
        || (yLen != 2 && yLen != 4) || y < 0)
        return QDate();
    if (yLen == 2) {
        // Two-digit years fall within the fifty years before and after this year.
        const int base = QDate::currentDate().year() - 50;
        y += base / 100 * 100;
        if (y < base)
            y += 100;
    }
    return QDate(y, m, d);
}

QTime parseTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return QTime();
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok || parts.at(i).isEmpty() || parts.at(i).size() > 2)
            return QTime();
    }
    return QTime(v[0], v[1], v[2]);
}

QString asciiUpper(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString turkishUpper(const QString &s)
{
    QString out = s;
    out.replace(QChar(u'i'), QChar(u'\u0130'));
    out.replace(QChar(u'\u0131'), QChar(u'I'));
    return out.toUpper();
}

QString turkishLower(const QString &s)
{
    QString out = s;
    out.replace(QChar(u'I'), QChar(u'\u0131'));
    out.replace(QChar(u'\u0130'), QChar(u'i'));
    return out.toLower();
}

QString foldName(const QString &s)
{
    QString out = s.toUpper();
    out.replace(QChar(u'\u0130'), QChar(u'I'));
    return out;
}

bool sameNameNoCase(const QString &a, const QString &b)
{
    return foldName(a) == foldName(b);
}

namespace {

// The digits at i, held at kMaxPrintfField; ok turns false beyond it.
int printfField(const QString &f, int &i, bool &ok)
{
    int value = 0;
    for (; i < f.size() && f.at(i).isDigit(); ++i) {
        value = value * 10 + f.at(i).digitValue();
        if (value > kMaxPrintfField) {
            value = kMaxPrintfField;
            ok = false;
        }
    }
    return value;
}

} // namespace

PrintfSpec parsePrintfSpec(const QString &f)
{
    PrintfSpec spec;
    int i = 1;
    if (i < f.size() && f.at(i) == QLatin1Char('-')) {
        spec.left = true;
        ++i;
    }
    spec.width = printfField(f, i, spec.ok);
    if (i < f.size() && f.at(i) == QLatin1Char('.')) {
        ++i;
        spec.precision = printfField(f, i, spec.ok);
    }
    spec.type = i < f.size() ? f.at(i).toLower() : QLatin1Char('s');
    spec.rest = f.mid(i + 1);
    return spec;
}

} // namespace nvx
