#include "core/db/odbcbackend.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace core {

namespace {

QAtomicInt g_serial;

FieldKind kindOfField(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return FieldKind::SmallInt;
    case QMetaType::Int:
    case QMetaType::UInt:
        return f.isAutoValue() ? FieldKind::AutoInc : FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return f.isAutoValue() ? FieldKind::AutoInc : FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    case QMetaType::QString:
        return (f.length() <= 0 || f.length() > 8000) ? FieldKind::Memo : FieldKind::String;
    default:
        return FieldKind::String;
    }
}

QVariant normalise(const QVariant &v, FieldKind kind)
{
    if (v.isNull())
        return QVariant();
    if (isIntegerKind(kind))
        return QVariant(v.toLongLong());
    if (kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD)
        return QVariant(v.toDouble());
    if (kind == FieldKind::Date)
        return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
    if (kind == FieldKind::Time)
        return QVariant(QDateTime(QDate(1899, 12, 30), v.toTime()));
    return v;
}

} // namespace

OdbcBackend::OdbcBackend()
    : m_name(QStringLiteral("nvx_odbc_%1").arg(g_serial.fetchAndAddRelaxed(1)))
{
}

OdbcBackend::~OdbcBackend()
{
    close();
}

QString OdbcBackend::sqlStateOf(const QSqlError &e)
{
    static const QRegularExpression stateCode(QStringLiteral("^[0-9A-Z]{5}$"));
    const QString native = e.nativeErrorCode().trimmed();
    if (stateCode.match(native).hasMatch())
        return native;
    static const QRegularExpression bracketed(QStringLiteral("\\[(\\w{5})\\]"));
    const QString text = e.driverText() + QLatin1Char(' ') + e.databaseText();
    auto m = bracketed.match(text);
    if (m.hasMatch())
        return m.captured(1);
    return QString();
}

void OdbcBackend::fail(const QSqlError &e, bool connecting)
{
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.driverText().trimmed();
    else if (!e.driverText().isEmpty())
        msg += QStringLiteral(" (") + e.driverText().trimmed() + QLatin1Char(')');
    throw DbError(msg, sqlStateOf(e), e.nativeErrorCode(), connecting || e.type() == QSqlError::ConnectionError);
}

void OdbcBackend::open(const ConnectTarget &target)
{
    close();
    m_database = target.database;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    db.setDatabaseName(target.odbc);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(target.loginTimeout));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        fail(e, true);
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET DATEFORMAT mdy"))) {
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        close();
        fail(e, true);
    }
}

void OdbcBackend::close()
{
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool OdbcBackend::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

ResultSet OdbcBackend::exec(const QString &sql, const QVariantList &binds, bool wantRows)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), QStringLiteral("08003"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &b : binds)
                q.addBindValue(b);
            ok = q.exec();
        }
    }
    if (!ok)
        fail(q.lastError(), false);
    ResultSet rs;
    rs.rowsAffected = q.numRowsAffected();
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c) {
            const QSqlField f = rec.field(c);
            ColumnInfo ci;
            ci.name = f.name();
            ci.kind = kindOfField(f);
            ci.size = ci.kind == FieldKind::String ? f.length() : 0;
            ci.autoInc = f.isAutoValue();
            ci.required = f.requiredStatus() == QSqlField::Required;
            ci.table = f.tableName();
            rs.columns.append(ci);
        }
        while (q.next()) {
            Row row(rec.count());
            for (int c = 0; c < rec.count(); ++c)
                row[c] = normalise(q.value(c), rs.columns.at(c).kind);
            rs.rows.append(std::move(row));
        }
        if (!wantRows)
            rs.rows.clear();
    }
    return rs;
}

QStringList OdbcBackend::keyColumns(const QString &table)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const QSqlIndex idx = db.primaryIndex(table);
    QStringList out;
    for (int i = 0; i < idx.count(); ++i)
        out << idx.fieldName(i);
    return out;
}

void OdbcBackend::beginTransaction()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction())
        fail(db.lastError(), false);
}

void OdbcBackend::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.commit())
        fail(db.lastError(), false);
}

void OdbcBackend::rollback()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.rollback();
}

} // namespace core
