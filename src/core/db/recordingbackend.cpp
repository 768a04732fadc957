/*
 * Acts as a test backend: it records each statement with its binds and answers from fixtures
 * instead of a database. Fixtures are kept newest first, and exec returns the first that matches,
 * or an empty result carrying defaultRowsAffected when none does. The static table helpers build
 * ResultSets whose cells are normalised to one type per kind. failOpen makes open throw until
 * clearFixtures runs. Since open and close only flip a flag, the recorded statements survive
 * reconnects.
 */
#include "core/db/recordingbackend.h"

#include "platform/text/dayserial.h"

#include <QDateTime>

namespace core {

namespace {

// A QDate maps to DateTime, not Date.
FieldKind kindOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return FieldKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt: return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return FieldKind::DateTime;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QByteArray: return FieldKind::Blob;
    default: return FieldKind::String;
    }
}

QVariant normalise(const QVariant &v, FieldKind kind)
{
    // Null and invalid values both become an invalid QVariant.
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (isIntegerKind(kind))
        return QVariant(v.toLongLong());
    if (kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD)
        return QVariant(v.toDouble());
    if (kind == FieldKind::Boolean)
        return QVariant(v.toBool());
    // For date kinds, a QDate goes through wallClock and a QTime through timeOfDayValue; anything
    // else is converted with toDateTime.
    if (isDateKind(kind)) {
        if (v.typeId() == QMetaType::QDate)
            return QVariant(nvx::wallClock(v.toDate()));
        if (v.typeId() == QMetaType::QTime)
            return QVariant(nvx::timeOfDayValue(v.toTime()));
        return QVariant(nvx::wallClock(v.toDateTime()));
    }
    // Text kinds turn every value into text: 5 in a String column becomes "5".
    if (isTextKind(kind))
        return QVariant(v.toString());
    return v;
}

} // namespace

ColumnInfo RecordingBackend::column(const QString &name, FieldKind kind, int size, bool autoInc)
{
    ColumnInfo ci;
    ci.name = name;
    ci.kind = kind;
    ci.size = size;
    ci.autoInc = autoInc;
    return ci;
}

ResultSet RecordingBackend::table(const QList<ColumnInfo> &columns, const QList<QVariantList> &rows)
{
    ResultSet rs;
    rs.columns = columns;
    for (const QVariantList &r : rows) {
        Row row(columns.size());
        // Cells beyond the column count are dropped, and a short row leaves its trailing cells
        // null.
        for (int c = 0; c < columns.size() && c < r.size(); ++c)
            row[c] = normalise(r.at(c), columns.at(c).kind);
        rs.rows.append(row);
    }
    // rowsAffected is the number of rows given, for example 3 for three rows.
    rs.rowsAffected = rows.size();
    return rs;
}

ResultSet RecordingBackend::table(const QStringList &columns, const QList<QVariantList> &rows)
{
    QList<ColumnInfo> cols;
    for (int c = 0; c < columns.size(); ++c) {
        ColumnInfo ci;
        ci.name = columns.at(c);
        ci.kind = FieldKind::String;
        // The kind comes from the first row with a non-null value in that column: rows {null} and
        // {42} make it Integer. A column that is null everywhere stays String.
        for (const QVariantList &r : rows)
            if (c < r.size() && !r.at(c).isNull() && r.at(c).isValid()) {
                ci.kind = kindOfValue(r.at(c));
                break;
            }
        // Only String columns get a size, 255.
        ci.size = ci.kind == FieldKind::String ? 255 : 0;
        cols.append(ci);
    }
    return table(cols, rows);
}

void RecordingBackend::answer(const QString &sql, const ResultSet &result, Match how)
{
    Fixture f;
    f.text = sql;
    f.how = how;
    if (how == Match::Regex)
        f.re = QRegularExpression(sql);
    f.result = result;
    // Prepending puts the newest fixture first, so it answers before older ones for the same text.
    m_fixtures.prepend(f);
}

void RecordingBackend::answerRows(const QString &sql, qint64 rowsAffected, Match how)
{
    ResultSet rs;
    rs.rowsAffected = rowsAffected;
    answer(sql, rs, how);
    // The fixture just prepended is the first one. rowsOnly lets exec replace a negative count
    // with defaultRowsAffected: answerRows(sql, -1) answers 1 by default.
    m_fixtures.first().rowsOnly = true;
}

void RecordingBackend::fail(const QString &sql, const QString &message, const QString &sqlState, Match how)
{
    Fixture f;
    f.text = sql;
    f.how = how;
    if (how == Match::Regex)
        f.re = QRegularExpression(sql);
    f.isError = true;
    f.message = message;
    f.sqlState = sqlState;
    m_fixtures.prepend(f);
}

void RecordingBackend::failOpen(const QString &message, const QString &sqlState)
{
    // While the message is not empty, every open throws; an empty message turns the failure off.
    m_openError = message;
    m_openState = sqlState;
}

void RecordingBackend::setKeyColumns(const QString &table, const QStringList &keys)
{
    m_keys.insert(table.toUpper(), keys);
}

void RecordingBackend::clearFixtures()
{
    m_fixtures.clear();
    // Only the fixtures and the open error are cleared. Recorded statements, key columns and
    // counters stay.
    m_openError.clear();
}

QStringList RecordingBackend::texts() const
{
    QStringList out;
    for (const Statement &s : statements)
        out << s.sql;
    return out;
}

const RecordingBackend::Fixture *RecordingBackend::find(const QString &sql) const
{
    // The list is searched newest first. Prefix matches when the statement starts with the fixture
    // text.
    for (const Fixture &f : m_fixtures) {
        switch (f.how) {
        case Match::Exact:
            if (f.text == sql)
                return &f;
            break;
        case Match::Prefix:
            if (sql.startsWith(f.text))
                return &f;
            break;
        case Match::Regex:
            if (f.re.match(sql).hasMatch())
                return &f;
            break;
        }
    }
    return nullptr;
}

void RecordingBackend::open(const ConnectTarget &target)
{
    // The attempt is counted before the check, so failed opens count too. The error is marked as a
    // connection error.
    ++opens;
    if (!m_openError.isEmpty())
        throw DbError(m_openError, m_openState, QString(), true);
    m_database = target.database;
    m_open = true;
}

ResultSet RecordingBackend::exec(const QString &sql, const QVariantList &binds, bool wantRows)
{
    // Statements are recorded before the lookup, so failing and unmatched ones appear too.
    // wantRows is ignored: the whole result is returned.
    statements.append({sql, binds});
    if (const Fixture *f = find(sql)) {
        if (f->isError)
            throw DbError(f->message, f->sqlState);
        ResultSet rs = f->result;
        if (f->rowsOnly && rs.rowsAffected < 0)
            rs.rowsAffected = defaultRowsAffected;
        return rs;
    }
    ResultSet rs;
    rs.rowsAffected = defaultRowsAffected;
    return rs;
}

QStringList RecordingBackend::keyColumns(const QString &table)
{
    // Names are upper-cased on both sides, so table names match without regard to case.
    return m_keys.value(table.toUpper());
}

void RecordingBackend::beginTransaction()
{
    // Transactions show up among the recorded statements as these texts.
    statements.append({QStringLiteral("BEGIN TRANSACTION"), {}});
}

void RecordingBackend::commit()
{
    statements.append({QStringLiteral("COMMIT TRANSACTION"), {}});
}

void RecordingBackend::rollback()
{
    statements.append({QStringLiteral("ROLLBACK TRANSACTION"), {}});
}

} // namespace core
