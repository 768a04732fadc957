// Moving through the records: navigation, locate, lookup and bookmarks.
#include "core/dataset/dataset.h"

#include "platform/text/turkishorder.h"
#include "core/db/dbbackend.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace core {

namespace {

// Rows read at a time when moving past the rows held.
constexpr int kStepRows = 256;

} // namespace

// Rows held plus those the cursor has not yet delivered: with 100 rows held, 100 read and a total
// of 1000, the result is 100 + (1000 − 100) = 1000. Rows inserted or deleted locally are already
// in the held count. A negative total means the cursor cannot tell, and every row is then read.
int DataSet::RecordCount() const
{
    if (!Active())
        return 0;
    if (m_cursor) {
        // The rows still to come are counted on the query's own snapshot, not read.
        const qint64 total = m_cursor->totalRows();
        if (total >= 0)
            return int(m_rows.size() + (total - m_cursorRead));
        ensureAllRows();
    }
    return int(m_rows.size());
}

// Unlike RecordCount, this always reads every remaining row before counting.
int DataSet::rowCount() const
{
    ensureAllRows();
    return int(m_rows.size());
}

bool DataSet::IsEmpty() const
{
    // One row is enough to decide emptiness, so at most one more row is read.
    ensureRows(1);
    return m_rows.isEmpty();
}

