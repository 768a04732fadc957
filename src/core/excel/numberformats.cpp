#include "core/excel/numberformats.h"

#include "core/dataset/field.h"
#include "core/excel/xlsxwrite.h"
#include "core/script/formatting.h"
#include "platform/text/formats.h"

#include <QDateTime>

namespace core::excel {

namespace {

QString decimalPlaces(int n)
{
    return n > 0 ? QLatin1Char('.') + QString(n, QLatin1Char('0')) : QString();
}

// Text shown as it stands, in the sheet's quotes; a quote itself is escaped.
QString quoted(const QString &text)
{
    QString out;
    const QStringList parts = text.split(QLatin1Char('"'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += QStringLiteral("\\\"");
        if (!parts.at(i).isEmpty())
            out += QLatin1Char('"') + parts.at(i) + QLatin1Char('"');
    }
    return out;
}

// "%[-][width][.precision]type" of the report memos; what follows the type is shown after the
// number. The width only pads.
QString printfNumberFormat(const QString &f)
{
    const nvx::PrintfSpec spec = nvx::parsePrintfSpec(f);
    const int precision = spec.precision;
    QString number;
    switch (spec.type.unicode()) {
    case 'd': number = precision > 0 ? QString(precision, QLatin1Char('0')) : QStringLiteral("0"); break;
    case 'f': number = QStringLiteral("0") + decimalPlaces(precision < 0 ? 2 : precision); break;
    case 'n':
    case 'm': number = QStringLiteral("#,##0") + decimalPlaces(precision < 0 ? 2 : precision); break;
    case 'e': number = QStringLiteral("0") + decimalPlaces(precision < 0 ? 15 : precision) + QStringLiteral("E+00"); break;
    default: number = QStringLiteral("General"); break;
    }
    if (spec.rest.isEmpty())
        return number == QLatin1String("General") ? QString() : number;
    return number + quoted(spec.rest);
}

// One section of a "#,##0.00" pattern read as the program's FormatFloat reads it: '0' and '#'
// digits, ',' anywhere groups thousands, the first '.' is the point, "E+"/"E-" with its zeros the
// exponent, quoted and every other character (a '%' too) shown as it stands.
struct PatternToken {
    enum Kind { Digit, Group, Point, Exponent, Literal } kind;
    QString text;
};

QList<PatternToken> patternTokens(const QString &f)
{
    QList<PatternToken> tokens;
    bool point = false, exponent = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(c, i + 1);
            tokens.append({PatternToken::Literal, f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1)});
            i = end < 0 ? int(f.size()) : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // Digits after the exponent are not shown.
            if (!exponent)
                tokens.append({PatternToken::Digit, QString(c)});
        } else if (c == QLatin1Char(',')) {
            tokens.append({PatternToken::Group, QString()});
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            point = true;
            tokens.append({PatternToken::Point, QStringLiteral(".")});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < f.size() && !exponent
                   && (f.at(i + 1) == QLatin1Char('+') || f.at(i + 1) == QLatin1Char('-'))) {
            exponent = true;
            QString e = f.mid(i, 2);
            i += 2;
            int digits = 0;
            for (; i < f.size() && f.at(i) == QLatin1Char('0') && digits < 4; ++i, ++digits)
                e += QLatin1Char('0');
            --i;
            tokens.append({PatternToken::Exponent, digits ? e : e + QLatin1Char('0')});
        } else {
            tokens.append({PatternToken::Literal, QString(c)});
        }
    }
    return tokens;
}

bool isDigit(const QList<PatternToken> &t, qsizetype i)
{
    return i >= 0 && i < t.size() && t.at(i).kind == PatternToken::Digit;
}

