/*
 * Keeps field definitions and rows of QVariant values, with a cursor m_pos that first, next and
 * seek move and value reads. Records come either from addRecord or from CSV text. In CSV text the
 * header row gives names and kinds, and each cell is converted to its field's kind, keeping the
 * raw text when conversion fails.
 */
#include "core/textreport/template/memoryrecordsource.h"

#include "platform/text/dayserial.h"
#include "platform/text/formats.h"
#include "platform/text/textfile.h"

#include <QDateTime>

namespace core {

MemoryRecordSource::MemoryRecordSource(QList<Field> fields)
    : m_fields(std::move(fields))
{
}

void MemoryRecordSource::addField(const QString &name, ValueKind kind)
{
    m_fields.append({name, kind});
}

void MemoryRecordSource::addRecord(const QVariantList &values)
{
    m_rows.append(values);
}

QString MemoryRecordSource::fieldName(int i) const
{
    return (i >= 0 && i < m_fields.size()) ? m_fields.at(i).name : QString();
}

ValueKind MemoryRecordSource::fieldKind(int i) const
{
    return (i >= 0 && i < m_fields.size()) ? m_fields.at(i).kind : ValueKind::Text;
}

// Past the end the last record is read, as a dataset stays on it.
QVariant MemoryRecordSource::value(int i) const
{
    // With three rows and m_pos at 3 (eof), row 2 is read. With no rows, a negative index, or an
    // index past the row's length, the result is null.
    if (m_rows.isEmpty() || i < 0)
        return QVariant();
    const QVariantList &row = m_rows.at(qMin(m_pos, int(m_rows.size()) - 1));
    return i < row.size() ? row.at(i) : QVariant();
}

namespace {

// Splits one line at sep outside quotes. Inside quotes a doubled quote is one literal quote and
// sep is kept, so a;"b;""c""" gives a and b;"c". Quotes may open anywhere in a cell and are
// dropped. The last cell is always added, so an empty line gives one empty cell.
QStringList splitCsvRow(const QString &line, QChar sep)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == sep) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

// ok is false for any name other than the listed ones and "text", though Text is still returned.
ValueKind kindFromName(const QString &k, bool *ok)
{
    *ok = true;
    const QString l = k.trimmed().toLower();
    if (l == u"int" || l == u"integer")
        return ValueKind::Integer;
    if (l == u"float")
        return ValueKind::Float;
    if (l == u"currency")
        return ValueKind::Currency;
    if (l == u"date" || l == u"datetime")
        return ValueKind::DateTime;
    if (l == u"bool" || l == u"boolean")
        return ValueKind::Boolean;
    *ok = l == u"text";
    return ValueKind::Text;
}

QVariant cellValue(const QString &cell, ValueKind kind)
{
    // An empty cell is null for every kind; a cell that does not parse keeps its text as a string.
    if (cell.isEmpty())
        return QVariant();
    bool ok = true;
    switch (kind) {
    case ValueKind::Integer: {
        const qlonglong v = cell.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(cell);
    }
    case ValueKind::Float:
    case ValueKind::Currency: {
        const double v = nvx::parseNumber(cell.trimmed(), &ok);
        return ok ? QVariant(v) : QVariant(cell);
    }
    case ValueKind::DateTime: {
        const QString t = cell.trimmed();
        const int blank = t.indexOf(u' ');
        const QDate d = nvx::parseDate(blank < 0 ? t : t.left(blank));
        if (!d.isValid())
            return QVariant(cell);
        // A date with no time part gets midnight.
        const QTime tm = blank < 0 ? QTime(0, 0) : nvx::parseTime(t.mid(blank + 1));
        return nvx::wallClock(d, tm);
    }
    case ValueKind::Boolean: {
        const QString l = cell.trimmed().toLower();
        // Only "1" and "true", in any case, are true; any other non-empty cell is false.
        return l == u"1" || l == u"true";
    }
    case ValueKind::Text:
        break;
    }
    return cell;
}

} // namespace

bool MemoryRecordSource::loadCsv(const QString &path, QString *error)
{
    const nvx::TextFile f = nvx::readTextFile(path);
    if (!f.ok) {
        if (error)
            *error = path + QStringLiteral(": okunamadı");
        return false;
    }
    return parseCsv(f.text, error);
}

bool MemoryRecordSource::parseCsv(const QString &text, QString *error)
{
    // Lines are split at "\n" and a trailing "\r" is cut, so both line endings work. Trailing
    // empty lines are dropped, but an empty line in between becomes a record of nulls.
    QStringList lines = text.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        if (error)
            *error = QStringLiteral("boş dosya");
        return false;
    }
    const QString head = lines.takeFirst();
    const int semi = head.indexOf(u';'), comma = head.indexOf(u',');
    // The separator is whichever of ";" and "," comes first in the header row, so "a;b,c" gives
    // ";". With neither present it is ",".
    const QChar sep = (semi >= 0 && (comma < 0 || semi < comma)) ? u';' : u',';
    // Fields, rows and cursor are reset only after the text proved non-empty, so a failed parse
    // keeps the previous contents.
    m_fields.clear();
    m_rows.clear();
    m_pos = 0;
    for (const QString &h : splitCsvRow(head, sep)) {
        // A ":kind" suffix counts only after the first character and only with a known kind;
        // "Tutar:xyz" stays one Text field under that whole name.
        const int colon = h.lastIndexOf(u':');
        bool ok = false;
        const ValueKind k = colon > 0 ? kindFromName(h.mid(colon + 1), &ok) : ValueKind::Text;
        addField((colon > 0 && ok) ? h.left(colon).trimmed() : h.trimmed(), k);
    }
    for (const QString &line : std::as_const(lines)) {
        const QStringList cells = splitCsvRow(line, sep);
        QVariantList row;
        // Each row gets exactly fieldCount values: missing cells are null and extra cells are
        // dropped.
        for (int i = 0; i < m_fields.size(); ++i)
            row << (i < cells.size() ? cellValue(cells.at(i), m_fields.at(i).kind) : QVariant());
        m_rows.append(row);
    }
    return true;
}

} // namespace core