// Clamps the target into the held rows, so 50 with 10 rows held becomes 9. It sets bof and eof
// only on an empty set; callers set them after the move. Moving to the current row fires no scroll
// events.
void DataSet::moveTo(int row)
{
    checkActive();
    CheckBrowseMode();
    if (m_rows.isEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    row = qBound(0, row, int(m_rows.size()) - 1);
    if (row == m_cur)
        return;
    DoBeforeScroll();
    m_cur = row;
    emitCurrent();
    DoAfterScroll();
}

void DataSet::First()
{
    moveTo(0);
    // Set after moveTo, so bof is also true when the dataset was already on row 0 and no move
    // happened.
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void DataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    // Reads to the end of the query so that the last row is the query's last row, not the last one
    // read so far.
    fetchAll();
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void DataSet::Next()
{
    checkActive();
    CheckBrowseMode();
    // When the held rows run out, reads the next row plus kStepRows more in one go rather than one
    // row at a time.
    if (m_cur + 1 >= m_rows.size())
        fetchUpTo(m_cur + 1 + kStepRows);
    if (m_cur + 1 >= m_rows.size()) {
        // No row follows even after reading: the current row stays and only eof is set, with no
        // scroll events.
        m_eof = true;
        return;
    }
    moveTo(m_cur + 1);
    m_bof = m_eof = false;
}

void DataSet::Prior()
{
    checkActive();
    CheckBrowseMode();
    if (m_cur <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_cur - 1);
    m_bof = m_eof = false;
}

void DataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    const int target = m_cur + distance;
    // Reads enough rows for the target index to exist. For example, current 3 with distance −10
    // gives target −7, which lands on row 0 with bof set.
    fetchUpTo(target + 1);
    if (target < 0) {
        moveTo(0);
        m_bof = true;
        m_eof = m_rows.isEmpty();
    } else if (target >= m_rows.size()) {
        moveTo(int(m_rows.size()) - 1);
        m_eof = true;
        m_bof = m_rows.isEmpty();
    } else {
        moveTo(target);
        m_bof = m_eof = false;
    }
}

void DataSet::setRecNo(int recNo)
{
    // recNo counts from 1: recNo 5 reads at least 5 rows and moves to index 4. Values out of range
    // are clamped by moveTo.
    fetchUpTo(recNo);
    moveTo(recNo - 1);
    m_bof = m_eof = m_rows.isEmpty();
}

namespace {

// Case-blind search of typed text: Turkish dotted and dotless i count as the same letter in
// either case, so "izm" finds "İzmir" and "ist" finds "ISTANBUL".
QString searchFold(const QString &s)
{
    QString u = s.toUpper();
    u.replace(QChar(0x0130), QLatin1Char('I'));
    return u;
}

// One key of a search, prepared once for every row it is compared with.
class SearchKey
{
public:
    // A null key matches only null values. A text key is stored already folded when the search is
    // case-blind. A key of another kind is converted to the field's type once, and a value that
    // cannot be converted marks the key as matching no row instead of throwing.
    SearchKey(const Field *f, const QVariant &want, LocateOptions options)
        : m_field(f),
          m_want(want),
          m_null(want.isNull() || !want.isValid()),
          m_text(isTextKind(f->DataType)),
          m_partial(options.contains(LocateOption::PartialKey)),
          m_caseless(options.contains(LocateOption::CaseInsensitive))
    {
        if (m_null)
            return;
        if (m_text) {
            m_key = want.toString();
            if (m_caseless)
                m_key = searchFold(m_key);
            return;
        }
        try {
            m_want = f->coerce(want);
        } catch (const DbError &) {
            m_never = true;
        }
    }

    const Field *field() const { return m_field; }

    bool matches(const QVariant &have) const
    {
        if (m_null)
            return have.isNull() || !have.isValid();
        // A key that failed conversion, or a null value against a non-null key, never matches.
        if (m_never || have.isNull() || !have.isValid())
            return false;
        if (m_text) {
            const QString a = have.toString();
            if (!m_caseless)
                return m_partial ? a.startsWith(m_key) : a == m_key;
            return m_partial ? foldedStartsWith(a) : searchFold(a) == m_key;
        }
        if (m_field->DataType == FieldKind::Float || m_field->DataType == FieldKind::Currency
            || m_field->DataType == FieldKind::BCD)
            return qFuzzyCompare(have.toDouble() + 1.0, m_want.toDouble() + 1.0);
        return have == m_want;
    }

private:
    // searchFold(text).startsWith(key) without folding the whole text: a character folds to one
    // or more, so only the key's length of the text can decide, and ASCII needs no copy.
    bool foldedStartsWith(const QString &text) const
    {
        const qsizetype n = m_key.size();
        const qsizetype ascii = std::min(n, text.size());
        qsizetype i = 0;
        // Compares only while the text is ASCII, upper-casing a–z by hand. For key "IST" and text
        // "istanbul" the loop reaches i == 3 and succeeds without making a copy.
        for (; i < ascii; ++i) {
            char16_t c = text.at(i).unicode();
            if (c >= 0x80)
                break;
            if (c >= u'a' && c <= u'z')
                c = char16_t(c - (u'a' - u'A'));
            if (c != m_key.at(i).unicode())
                return false;
        }
        if (i == n)
            return true;
        if (i == text.size()) // ASCII folds to itself: too short
            return false;
        // one character more keeps a surrogate pair whole
        return searchFold(text.mid(i, n - i + 1)).startsWith(QStringView(m_key).mid(i));
    }

    const Field *m_field;
    QVariant m_want;
    QString m_key;
    bool m_null;
    bool m_text;
    bool m_partial;
    bool m_caseless;
    bool m_never = false;
};

} // namespace

int DataSet::findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options) const
{
    // Every row is read first, so a match past the rows already held is still found.
    ensureAllRows();
    if (!keyFields.contains(QLatin1Char(';'))) { // the usual single key, looked up per row of a view
        const Field *field = FieldByName(keyFields.trimmed());
        // Only an exact search with no options may use the index; −2 means no index applies, and
        // the linear scan below decides instead.
        if (options.isEmpty()) {
            const int r = findIndexedRow(field, keyValues);
            if (r != -2)
                return r;
        }
        const SearchKey key(field, keyValues, options);
        for (int r = 0; r < m_rows.size(); ++r)
            if (key.matches(m_rows.at(r).values.value(field->Index())))
                return r;
        return -1;
    }
    QList<const Field *> fields;
    for (const QString &n : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields << FieldByName(n.trimmed());
    QVariantList values;
    // A single name with a trailing semicolon, such as "Name;", takes the value as it stands
    // rather than as a list.
    if (fields.size() == 1)
        values << keyValues;
    else
        values = keyValues.toList();
    if (values.size() != fields.size())
        throw DbError(QStringLiteral("Arama alanları ile değerlerin sayısı uyuşmuyor."));
    if (fields.size() == 1 && options.isEmpty()) {
        const int r = findIndexedRow(fields.first(), values.first());
        if (r != -2)
            return r;
    }
    std::vector<SearchKey> keys;
    keys.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        keys.emplace_back(fields.at(i), values.at(i), options);
    // Returns the first row where every key matches, or −1.
    for (int r = 0; r < m_rows.size(); ++r) {
        bool all = true;
        for (std::size_t i = 0; i < keys.size() && all; ++i)
            all = keys[i].matches(m_rows.at(r).values.value(keys[i].field()->Index()));
        if (all)
            return r;
    }
    return -1;
}

int DataSet::findIndexedRow(const Field *field, const QVariant &keyValue) const
{
    // Small sets are scanned; other kinds keep the comparison rules of SearchKey.
    if (m_rows.size() < 16 || !field->isDataField() || !isTextKind(field->DataType))
        return -2;
    // The cache is rebuilt whenever the rows version or the indexed field differs from the one it
    // was built for. Its comparison is an exact, case-sensitive match on the value's text.
    KeyIndex &ix = m_keyIndex;
    if (ix.version != m_rowsVersion || ix.field != field->Index()) {
        // insert replaces: back to front, so the first row of each value wins
        ix.rows.clear();
        ix.rows.reserve(m_rows.size());
        ix.nullRow = -1;
        // Walking back to front, a value in rows 7 and 3 is stored for 7 and then replaced by 3,
        // so the lowest row is kept.
        for (int r = int(m_rows.size()) - 1; r >= 0; --r) {
            const QVariant &v = m_rows.at(r).values.value(field->Index());
            if (!v.isNull() && v.isValid())
                ix.rows.insert(v.toString(), r);
            else
                ix.nullRow = r;
        }
        ix.version = m_rowsVersion;
        ix.field = field->Index();
    }
    // a null key matches the first null value only
    if (keyValue.isNull() || !keyValue.isValid())
        return ix.nullRow;
    return ix.rows.value(keyValue.toString(), -1);
}

bool DataSet::Locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const int r = findRow(keyFields, keyValues, options);
    // If nothing is found, the current row stays as it was.
    if (r < 0)
        return false;
    moveTo(r);
    m_bof = m_eof = false;
    return true;
}

