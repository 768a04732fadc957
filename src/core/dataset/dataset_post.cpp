// The statements of a post or delete: INSERT, UPDATE and DELETE on the dataset's table with
// bound values, the row found by the table's key (its primary key, else its identity column,
// else all original values). An UPDATE also asks the columns it changes to hold still what was
// read, so a change another station made meanwhile is refused instead of overwritten.
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"

#include <QRegularExpression>

#include <algorithm>

namespace core {

namespace {

QString bracket(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString stripBrackets(QString t)
{
    // Removes one pair of brackets only when the trimmed text both starts with [ and ends with ]:
    // "[STOK]" gives STOK, while "[STOK" stays as it is.
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2);
    return t;
}

// Whether a value read from a column of this kind is kept as it is by a field of that kind.
bool storesAlike(FieldKind column, FieldKind field)
{
    // Integer kinds pair with integer kinds, text with text, date with date, and any kind pairs
    // with itself. RefreshRecord keeps such a value uncoerced: an Integer column read into a
    // LargeInt field is kept, but a Float column read into an Integer field is coerced.
    return (isIntegerKind(column) && isIntegerKind(field)) || (isTextKind(column) && isTextKind(field))
        || column == field || (isDateKind(column) && isDateKind(field));
}

bool equalValues(const QVariant &a, const QVariant &b)
{
    // Null and invalid variants count as the same empty value. Two empties are equal and an empty
    // never equals a value; otherwise QVariant equality decides.
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    return a == b;
}

} // namespace

QString DataSet::UpdateTableName() const
{
    // The word after FROM of the command text.
    const QString upper = CommandText.toUpper();
    // The search runs on upper-cased text so any letter case of FROM matches, but the offset is
    // applied to the original text, whose letters keep their case; 5 skips "FROM ". From "select *
    // from [STOK] where A=1" the word is [STOK].
    const int at = upper.indexOf(QLatin1String("FROM "));
    if (at < 0)
        return QString();
    const QString rest = CommandText.mid(at + 5).trimmed();
    // The first whitespace-separated word after FROM, with its brackets kept; checkedTable strips
    // them.
    return rest.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
}

QString DataSet::checkedTable() const
{
    const QString raw = UpdateTableName().trimmed();
    const QString t = stripBrackets(raw);
    // Unicode properties let \w match letters beyond ASCII.
    static const QRegularExpression plain(QStringLiteral("^[\\w.]+$"), QRegularExpression::UseUnicodePropertiesOption);
    const bool bracketed = raw.startsWith(QLatin1Char('['));
    // An unbracketed name must be only word characters and dots, such as dbo.STOK. A bracketed
    // name is taken as written, but it may hold no bracket once the outer pair is gone: "[a]b]"
    // strips to a]b and is refused. An empty name is refused too, so no statement is ever built
    // without a table.
    if (t.isEmpty() || t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']'))
        || (!bracketed && !plain.match(t).hasMatch()))
        throw DbError(QStringLiteral("Bu veri kümesinin tablosu belirlenemedi; kayıt değiştirilemez."));
    return t;
}

bool DataSet::belongsToTable(const Field *f, const QString &table) const
{
    // Only data fields without an Expression are columns of the table. A field with no OriginTable
    // is taken to belong to it; one with an OriginTable must name this table, letter case ignored.
    if (!f->isDataField() || f->Expression)
        return false;
    if (f->OriginTable.isEmpty())
        return true;
    return f->OriginTable.compare(table, Qt::CaseInsensitive) == 0;
}