// Keeps a ',' only where the sheet groups (between digits of the whole part; elsewhere it
// divides by 1000) and gives one there when the program groups at all.
void placeGrouping(QList<PatternToken> &t, qsizetype wholeEnd, qsizetype firstDigit)
{
    bool grouped = false, kept = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).kind != PatternToken::Group)
            continue;
        grouped = true;
        qsizetype next = i + 1;
        while (next < wholeEnd && t.at(next).kind == PatternToken::Group)
            ++next;
        const bool between = i < wholeEnd && next < wholeEnd && isDigit(t, i - 1) && isDigit(t, next);
        t[i].text = between ? QStringLiteral(",") : QString();
        kept = kept || between;
    }
    if (!grouped || kept || firstDigit < 0)
        return;
    if (isDigit(t, firstDigit + 1)) {
        t.insert(firstDigit + 1, {PatternToken::Group, QStringLiteral(",")});
    } else {
        t.insert(firstDigit, {PatternToken::Group, QStringLiteral(",")});
        t.insert(firstDigit, {PatternToken::Digit, QStringLiteral("#")});
    }
}

// Codes as they stand, runs of shown text quoted.
QString sheetCodes(const QList<PatternToken> &tokens)
{
    QString out, literal;
    for (const PatternToken &token : tokens) {
        if (token.kind == PatternToken::Literal) {
            literal += token.text;
            continue;
        }
        out += quoted(literal) + token.text;
        literal.clear();
    }
    return out + quoted(literal);
}

// The section in the sheet's codes, showing what FormatFloat shows.
QString sheetSection(const QString &section, bool zeroSection = false)
{
    QList<PatternToken> t = patternTokens(section);
    qsizetype wholeEnd = 0;
    while (wholeEnd < t.size() && t.at(wholeEnd).kind != PatternToken::Point
           && t.at(wholeEnd).kind != PatternToken::Exponent)
        ++wholeEnd;
    qsizetype firstDigit = 0;
    while (firstDigit < wholeEnd && t.at(firstDigit).kind != PatternToken::Digit)
        ++firstDigit;
    // A whole part without digits still shows the number's whole digits (none for zero).
    if (firstDigit == wholeEnd && !zeroSection)
        t.insert(wholeEnd++, {PatternToken::Digit, QStringLiteral("#")});
    placeGrouping(t, wholeEnd, firstDigit < wholeEnd ? firstDigit : -1);
    return sheetCodes(t);
}

// FormatFloat takes the first section for a section left empty (with the sign for a negative
// number); the sheet would show nothing there.
QString patternNumberFormat(const QString &f)
{
    const QStringList sections = script::formatFloatSections(f);
    const QString positive = sheetSection(sections.at(0));
    const QString negative = sections.value(1).isEmpty() ? QString() : sheetSection(sections.at(1));
    const QString zero = sections.value(2).isEmpty() ? QString() : sheetSection(sections.at(2), true);
    if (zero.isEmpty())
        return negative.isEmpty() ? positive : positive + QLatin1Char(';') + negative;
    return positive + QLatin1Char(';') + (negative.isEmpty() ? quoted(QStringLiteral("-")) + positive : negative)
        + QLatin1Char(';') + zero;
}

} // namespace

QString numberFormatOf(const QString &displayFormat)
{
    const QString f = displayFormat.trimmed();
    if (f.isEmpty())
        return QString();
    if (f.startsWith(QLatin1Char('%')))
        return printfNumberFormat(f);
    return patternNumberFormat(f);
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

namespace {

// A date as the grid shows it: in the field's display format, else the program's own.
QString shownDate(const Field &f, const QVariant &value)
{
    return f.DisplayFormat.isEmpty() ? f.textOf(value) : value.toDateTime().toString(qtDateFormat(f.DisplayFormat));
}

} // namespace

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
        if (!isSheetNumber(dt))
            return shownDate(f, value);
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
        if (!ok || !isSheetNumber(d))
            return f.textOf(value);
        // Amounts without a format of their own show two decimals; counts as they are.
        if (!f.DisplayFormat.isEmpty())
            *numFormat = numberFormatOf(f.DisplayFormat);
        else if (!isIntegerKind(f.DataType))
            *numFormat = QStringLiteral("#,##0.00");
        return d;
    }
    return f.textOf(value);
}

} // namespace core::excel
