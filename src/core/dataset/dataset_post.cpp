// The statements of a post or delete: INSERT, UPDATE and DELETE on the dataset's table with
// bound values, the row found by the table's key (its primary key, else its identity column,
// else all original values).
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"

#include <QRegularExpression>

namespace core {

namespace {

QString bracket(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString stripBrackets(QString t)
{
    t = t.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2);
    return t;
}

bool equalValues(const QVariant &a, const QVariant &b)
{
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
    const int at = upper.indexOf(QLatin1String("FROM "));
    if (at < 0)
        return QString();
    const QString rest = CommandText.mid(at + 5).trimmed();
    return rest.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
}

QString DataSet::checkedTable() const
{
    const QString raw = UpdateTableName().trimmed();
    const QString t = stripBrackets(raw);
    static const QRegularExpression plain(QStringLiteral("^[\\w.]+$"), QRegularExpression::UseUnicodePropertiesOption);
    const bool bracketed = raw.startsWith(QLatin1Char('['));
    if (t.isEmpty() || t.contains(QLatin1Char('[')) || t.contains(QLatin1Char(']'))
        || (!bracketed && !plain.match(t).hasMatch()))
        throw DbError(QStringLiteral("Bu veri kümesinin tablosu belirlenemedi; kayıt değiştirilemez."));
    return t;
}

bool DataSet::belongsToTable(const Field *f, const QString &table) const
{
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
    const QStringList keys = db->KeyColumns(table);
    for (const QString &k : keys) {
        for (const auto &f : m_fields) {
            if (belongsToTable(f.get(), table) && f->ColumnName().compare(k, Qt::CaseInsensitive) == 0) {
                parts.append({f->ColumnName(), values.value(f->Index())});
                break;
            }
        }
    }
    if (!parts.isEmpty() && parts.size() == keys.size())
        return parts;
    parts.clear();
    for (const auto &f : m_fields)
        if (belongsToTable(f.get(), table) && f->AutoInc)
            parts.append({f->ColumnName(), values.value(f->Index())});
    if (!parts.isEmpty())
        return parts;
    for (const auto &f : m_fields)
        if (belongsToTable(f.get(), table) && !f->isBlob())
            parts.append({f->ColumnName(), values.value(f->Index())});
    return parts;
}

QString DataSet::whereClause(const QList<KeyPart> &parts, QVariantList &binds) const
{
    QStringList conds;
    for (const KeyPart &p : parts) {
        if (p.value.isNull() || !p.value.isValid()) {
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
    return m_openedOn ? m_openedOn : EffectiveConnection();
}

void DataSet::InternalInsert()
{
    insertRow(m_cur);
}

void DataSet::InternalUpdate()
{
    updateRow(m_cur, m_oldValues);
}

void DataSet::InternalDelete()
{
    deleteRow(m_rows.at(m_cur).values);
}

void DataSet::insertRow(int row)
{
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
    const bool output = identity && db->isSqlServer();
    if (cols.isEmpty()) {
        sql += output ? QStringLiteral(" OUTPUT INSERTED.") + bracket(identity->ColumnName()) + QStringLiteral(" DEFAULT VALUES")
                      : QStringLiteral(" DEFAULT VALUES");
    } else {
        sql += QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
        if (output)
            sql += QStringLiteral(" OUTPUT INSERTED.") + bracket(identity->ColumnName());
        sql += QStringLiteral(" VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    const ResultSet rs = db->Execute(sql, binds, output);
    // The new key goes into the buffer, so the record can be changed and deleted at once.
    QVariant newId;
    if (output && !rs.rows.isEmpty())
        newId = rs.rows.first().value(0);
    else if (!db->isSqlServer())
        newId = rs.lastInsertId;
    if (newId.isValid() && !newId.isNull()) {
        Field *target = identity;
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
    for (const auto &f : m_fields) {
        if (!belongsToTable(f.get(), table) || f->AutoInc)
            continue;
        const QVariant now = m_rows.at(row).values.value(f->Index());
        if (equalValues(now, oldValues.value(f->Index())))
            continue;
        sets << bracket(f->ColumnName()) + QStringLiteral(" = ?");
        binds << now;
    }
    if (sets.isEmpty())
        return;
    const QString where = whereClause(whereParts(table, oldValues), binds);
    const QString sql = QStringLiteral("UPDATE ") + bracket(table) + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where;
    const qint64 n = db->ExecSQL(sql, binds);
    if (n == 0)
        throw DbError(QStringLiteral("Kayıt güncellenemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir."));
}

void DataSet::deleteRow(const Row &values)
{
    const QString table = checkedTable();
    TMoravinDB *db = statementConnection();
    QVariantList binds;
    const QString where = whereClause(whereParts(table, values), binds);
    const qint64 n = db->ExecSQL(QStringLiteral("DELETE FROM ") + bracket(table) + QStringLiteral(" WHERE ") + where, binds);
    if (n == 0)
        throw DbError(QStringLiteral("Kayıt silinemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir."));
}

} // namespace core
