/*
 * Stores a row of variants either as a plain list or packed into one byte array: a two-byte value
 * count, then one tagged cell per value. encode and decode write and read a cell, skip steps over
 * one by its tag and length, and PackedRow uses them to read, replace or unpack cells by walking
 * from the front. Booleans, qint64 integers, doubles, text, bytes and local or UTC date-times get
 * compact cells; any other value is written through QDataStream.
 */
#include "core/dataset/packedrow.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QStringEncoder>

#include <cstring>

namespace core {

namespace {

// Every cell is one tag byte followed by the payload named beside it; Invalid, False, True and
// NullText have none.
enum Tag : quint8 {
    Invalid = 0,
    False = 1,
    True = 2,
    Int8 = 3,
    Int32 = 4,
    Int64 = 5,
    Double = 6,
    Text = 7,      // length, UTF-8
    Bytes = 8,     // length, bytes
    LocalStamp = 9, // julian day (4), milliseconds of the day (4)
    UtcStamp = 10,
    TypedNull = 11, // meta type id (4): a null text, an invalid date ...
    Other = 12,     // length, the variant through QDataStream
    NullText = 13,  // a text variant holding the null text
};

// Seven bits a byte, low bits first, with the high bit set on every byte but the last: 300 becomes
// 0xAC 0x02.
void putLength(QByteArray &out, quint32 n)
{
    while (n >= 0x80) {
        out.append(char(quint8(n) | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

quint32 getLength(const char *&p)
{
    quint32 n = 0;
    int shift = 0;
    for (;;) {
        const quint8 b = quint8(*p++);
        n |= quint32(b & 0x7f) << shift;
        if (!(b & 0x80))
            return n;
        shift += 7;
    }
}

template <typename T>
void putRaw(QByteArray &out, T v)
{
    // Bytes in the machine's own order; getRaw reads them back with memcpy, so no alignment is
    // needed.
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

template <typename T>
T getRaw(const char *&p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

void putBlock(QByteArray &out, Tag tag, const char *data, qsizetype n)
{
    out.append(char(tag));
    putLength(out, quint32(n));
    out.append(data, n);
}

void encode(QByteArray &out, const QVariant &v)
{
    // An invalid variant and a typed null are kept apart: the null also records its type id.
    if (!v.isValid()) {
        out.append(char(Invalid));
        return;
    }
    const int type = v.typeId();
    if (v.isNull()) {
        out.append(char(TypedNull));
        putRaw<qint32>(out, qint32(type));
        return;
    }
    switch (type) {
    case QMetaType::Bool:
        out.append(char(v.toBool() ? True : False));
        return;
    case QMetaType::LongLong: {
        const qint64 n = *static_cast<const qint64 *>(v.constData());
        // The smallest of three widths: 100 takes 1 byte, 1000 takes 4, 5000000000 takes 8; all
        // decode as qint64.
        if (n >= -128 && n <= 127) {
            out.append(char(Int8));
            out.append(char(qint8(n)));
        } else if (n >= INT32_MIN && n <= INT32_MAX) {
            out.append(char(Int32));
            putRaw<qint32>(out, qint32(n));
        } else {
            out.append(char(Int64));
            putRaw<qint64>(out, n);
        }
        return;
    }
    case QMetaType::Double:
        out.append(char(Double));
        putRaw<double>(out, *static_cast<const double *>(v.constData()));
        return;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(v.constData());
        // A null string gets its own tag so it decodes as a null QString again.
        if (text.isNull()) {
            out.append(char(NullText));
            return;
        }
        // Written as UTF-8 straight into the buffer: room for the longest form, then cut.
        out.append(char(Text));
        const qsizetype lengthAt = out.size();
        // Three bytes per UTF-16 unit is the most UTF-8 needs; a surrogate pair's two units take
        // four.
        const qsizetype room = text.size() * 3;
        putLength(out, quint32(room)); // as many length bytes as the longest form needs
        const qsizetype textAt = out.size();
        out.resize(textAt + room);
        QStringEncoder utf8(QStringEncoder::Utf8);
        char *end = utf8.appendToBuffer(out.data() + textAt, text);
        const qsizetype n = end - (out.data() + textAt);
        out.resize(textAt + n);
        // The real length in front, moving the text when it takes fewer bytes.
        QByteArray length;
        putLength(length, quint32(n));
        // The real length needs as many length bytes or fewer: a 50-character ASCII text reserves
        // 150, which takes two length bytes, then needs one for 50, so one byte is removed and the
        // text shifts left before the length is written.
        if (length.size() != textAt - lengthAt)
            out.remove(lengthAt, textAt - lengthAt - length.size());
        std::memcpy(out.data() + lengthAt, length.constData(), size_t(length.size()));
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        putBlock(out, Bytes, b.constData(), b.size());
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
        const Qt::TimeSpec spec = dt.timeSpec();
        // Only valid local or UTC date-times take the 8-byte form; other time specs and invalid
        // values fall through to QDataStream, as do all types not handled above.
        if (dt.isValid() && (spec == Qt::LocalTime || spec == Qt::UTC)) {
            out.append(char(spec == Qt::UTC ? UtcStamp : LocalStamp));
            putRaw<qint32>(out, qint32(dt.date().toJulianDay()));
            putRaw<qint32>(out, qint32(dt.time().msecsSinceStartOfDay()));
            return;
        }
        break;
    }
    default:
        break;
    }
    QByteArray blob;
    QDataStream s(&blob, QIODevice::WriteOnly);
    s << v;
    putBlock(out, Other, blob.constData(), blob.size());
}

QVariant decode(const char *&p)
{
    // Reads one cell and leaves p just after it; Invalid or an unknown tag gives an invalid
    // QVariant and moves past the tag alone.
    const quint8 tag = quint8(*p++);
    switch (tag) {
    case False:
        return QVariant(false);
    case True:
        return QVariant(true);
    case Int8:
        return QVariant(qint64(qint8(*p++)));
    case Int32:
        return QVariant(qint64(getRaw<qint32>(p)));
    case Int64:
        return QVariant(getRaw<qint64>(p));
    case Double:
        return QVariant(getRaw<double>(p));
    case Text: {
        const quint32 n = getLength(p);
        const char *s = p;
        p += n;
        return QVariant(QString::fromUtf8(s, qsizetype(n)));
    }
    case Bytes: {
        const quint32 n = getLength(p);
        const char *s = p;
        p += n;
        return QVariant(QByteArray(s, qsizetype(n)));
    }
    case LocalStamp:
    case UtcStamp: {
        const qint32 day = getRaw<qint32>(p);
        const qint32 ms = getRaw<qint32>(p);
        return QVariant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms),
                                  tag == UtcStamp ? Qt::UTC : Qt::LocalTime));
    }
    case TypedNull:
        return QVariant(QMetaType(getRaw<qint32>(p)));
    case NullText:
        return QVariant(QString());
    case Other: {
        const quint32 n = getLength(p);
        QByteArray blob(p, qsizetype(n));
        p += n;
        QDataStream s(&blob, QIODevice::ReadOnly);
        QVariant v;
        s >> v;
        return v;
    }
    default:
        return QVariant();
    }
}

void skip(const char *&p)
{
    // Moves past one cell without building a value; the byte counts match the payloads encode
    // writes.
    const quint8 tag = quint8(*p++);
    switch (tag) {
    case Int8:
        p += 1;
        return;
    case Int32:
    case TypedNull:
        p += 4;
        return;
    case Int64:
    case Double:
    case LocalStamp:
    case UtcStamp:
        p += 8;
        return;
    case Text:
    case Bytes:
    case Other: {
        const quint32 n = getLength(p);
        p += n;
        return;
    }
    default:
        return;
    }
}

// Bytes of the value count at the front of packed data.
constexpr qsizetype kHead = 2;

} // namespace

PackedRow PackedRow::packed(const Row &values)
{
    PackedRow row;
    row.m_data = pack(values);
    return row;
}

QByteArray PackedRow::pack(const Row &values)
{
    // Packed in a buffer kept for the thread, then copied once at its size.
    thread_local QByteArray scratch;
    scratch.resize(0); // the room stays
    // The count takes two bytes ahead of the cells.
    putRaw<quint16>(scratch, quint16(values.size()));
    for (const QVariant &v : values)
        encode(scratch, v);
    // Copies only the used bytes, so the result carries none of the scratch buffer's spare room.
    return QByteArray(scratch.constData(), scratch.size());
}

int PackedRow::size() const
{
    if (!isPacked())
        return int(m_plain.size());
    quint16 n;
    std::memcpy(&n, m_data.constData(), sizeof n);
    return n;
}

// Offset of cell i, found by skipping the i cells before it, so later cells cost more to reach; -1
// when i is out of range.
qsizetype PackedRow::cellStart(int i) const
{
    if (i < 0 || i >= size())
        return -1;
    const char *p = m_data.constData() + kHead;
    for (int c = 0; c < i; ++c)
        skip(p);
    return p - m_data.constData();
}

qsizetype PackedRow::cellEnd(qsizetype start) const
{
    const char *p = m_data.constData() + start;
    skip(p);
    return p - m_data.constData();
}

QVariant PackedRow::value(int i) const
{
    if (!isPacked())
        return m_plain.value(i);
    const qsizetype at = cellStart(i);
    if (at < 0)
        return QVariant();
    const char *p = m_data.constData() + at;
    return decode(p);
}

// Encodes the new cell apart and splices it over the old one's bytes; the cell may grow or shrink
// and later cells move. Out-of-range indexes are ignored in both forms.
void PackedRow::set(int i, const QVariant &v)
{
    if (!isPacked()) {
        if (i >= 0 && i < m_plain.size())
            m_plain[i] = v;
        return;
    }
    const qsizetype at = cellStart(i);
    if (at < 0)
        return;
    thread_local QByteArray cell;
    cell.resize(0);
    encode(cell, v);
    m_data.replace(at, cellEnd(at) - at, cell);
}

void PackedRow::resize(int n)
{
    // Unpacks, resizes with invalid variants in new cells, and rebuilds the row in the form it
    // had.
    Row values = toRow();
    values.resize(n);
    const bool wasPacked = isPacked();
    *this = wasPacked ? packed(values) : PackedRow(values);
}

Row PackedRow::toRow() const
{
    if (!isPacked())
        return m_plain;
    const int n = size();
    Row out(n);
    const char *p = m_data.constData() + kHead;
    for (int c = 0; c < n; ++c)
        out[c] = decode(p);
    return out;
}

bool PackedRow::operator==(const PackedRow &other) const
{
    if (!isPacked() && !other.isPacked())
        return m_plain == other.m_plain;
    // Byte-equal packed rows are equal at once, with nothing decoded.
    if (isPacked() && m_data == other.m_data)
        return true;
    // Equal values may pack differently (an integer held as a double); compare them as values.
    return toRow() == other.toRow();
}

} // namespace core
