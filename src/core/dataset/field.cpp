/*
 * Converts field values between what a dataset stores and what users type and see. Field holds no
 * value itself: Value, setValue and OldValue go to its dataset by the index the dataset gives it,
 * and the As* readers convert what comes back. coerce turns incoming values into the kind's
 * storage form and throws DbError on text it cannot read, while textOf, DisplayText and
 * BooleanText turn stored values into text. Free helpers shared with the item model read dates
 * from date-times, day serials or text, write numbers with a decimal comma, and translate
 * class-library date formats into Qt's.
 */
#include "core/dataset/field.h"

#include "core/dataset/dataset.h"
#include "platform/text/dayserial.h"
#include "platform/text/formats.h"

#include <QRegularExpression>

#include <cmath>

namespace core {

// Text of a double with a decimal comma: up to 15 significant digits, or, where that form would
// need an exponent, six fixed decimals with trailing zeros and a bare point cut; 2.5 gives "2,5",
// 1e20 gives "100000000000000000000" and 1.5e-5 gives "0,000015".
QString floatText(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QString::number(v);
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) // keep plain digits as the program writes numbers
        s = QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// A display format of the class library ("dd.mm.yyyy", "HH:MM", "hh:nn") in Qt's letters: "m"
// after an hour means minutes, "n" always does.
QString qtDateFormat(const QString &format)
{
    QString out;
    // Set by an hour run and kept across separators and seconds, so the next "m" run means
    // minutes; a day, year, millisecond or month run clears it.
    bool afterHour = false;
    const QString f = format.toLower();
    // Read in runs of one repeated letter, each mapped whole: "dd.mm.yyyy hh:nn" becomes
    // "dd.MM.yyyy HH:mm" and "HH:MM" becomes "HH:mm".
    for (int i = 0; i < f.size();) {
        const QChar c = f.at(i);
        int n = 1;
        while (i + n < f.size() && f.at(i + n) == c)
            ++n;
        const QString run(n, c);
        if (c == QLatin1Char('m')) {
            out += afterHour ? QString(n, QLatin1Char('m')) : QString(n, QLatin1Char('M'));
            afterHour = false;
        } else if (c == QLatin1Char('n')) {
            out += QString(n, QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += QString(n, QLatin1Char('H'));
            afterHour = true;
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s') || c == QLatin1Char('z')) {
            out += run;
            if (c != QLatin1Char('s'))
                afterHour = false;
        } else if (c.isLetter()) {
            // Other letters are quoted so Qt prints them as they stand; the format was lower-cased
            // first, so their case is lost.
            out += QLatin1Char('\'') + run + QLatin1Char('\'');
        } else {
            out += run;
        }
        i += n;
    }
    return out;
}

QString dateTimeText(const QDateTime &dt, FieldKind kind)
{
    if (!dt.date().isValid())
        return QString();
    // The date is checked first even for Time fields; a date-time at exactly midnight shows as its
    // date alone.
    if (kind == FieldKind::Time)
        return nvx::formatTime(dt.time());
    if (kind == FieldKind::Date || dt.time() == QTime(0, 0))
        return nvx::formatDate(dt.date());
    return nvx::formatDateTime(dt);
}

namespace {

// A date typed or stored as text: the system's "dd.MM.yyyy[ HH:mm[:ss]]", a time alone in a time
// field, else the ISO form SQLite's own date functions write. Invalid when it is none.
QDateTime dateTimeFromText(const QString &text, FieldKind kind)
{
    const QString s = text.trimmed();
    // A Time field's text without '.' or '-' is a time alone; with either it is read as a date, as
    // for other kinds.
    if (kind == FieldKind::Time && !s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('-'))) {
        const QTime t = nvx::parseTime(s);
        return t.isValid() ? nvx::timeOfDayValue(t) : QDateTime();
    }
    // Only the first two space-separated parts count: the date, then an optional time, midnight
    // when absent.
    const QDate d = nvx::parseDate(s.section(QLatin1Char(' '), 0, 0));
    if (d.isValid()) {
        const QString timePart = s.section(QLatin1Char(' '), 1, 1);
        return nvx::wallClock(d, timePart.isEmpty() ? QTime(0, 0) : nvx::parseTime(timePart));
    }
    // "yyyy-MM-dd", with " HH:mm:ss" or "THH:mm:ss.zzz" after it; read by its parts, with no zone.
    qsizetype gap = s.indexOf(QLatin1Char(' '));
    if (gap < 0)
        gap = s.indexOf(QLatin1Char('T'));
    const QDate iso = QDate::fromString(gap < 0 ? s : s.left(gap), Qt::ISODate);
    const QTime isoTime = gap < 0 ? QTime(0, 0) : QTime::fromString(s.mid(gap + 1), Qt::ISODateWithMs);
    // An unreadable time part makes the whole text unreadable instead of falling back to midnight.
    if (gap >= 0 && !isoTime.isValid())
        return QDateTime();
    return nvx::wallClock(iso, isoTime);
}

} // namespace

QDateTime dateTimeOf(const QVariant &v, FieldKind kind)
{
    if (v.isNull() || !v.isValid())
        return QDateTime();
    // Numbers of the four listed types are day serials; text uses the field kind, which decides
    // whether a bare time is accepted; other types get QVariant's own date-time conversion.
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return nvx::wallClock(v.toDateTime());
    case QMetaType::QDate:
        return nvx::wallClock(v.toDate());
    case QMetaType::QTime:
        return nvx::timeOfDayValue(v.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return nvx::fromDaySerial(v.toDouble());
    case QMetaType::QString:
        return dateTimeFromText(v.toString(), kind);
    default:
        return nvx::wallClock(v.toDateTime());
    }
}

QString formattedDateTime(const QVariant &v, FieldKind kind, const QString &displayFormat)
{
    const QDateTime dt = dateTimeOf(v, kind);
    // Text that reads as no date is shown as stored; any other unreadable value shows empty.
    if (!dt.isValid())
        return v.typeId() == QMetaType::QString ? v.toString() : QString();
    return dt.toString(qtDateFormat(displayFormat));
}

Field::Field(DataSet *ds, const QString &name, FieldKind kind, int size, FieldClass cls)
    : FieldName(name)
    , DataType(kind)
    , Size(size)
    , Kind(cls)
    , m_ds(ds)
{
}

QVariant Field::Value() const
{
    return m_ds->fieldValue(m_index);
}

void Field::setValue(const QVariant &v)
{
    m_ds->setFieldValue(this, v);
}

QVariant Field::OldValue() const
{
    return m_ds->fieldOldValue(m_index);
}

bool Field::IsNull() const
{
    const QVariant v = Value();
    return v.isNull() || !v.isValid();
}

QVariant Field::coerce(const QVariant &v) const
{
    // NULL and invalid values stay NULL for every kind; blank text becomes NULL for number,
    // Boolean and date kinds, and text the number and date kinds cannot read throws DbError naming
    // the text and the field.
    if (v.isNull() || !v.isValid())
        return QVariant();
    const int t = v.typeId();
    if (isIntegerKind(DataType)) {
        if (t == QMetaType::QString) {
            bool ok = false;
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            const qint64 n = s.toLongLong(&ok);
            // A plain integer text is taken as is; other number text is rounded half away from
            // zero, as doubles are below, so 2.5 gives 3 and -2.5 gives -3.
            if (ok)
                return QVariant(n);
            const double d = nvx::parseNumber(s, &ok);
            if (!ok)
                throw DbError(QStringLiteral("'%1' geçerli bir tamsayı değil (%2).").arg(s, FieldName));
            return QVariant(qint64(std::llround(d)));
        }
        if (t == QMetaType::Double || t == QMetaType::Float)
            return QVariant(qint64(std::llround(v.toDouble())));
        return QVariant(v.toLongLong());
    }
    if (DataType == FieldKind::Float || DataType == FieldKind::Currency || DataType == FieldKind::BCD) {
        if (t == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            const double d = nvx::parseNumber(s, &ok);
            if (!ok)
                throw DbError(QStringLiteral("'%1' geçerli bir sayı değil (%2).").arg(s, FieldName));
            return QVariant(d);
        }
        // Dates and date-times put into number kinds become day serials, the form dateTimeOf reads
        // back.
        if (t == QMetaType::QDateTime)
            return QVariant(nvx::toDaySerial(v.toDateTime()));
        if (t == QMetaType::QDate)
            return QVariant(nvx::toDaySerial(v.toDate()));
        return QVariant(v.toDouble());
    }
    if (DataType == FieldKind::Boolean) {
        if (t == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            if (s.isEmpty())
                return QVariant();
            // Only these upper-cased texts mean true; any other non-blank text becomes false
            // without an error.
            return QVariant(s == QLatin1String("TRUE") || s == QLatin1String("1") || s == QLatin1String("-1")
                            || s == QLatin1String("EVET") || s == QLatin1String("T") || s == QLatin1String("Y"));
        }
        return QVariant(v.toBool());
    }
    if (isDateKind(DataType)) {
        if (t == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        const QDateTime dt = dateTimeOf(v, DataType);
        if (!dt.isValid() && t != QMetaType::QString)
            return QVariant(); // an invalid date-time clears the field
        // Only text can be refused here: a Time field's text without '.' gets the time message,
        // any other the date message.
        if (!dt.isValid()) {
            const QString s = v.toString().trimmed();
            if (DataType == FieldKind::Time && !s.contains(QLatin1Char('.')))
                throw DbError(QStringLiteral("'%1' geçerli bir saat değil (%2).").arg(s, FieldName));
            throw DbError(QStringLiteral("'%1' geçerli bir tarih değil (%2).").arg(s, FieldName));
        }
        return QVariant(dt);
    }
    if (DataType == FieldKind::Blob)
        return t == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    // text kinds
    if (t == QMetaType::QString)
        return v;
    // Numbers and date-times written into text kinds take the display text forms, so 2.5 is stored
    // as "2,5".
    if (t == QMetaType::Double || t == QMetaType::Float)
        return QVariant(floatText(v.toDouble()));
    if (t == QMetaType::QDateTime)
        return QVariant(dateTimeText(v.toDateTime(), FieldKind::DateTime));
    return QVariant(v.toString());
}

// Date kinds, and date-time values in any field, go through dateTimeOf; Boolean fields and bool
// values give the fixed words "True" and "False" whatever DisplayValues holds.
QString Field::textOf(const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (isDateKind(DataType) || v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = dateTimeOf(v, DataType);
        // A text that reads as no date is shown as it is stored.
        if (!dt.isValid() && v.typeId() == QMetaType::QString)
            return v.toString();
        return dateTimeText(dt, DataType);
    }
    if (DataType == FieldKind::Boolean || v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return floatText(v.toDouble());
    if (v.typeId() == QMetaType::QByteArray && !isTextKind(DataType))
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString Field::AsString() const
{
    return textOf(Value());
}

void Field::setAsString(const QString &s)
{
    setValue(QVariant(s));
}

int Field::AsInteger() const
{
    return int(AsLargeInt());
}

// NULL gives 0, doubles round half away from zero, a date-time gives the whole days of its day
// serial (10.75 gives 10), and text is read as coerce reads integer text.
qint64 Field::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QDateTime)
        return qint64(std::floor(nvx::toDaySerial(v.toDateTime())));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = nvx::parseNumber(v.toString(), &ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' geçerli bir tamsayı değil (%2).").arg(v.toString(), FieldName));
        return qint64(std::llround(d));
    }
    return v.toLongLong();
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    // NULL and blank text give 0.0 and a date-time its day serial; other text must parse as a
    // number or DbError is thrown.
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QDateTime)
        return nvx::toDaySerial(v.toDateTime());
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = nvx::parseNumber(s, &ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' geçerli bir sayı değil (%2).").arg(s, FieldName));
        return d;
    }
    return v.toDouble();
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    // Text is true only for TRUE, 1 or -1, fewer words than coerce accepts; NULL is false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("TRUE") || s == QLatin1String("1") || s == QLatin1String("-1");
    }
    return v.toBool();
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    // Non-text values, NULL included, read by the field's kind; stored text is read as date-time
    // text whatever the kind, and non-blank text that reads as none throws.
    if (v.typeId() != QMetaType::QString)
        return dateTimeOf(v, DataType);
    const QDateTime dt = dateTimeOf(v, FieldKind::DateTime);
    if (!dt.isValid() && !v.toString().trimmed().isEmpty())
        throw DbError(QStringLiteral("'%1' geçerli bir tarih değil (%2).").arg(v.toString().trimmed(), FieldName));
    return dt;
}

