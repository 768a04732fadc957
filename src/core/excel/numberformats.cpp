#include "core/excel/numberformats.h"

#include "core/dataset/field.h"
#include "platform/text/formats.h"

#include <QDateTime>

namespace core::excel {

namespace {

// "%[-][width][.precision]type" of the report memos.
QString printfNumberFormat(const QString &f)
{
    const nvx::PrintfSpec spec = nvx::parsePrintfSpec(f);
    const int precision = spec.precision;
    const auto decimals = [](int n) { return n > 0 ? QLatin1Char('.') + QString(n, QLatin1Char('0')) : QString(); };
    switch (spec.type.unicode()) {
    case 'd': return QStringLiteral("0");
    case 'f': return QStringLiteral("0") + decimals(precision < 0 ? 2 : precision);
    case 'n':
    case 'm': return QStringLiteral("#,##0") + decimals(precision < 0 ? 2 : precision);
    case 'e': return QStringLiteral("0.00E+00");
    default: return QString();
    }
}

// Characters shown as they stand are quoted; quoted parts stay quoted.
QString quotedLiterals(const QString &f, const QString &codes)
{
    QString out, literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            out += QLatin1Char('"') + literal + QLatin1Char('"');
        literal.clear();
    };
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(c, i + 1);
            literal += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? int(f.size()) : end;
        } else if (codes.contains(c)) {
            flush();
            out += c;
        } else {
            literal += c;
        }
    }
    flush();
    return out;
}

} // namespace

QString numberFormatOf(const QString &displayFormat)
{
    const QString f = displayFormat.trimmed();
    if (f.isEmpty())
        return QString();
    if (f.startsWith(QLatin1Char('%')))
        return printfNumberFormat(f);
    return quotedLiterals(f, QStringLiteral("0#.,;%Ee+-"));
}

QString dateFormatOf(const QString &displayFormat, const QVariant &value, bool timeOnly)
{
    const QString f = displayFormat.trimmed();
    if (f.isEmpty() || f.startsWith(QLatin1Char('%'))) {
        if (timeOnly)
            return QStringLiteral("hh:mm:ss");
        const bool hasTime = value.typeId() == QMetaType::QDateTime && value.toDateTime().time() != QTime(0, 0);
        return hasTime ? QStringLiteral("dd.mm.yyyy hh:mm:ss") : QStringLiteral("dd.mm.yyyy");
    }
    QString out;
    const QString lower = f.toLower();
    for (int i = 0; i < lower.size();) {
        const QChar c = lower.at(i);
        int n = 1;
        while (i + n < lower.size() && lower.at(i + n) == c)
            ++n;
        if (c == QLatin1Char('n'))
            out += QStringLiteral("mm"); // minutes
        else if (c == QLatin1Char('c') && n == 1)
            out += QStringLiteral("dd.mm.yyyy hh:mm:ss");
        else if (c == QLatin1Char('t'))
            out += n == 1 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss");
        else if (c == QLatin1Char('d') && n == 5)
            out += QStringLiteral("dd.mm.yyyy");
        else if (c == QLatin1Char('/'))
            out += QLatin1Char('.');
        else if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y') || c == QLatin1Char('h')
                 || c == QLatin1Char('s') || c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char(' ')
                 || c == QLatin1Char('-'))
            out += QString(n, c);
        else if (c != QLatin1Char('z'))
            out += QLatin1Char('"') + f.mid(i, n) + QLatin1Char('"');
        i += n;
    }
    return out;
}

QVariant fieldCell(const Field &f, const QVariant &value, QString *numFormat)
{
    numFormat->clear();
    if (value.isNull() || !value.isValid())
        return {};
    if (f.OnGetText)
        return f.OnGetText(f, value);
    if (isDateKind(f.DataType)) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return f.textOf(value);
        if (f.DataType == FieldKind::Time) {
            *numFormat = dateFormatOf(f.DisplayFormat, dt.time(), true);
            return dt.time();
        }
        // A date shown as a time of day ("HH:MM") is still the whole moment in the sheet.
        *numFormat = f.DataType == FieldKind::Date && f.DisplayFormat.isEmpty()
            ? QStringLiteral("dd.mm.yyyy")
            : dateFormatOf(f.DisplayFormat, dt);
        return dt;
    }
    if (f.DataType == FieldKind::Boolean)
        return value.toBool();
    if (isNumericKind(f.DataType)) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return f.textOf(value);
        // The grid shows a display format on fractional kinds only.
        if (isIntegerKind(f.DataType))
            numFormat->clear();
        else
            *numFormat = f.DisplayFormat.isEmpty() ? QStringLiteral("#,##0.00") : numberFormatOf(f.DisplayFormat);
        return d;
    }
    return f.textOf(value);
}

} // namespace core::excel