QList<DataSet::KeyPart> DataSet::whereParts(const QString &table, const Row &values) const
{
    QList<KeyPart> parts;
    TMoravinDB *db = statementConnection();
    // First tier: the table's key columns as the connection reports them, each matched by name,
    // letter case ignored, to a field of this table.
    const QStringList keys = db->KeyColumns(table);
    for (const QString &k : keys) {
        for (const auto &f : m_fields) {
            if (belongsToTable(f.get(), table) && f->ColumnName().compare(k, Qt::CaseInsensitive) == 0) {
                parts.append({f->ColumnName(), values.value(f->Index())});
                break;
            }
        }
    }
    // The key is used only when every key column was found among the fields. With key columns ID
    // and LINE but only ID loaded, the key cannot pin the row, so the next tier is tried. An empty
    // key list also falls through.
    if (!parts.isEmpty() && parts.size() == keys.size())
        return parts;
    parts.clear();
    // Second tier: every identity (AutoInc) column of the table.
    for (const auto &f : m_fields)
        if (belongsToTable(f.get(), table) && f->AutoInc)
            parts.append({f->ColumnName(), values.value(f->Index())});
    if (!parts.isEmpty())
        return parts;
    // Last tier: every non-blob column, each carrying its field, so whereClause compares it
    // through readValueCheck. Such parts match the row only while none of those columns has been
    // changed elsewhere.
    for (const auto &f : m_fields)
        if (belongsToTable(f.get(), table) && !f->isBlob())
            parts.append({f->ColumnName(), values.value(f->Index()), f.get()});
    return parts;
}