QString Field::DisplayText() const
{
    const QVariant v = Value();
    // OnGetText sees every value, NULL too, ahead of any format or DisplayValues.
    if (OnGetText)
        return OnGetText(*this, v);
    if (v.isNull())
        return QString();
    if (!DisplayFormat.isEmpty() && (DataType == FieldKind::Float || DataType == FieldKind::Currency
                                     || DataType == FieldKind::BCD)) {
        // "#,##0.00" style formats: the decimals after the point decide.
        const int dot = DisplayFormat.indexOf(QLatin1Char('.'));
        // Decimals are the characters after the first point: "#,##0.00" has its point at 5 of 8,
        // so 8 - 5 - 1 = 2; a comma in the format turns grouping on.
        const int decimals = dot < 0 ? 0 : int(DisplayFormat.size() - dot - 1);
        return nvx::formatNumber(v.toDouble(), decimals, DisplayFormat.contains(QLatin1Char(',')));
    }
    if (!DisplayFormat.isEmpty() && isDateKind(DataType))
        return formattedDateTime(v, DataType, DisplayFormat);
    if (DataType == FieldKind::Boolean && !DisplayValues.isEmpty())
        return BooleanText(v);
    return AsString();
}

QString Field::BooleanText(const QVariant &v) const
{
    if (v.isNull())
        return QString();
    const QString texts = DisplayValues.isEmpty() ? QStringLiteral("True;False") : DisplayValues;
    // Part 0 of the text for true, part 1 for false: with "Yes;No" false gives "No", and a text
    // without ';' gives empty for false.
    return texts.section(QLatin1Char(';'), v.toBool() ? 0 : 1, v.toBool() ? 0 : 1);
}

} // namespace core