QVariant DataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields) const
{
    if (!Active())
        return QVariant();
    // A read-only search: it neither moves the record nor posts pending edits, and its match is
    // always exact and case-sensitive.
    const int r = findRow(keyFields, keyValues, {});
    if (r < 0)
        return QVariant();
    if (!resultFields.contains(QLatin1Char(';')))
        return m_rows.at(r).values.value(FieldByName(resultFields.trimmed())->Index());
    const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() == 1)
        return m_rows.at(r).values.value(FieldByName(names.first().trimmed())->Index());
    // Several result names give a list of values in the order the names are given.
    QVariantList out;
    for (const QString &n : names)
        out << m_rows.at(r).values.value(FieldByName(n.trimmed())->Index());
    return out;
}

namespace {

bool lessValue(const QVariant &a, const QVariant &b)
{
    // A null sorts before any non-null value; two nulls compare equal.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return nvx::turkishCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

void DataSet::SortBy(const QString &fieldName)
{
    checkActive();
    const Field *f = FieldByName(fieldName);
    if (m_state != DataSetState::Browse)
        throw DbError(QStringLiteral("Veri kümesi düzenlenirken sıralanamaz"));
    fetchAll();
    const int index = f->Index();
    // Each row's value is unpacked once, not at every comparison.
    const auto sortRows = [index](QList<Record> &rows) {
        QList<QVariant> keys;
        keys.reserve(rows.size());
        for (const Record &r : std::as_const(rows))
            keys.append(r.values.value(index));
        QList<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort of indices keeps rows with equal values in their previous order.
        std::stable_sort(order.begin(), order.end(), [&keys](int x, int y) { return lessValue(keys.at(x), keys.at(y)); });
        QList<Record> sorted;
        sorted.reserve(rows.size());
        for (int i : std::as_const(order))
            sorted.append(rows.at(i));
        rows = std::move(sorted);
    };
    const Bookmark current = GetBookmark();
    sortRows(m_rows);
    // The rows as read follow, so an unchanged batch stays unchanged.
    sortRows(m_batchRows);
    rowsChanged();
    // The same record stays current by its bookmark. With no current row the bookmark is 0, and
    // the old index is kept.
    m_cur = current ? rowOfBookmark(current) : m_cur;
    emitReset();
    emitCurrent();
}

Bookmark DataSet::GetBookmark() const
{
    // 0 stands for "no current row"; rowOfBookmark and BookmarkValid both reject it.
    return (m_cur >= 0 && m_cur < m_rows.size()) ? m_rows.at(m_cur).id : 0;
}

Bookmark DataSet::bookmarkAt(int row) const
{
    return (row >= 0 && row < m_rows.size()) ? m_rows.at(row).id : 0;
}

int DataSet::rowOfBookmark(Bookmark b) const
{
    if (b == 0)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == b)
            return i;
    return -1;
}

bool DataSet::BookmarkValid(Bookmark b) const
{
    if (b == 0)
        return false;
    // Only the rows held are searched, so a bookmark of a row not yet read counts as invalid.
    for (const Record &r : m_rows)
        if (r.id == b)
            return true;
    return false;
}

void DataSet::GotoBookmark(Bookmark b)
{
    checkActive();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == b) {
            moveTo(i);
            m_bof = m_eof = false;
            return;
        }
    }
    // Reached whenever no held row carries the bookmark; the current row is left unchanged.
    throw DbError(QStringLiteral("Kayıt bulunamadı (yer imi geçersiz)."));
}

} // namespace core