// The condition that a changed column still holds the value read, compared exactly (a change of
// letter case is a change). The file engine reads the stored value as the field read it and the
// value held, bound as it was read, the same way (NVX_SAME_AS_READ): whatever form the value is
// stored in, it matches itself. SQL Server's columns hold their own types: flags compare as true
// or false, dates within a millisecond, texts by their characters; long texts and binaries are
// not compared.
QString DataSet::readValueCheck(const Field *f, const QVariant &old, QVariantList &binds, bool server)
{
    const QString column = bracket(f->ColumnName());
    // A value read as empty is matched with IS NULL and binds nothing.
    if (old.isNull() || !old.isValid())
        return column + QStringLiteral(" IS NULL");
    // On the file engine, the column, the bound value and the field kind's number all go to
    // NVX_SAME_AS_READ, which does the comparison.
    if (!server) {
        binds << old;
        return QStringLiteral("NVX_SAME_AS_READ(") + column + QStringLiteral(", ?, ")
            + QString::number(int(f->DataType)) + QLatin1Char(')');
    }
    // A flag binds nothing: a true value read matches any non-zero value, and a false one matches
    // 0.
    if (f->DataType == FieldKind::Boolean)
        return column + (f->coerce(old).toBool() ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    // A valid date-time matches within one millisecond either way. Read at 10:00:00.500, the
    // bounds bound are 10:00:00.499 and 10:00:00.501, both included.
    if (isDateKind(f->DataType) && old.typeId() == QMetaType::QDateTime && old.toDateTime().isValid()) {
        const QDateTime at = old.toDateTime();
        binds << at.addMSecs(-1) << at.addMSecs(1);
        return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    }
    binds << old;
    // The binary collation makes the comparison exact: ABC as read does not match abc as stored.
    if (isTextKind(f->DataType))
        return column + QStringLiteral(" = ? COLLATE Latin1_General_BIN2");
    return column + QStringLiteral(" = ?");
}

QString DataSet::whereClause(const QList<KeyPart> &parts, QVariantList &binds) const
{
    // Each condition appends its own binds in the order of the conditions, so question marks and
    // binds stay paired. A caller must already have bound everything that comes earlier in the
    // statement.
    QStringList conds;
    const bool server = statementConnection()->isSqlServer();
    for (const KeyPart &p : parts) {
        // Parts from the last tier carry their field and get the read-value comparison; key and
        // identity parts become a plain equality or IS NULL.
        if (p.field) {
            conds << readValueCheck(p.field, p.value, binds, server);
        } else if (p.value.isNull() || !p.value.isValid()) {
            conds << bracket(p.column) + QStringLiteral(" IS NULL");
        } else {
            conds << bracket(p.column) + QStringLiteral(" = ?");
            binds << p.value;
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

TMoravinDB *DataSet::statementConnection() const
{
    // The connection recorded in m_openedOn when set, else EffectiveConnection. The statements of
    // a post and the key lookups they need all go through it.
    return m_openedOn ? m_openedOn : EffectiveConnection();
}

void DataSet::InternalInsert()
{
    insertRow(m_cur);
}

void DataSet::InternalUpdate()
{
    // m_oldValues holds the record as it was before the edit; the where clause and the read-value
    // checks come from it, not from the edited values.
    updateRow(m_cur, m_oldValues);
}

void DataSet::InternalDelete()
{
    // The key is taken from the record's values as they stand in the buffer.
    deleteRow(m_rows.at(m_cur).values);
}

void DataSet::insertRow(int row)
{
    // Throws before anything is bound when the table cannot be named.
    const QString table = checkedTable();
    TMoravinDB *db = statementConnection();
    const Row &values = m_rows.at(row).values;
    QStringList cols;
    QStringList marks;
    QVariantList binds;
    Field *identity = nullptr;
    for (const auto &f : m_fields) {
        if (!belongsToTable(f.get(), table))
            continue;
        // An identity column is never written; the database assigns it, and the value is read back
        // below.
        if (f->AutoInc) {
            identity = f.get();
            continue;
        }
        const QVariant v = values.value(f->Index());
        if (v.isNull() || !v.isValid()) // leave the column to its default
            continue;
        cols << bracket(f->ColumnName());
        marks << QStringLiteral("?");
        binds << v;
    }
    QString sql = QStringLiteral("INSERT INTO ") + bracket(table);
    // OUTPUT is used only on SQL Server and only when the table has an identity field; other
    // engines report the new key as lastInsertId.
    const bool output = identity && db->isSqlServer();
    // With no value to write, the statement becomes INSERT INTO [T] DEFAULT VALUES, and OUTPUT
    // goes before DEFAULT VALUES.
    if (cols.isEmpty()) {
        sql += output ? QStringLiteral(" OUTPUT INSERTED.") + bracket(identity->ColumnName()) + QStringLiteral(" DEFAULT VALUES")
                      : QStringLiteral(" DEFAULT VALUES");
    } else {
        sql += QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
        // OUTPUT INSERTED sits between the column list and VALUES.
        if (output)
            sql += QStringLiteral(" OUTPUT INSERTED.") + bracket(identity->ColumnName());
        sql += QStringLiteral(" VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The third argument is true only when OUTPUT makes the statement return a row.
    const ResultSet rs = db->Execute(sql, binds, output);
    // The new key goes into the buffer, so the record can be changed and deleted at once.
    QVariant newId;
    // On SQL Server without OUTPUT no key is read back, since lastInsertId is used only for other
    // engines.
    if (output && !rs.rows.isEmpty())
        newId = rs.rows.first().value(0);
    else if (!db->isSqlServer())
        newId = rs.lastInsertId;
    if (newId.isValid() && !newId.isNull()) {
        Field *target = identity;
        // With no identity field, the key goes to a sole integer key column left empty in the
        // buffer: key NO left null with a lastInsertId of 42 puts 42 into NO. A key the user
        // filled in is left alone.
        if (!target) {
            const QStringList keys = db->KeyColumns(table);
            if (keys.size() == 1)
                for (const auto &f : m_fields) {
                    const QVariant v = values.value(f->Index());
                    if (belongsToTable(f.get(), table) && isIntegerKind(f->DataType)
                        && f->ColumnName().compare(keys.first(), Qt::CaseInsensitive) == 0 && (v.isNull() || !v.isValid()))
                        target = f.get();
                }
        }
        if (target) {
            // The value is coerced to the field's kind, then the views are told that the rows
            // changed.
            m_rows[row].values[target->Index()] = target->coerce(newId);
            rowsChanged();
        }
    }
}

void DataSet::updateRow(int row, const Row &oldValues)
{
    const QString table = checkedTable();
    TMoravinDB *db = statementConnection();
    QStringList sets;
    QVariantList binds;
    QList<const Field *> changed;
    // Only table columns that are not identity, have InUpdate set, and hold a value different from
    // the one read (by equalValues) go into SET.
    for (const auto &f : m_fields) {
        if (!belongsToTable(f.get(), table) || f->AutoInc || !f->InUpdate)
            continue;
        const QVariant now = m_rows.at(row).values.value(f->Index());
        if (equalValues(now, oldValues.value(f->Index())))
            continue;
        sets << bracket(f->ColumnName()) + QStringLiteral(" = ?");
        binds << now;
        changed << f.get();
    }
    // When nothing changed, no statement is sent and the post succeeds.
    if (sets.isEmpty())
        return;
    // The row is found by its values as read, so a key changed in this edit still finds the stored
    // row. whereClause appends its binds after the SET binds, matching their order in the text.
    const QList<KeyPart> parts = whereParts(table, oldValues);
    QString where = whereClause(parts, binds);
    // Each changed non-blob column not already in the where clause must still hold its read value.
    // Changing PRICE from 10 to 12 on key ID 5 on SQL Server gives UPDATE [T] SET [PRICE] = ?
    // WHERE [ID] = ? AND [PRICE] = ?, bound 12, 5, 10.
    for (const Field *f : std::as_const(changed)) {
        if (f->isBlob())
            continue;
        const bool located = std::any_of(parts.begin(), parts.end(), [f](const KeyPart &p) {
            return p.column.compare(f->ColumnName(), Qt::CaseInsensitive) == 0;
        });
        if (!located)
            where += QStringLiteral(" AND ") + readValueCheck(f, oldValues.value(f->Index()), binds, db->isSqlServer());
    }
    const QString sql = QStringLiteral("UPDATE ") + bracket(table) + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
    const qint64 n = db->ExecSQL(sql, binds);
    // No row was touched: the row was deleted, its key was changed, or a checked column changed
    // since it was read. The error stops the post.
    if (n == 0)
        throw DbError(QStringLiteral("Kayıt güncellenemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir."));
}

void DataSet::deleteRow(const Row &values)
{
    const QString table = checkedTable();
    TMoravinDB *db = statementConnection();
    QVariantList binds;
    // The condition comes from the values in the buffer as they stand.
    const QString where = whereClause(whereParts(table, values), binds);
    const qint64 n = db->ExecSQL(QStringLiteral("DELETE FROM ") + bracket(table) + QStringLiteral(" WHERE ") + where, binds);
    if (n == 0)
        throw DbError(QStringLiteral("Kayıt silinemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir."));
}

bool DataSet::RefreshRecord()
{
    checkActive();
    // The refresh is refused unless the dataset is active, browsing and holds no pending updates,
    // since the read overwrites the record's values.
    if (m_state != DataSetState::Browse || UpdatesPending())
        throw namedError(QStringLiteral("Değişmiş kayıt yeniden okunamaz"));
    // With no current record there is nothing to read, so the result is false.
    if (m_cur < 0)
        return false;
    const QString table = checkedTable();
    QStringList columns;
    QList<Field *> fields;
    // Only the table's columns are read; calculated fields and fields of other tables keep their
    // values.
    for (const auto &f : m_fields) {
        if (belongsToTable(f.get(), table)) {
            columns << bracket(f->ColumnName());
            fields << f.get();
        }
    }
    // When no field is a column of the table, no statement is sent and the result is false.
    if (fields.isEmpty())
        return false;
    QVariantList binds;
    // The row is found by the current values. Under the last tier of whereParts, a row changed
    // elsewhere no longer matches.
    const QString where = whereClause(whereParts(table, m_rows.at(m_cur).values), binds);
    const ResultSet rs = statementConnection()->Execute(QStringLiteral("SELECT ") + columns.join(QLatin1Char(','))
                                                            + QStringLiteral(" FROM ") + bracket(table)
                                                            + QStringLiteral(" WHERE ") + where,
                                                        binds, true);
    // When no row comes back, the record stays as it was and the result is false.
    if (rs.rows.isEmpty())
        return false;
    const Row &stored = rs.rows.first();
    Record &record = m_rows[m_cur];
    for (int i = 0; i < fields.size(); ++i) {
        Field *f = fields.at(i);
        const QVariant v = stored.value(i);
        // The select lists columns in the order of fields, so result column i belongs to
        // fields[i]. A value whose column kind stores alike is kept; any other value, or one
        // without a column description, is coerced.
        const bool alike = i < rs.columns.size() && storesAlike(rs.columns.at(i).kind, f->DataType);
        record.values[f->Index()] = alike ? v : f->coerce(v);
    }
    // Under BatchOptimistic, the batch copy with the same id gets the fresh values too, so the two
    // copies agree.
    if (m_lockType == LockType::BatchOptimistic)
        for (Record &r : m_batchRows)
            if (r.id == record.id)
                r.values = record.values;
    // Views are told first, calculated fields are then recomputed from the new values, and the
    // record is emitted last.
    rowsChanged();
    if (hasCalcFields())
        calcRow(m_cur);
    emitRecord(m_cur);
    return true;
}

} // namespace core
