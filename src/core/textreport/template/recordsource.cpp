/*
 * Implements the non-virtual helpers and the default seek of RecordSource on top of its pure
 * virtual members: lookup by name, a cursor walk, null tests and display text. Everything goes
 * through fieldCount, fieldName, fieldKind, value and the cursor calls, so a subclass only has to
 * supply those.
 */
#include "core/textreport/template/recordsource.h"

#include "platform/text/formats.h"

#include <QDateTime>

namespace core {

int RecordSource::indexOf(const QString &name) const
{
    // Linear scan in field order; when two names differ only in case, the first one wins.
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordSource::seek(int index)
{
    first();
    // A zero or negative index stays on the first record; the eof test ends the walk early, so an
    // index past the last record stops at the end.
    for (int i = 0; i < index && !eof(); ++i)
        next();
}

bool RecordSource::isNull(int i) const
{
    const QVariant v = value(i);
    return !v.isValid() || v.isNull();
}

QString RecordSource::text(int i) const
{
    const QVariant v = value(i);
    if (!v.isValid() || v.isNull())
        return QString();
    switch (fieldKind(i)) {
    case ValueKind::Integer:
        return QString::number(v.toLongLong());
    case ValueKind::Float:
    case ValueKind::Currency: {
        // Shortest form that reads back, with the decimal comma.
        QString s = QString::number(v.toDouble(), 'g', 15);
        // With 'g' a very large or very small magnitude comes out in exponent form, for example
        // 1e+20; such values fall back to fixed notation with two decimals.
        if (s.contains(u'e'))
            s = QString::number(v.toDouble(), 'f', 2);
        return s.replace(u'.', u',');
    }
    case ValueKind::DateTime: {
        if (v.typeId() == QMetaType::QDate)
            return nvx::formatDate(v.toDate());
        if (v.typeId() == QMetaType::QTime)
            return nvx::formatTime(v.toTime());
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return v.toString();
        // A value at 00:00 is taken as date-only and prints as its date alone.
        if (dt.time() == QTime(0, 0))
            return nvx::formatDate(dt.date());
        return nvx::formatDateTime(dt);
    }
    case ValueKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Text:
        break;
    }
    return v.toString();
}

} // namespace core
