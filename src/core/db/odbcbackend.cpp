/*
 * Runs statements on SQL Server through a named Qt ODBC connection and turns the driver's results
 * and errors into the program's ResultSet and DbError types. open registers and opens the
 * connection under a name unique to each instance, then runs the target's session statements.
 * Every other method looks that connection up again by the name rather than holding it. exec reads
 * a forward-only query to its end and maps each column's kind from its ODBC type or its Qt type.
 * On a failure, fail builds one DbError from Qt's error and the SQLSTATE read from the ODBC
 * handles, and marks connection errors for the lost-connection rule.
 */
#include "core/db/odbcbackend.h"

#include "platform/text/dayserial.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace core {

namespace {

// Shared by every instance: each constructor takes the next value, so two backends never register
// the same Qt connection name.
QAtomicInt g_serial;

// Qt's ODBC driver reads BIT and TINYINT as plain integers; the ODBC type tells them apart.
FieldKind kindOfField(const QSqlField &f)
{
    if (f.typeID() == SQL_BIT)
        return FieldKind::Boolean;
    if (f.typeID() == SQL_TINYINT || f.typeID() == SQL_SMALLINT)
        return FieldKind::SmallInt;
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
        // Only the Int and LongLong types can become AutoInc, and only when the driver flags the
        // field as an auto value.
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
        // A length of 0 or below, or above 8000, gives Memo: a column reported with length 50 is a
        // String of size 50 in exec, one reported with length 0 is a Memo of size 0.
        return (f.length() <= 0 || f.length() > 8000) ? FieldKind::Memo : FieldKind::String;
    default:
        return FieldKind::String;
    }
}

QVariant normalise(const QVariant &v, FieldKind kind)
{
    // NULL stays an invalid QVariant whatever the kind. Boolean is tested before the integer
    // kinds, so a bit read as 1 becomes true rather than 1.
    if (v.isNull())
        return QVariant();
    if (kind == FieldKind::Boolean)
        return QVariant(v.toBool());
    // Every integer kind widens to qint64, and Float, Currency and BCD become double, so the rows
    // hold one value type per kind.
    if (isIntegerKind(kind))
        return QVariant(v.toLongLong());
    if (kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD)
        return QVariant(v.toDouble());
    // The driver makes local date-times; what they read is kept, without the zone.
    if (kind == FieldKind::Date)
        return QVariant(nvx::wallClock(v.toDate()));
    if (kind == FieldKind::Time)
        return QVariant(nvx::timeOfDayValue(v.toTime()));
    if (kind == FieldKind::DateTime)
        return QVariant(nvx::wallClock(v.toDateTime()));
    return v;
}

SQLHANDLE handleOf(const QVariant &v)
{
    // Only a QVariant that holds an SQLHANDLE is dereferenced; anything else, an invalid variant
    // included, gives null, which diagnosticOf answers with an empty Diagnostic.
    if (!v.isValid() || v.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

// The wide-character buffers below are read as char16_t; where SQLWCHAR has another width the
// build stops here instead of misreading them.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

// The first diagnostic record the driver manager keeps for a handle.
OdbcBackend::Diagnostic diagnosticOf(SQLSMALLINT type, SQLHANDLE handle)
{
    OdbcBackend::Diagnostic d;
    if (!handle)
        return d;
    SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLWCHAR text[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Only record 1 is read. `length` reports the message's full length, which can be larger than
    // the buffer when the text was cut.
    const SQLRETURN r = SQLGetDiagRecW(type, handle, 1, state, &native, text, SQL_MAX_MESSAGE_LENGTH, &length);
    if (!SQL_SUCCEEDED(r))
        return d;
    // An SQLSTATE is five characters, for example 08S01; the sixth slot of the buffer holds the
    // terminator.
    d.state = QString::fromUtf16(reinterpret_cast<const char16_t *>(state), SQL_SQLSTATE_SIZE);
    // A reported length past the buffer is cut to the buffer less its terminator, and a negative
    // one to 0.
    d.message = QString::fromUtf16(reinterpret_cast<const char16_t *>(text),
                                   qBound(qsizetype(0), qsizetype(length), qsizetype(SQL_MAX_MESSAGE_LENGTH - 1)));
    return d;
}

} // namespace

// Qt's ODBC driver keeps only the message and the native code of an error; the SQLSTATE that the
// lost-connection rule needs is read from the statement, or from the connection when no
// statement could be made (the link is gone).
OdbcBackend::Diagnostic OdbcBackend::diagnostic(const QSqlQuery *q) const
{
    // The statement handle comes first because a statement's error is recorded on that handle and
    // not on the connection.
    if (q && q->result()) {
        if (const SQLHANDLE statement = handleOf(q->result()->handle()))
            return diagnosticOf(SQL_HANDLE_STMT, statement);
    }
    // The `false` argument looks the connection up without opening it; with no driver the
    // Diagnostic stays empty.
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    return db.driver() ? diagnosticOf(SQL_HANDLE_DBC, handleOf(db.driver()->handle())) : Diagnostic();
}

OdbcBackend::OdbcBackend()
    : m_name(QStringLiteral("nvx_odbc_%1").arg(g_serial.fetchAndAddRelaxed(1)))
{
}

OdbcBackend::~OdbcBackend()
{
    // Closing here also unregisters the Qt connection under this instance's name.
    close();
}

QString OdbcBackend::sqlStateOf(const QSqlError &e)
{
    // A trimmed native code of exactly five digits or capitals, such as 08S01, is returned as it
    // is.
    static const QRegularExpression stateCode(QStringLiteral("^[0-9A-Z]{5}$"));
    const QString native = e.nativeErrorCode().trimmed();
    if (stateCode.match(native).hasMatch())
        return native;
    // Otherwise the first five word characters in brackets win, searched in the driver text and
    // then the database text: "[08001] ..." gives 08001. With no match the result is empty.
    static const QRegularExpression bracketed(QStringLiteral("\\[(\\w{5})\\]"));
    const QString text = e.driverText() + QLatin1Char(' ') + e.databaseText();
    auto m = bracketed.match(text);
    if (m.hasMatch())
        return m.captured(1);
    return QString();
}

void OdbcBackend::fail(const QSqlError &e, bool connecting, const Diagnostic &d)
{
    // The message is the database text followed by the driver text in parentheses: "Login failed."
    // with driver text "Unable to connect" gives "Login failed. (Unable to connect)". With no
    // database text, the driver text alone is used.
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.driverText().trimmed();
    else if (!e.driverText().isEmpty())
        msg += QStringLiteral(" (") + e.driverText().trimmed() + QLatin1Char(')');
    if (msg.isEmpty()) // Qt reports a statement it could not make without any text
        msg = d.message.trimmed();
    // The SQLSTATE read from the handle is preferred; parsing Qt's texts is the fallback when the
    // handle gave none.
    const QString state = d.state.isEmpty() ? sqlStateOf(e) : d.state;
    // The last argument marks a connection error: every failure while connecting, and any error Qt
    // reports as a ConnectionError.
    throw DbError(msg, state, e.nativeErrorCode(), connecting || e.type() == QSqlError::ConnectionError);
}

void OdbcBackend::open(const ConnectTarget &target)
{
    // A connection already registered under this name is removed first, so open can be called
    // again to reconnect.
    close();
    m_database = target.database;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    db.setDatabaseName(target.odbc);
    // Both the login timeout and the connection timeout take target.loginTimeout.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                             .arg(target.loginTimeout));
    if (!db.open()) {
        // The error is copied before the handle is dropped. db is reset so that removeDatabase
        // finds no copy of the connection still in use.
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        fail(e, true);
    }
    // Session statements run in order on the new connection. The first one that fails ends the
    // connection and is thrown as a connecting failure.
    for (const QString &statement : target.sessionStatements) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            const QSqlError e = q.lastError();
            // The diagnostic is read while the query still holds its statement handle. Then the
            // query and db are released before close removes the connection.
            const Diagnostic d = diagnostic(&q);
            q = QSqlQuery();
            db = QSqlDatabase(); // released before the connection is removed
            close();
            fail(e, true, d);
        }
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
    // 08003 lets the lost-connection rule treat a closed connection like a lost one.
    if (!db.isOpen())
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), QStringLiteral("08003"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    // Without binds the text runs directly. Otherwise it is prepared and the values are bound by
    // position, in list order.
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
        fail(q.lastError(), false, diagnostic(&q));
    ResultSet rs;
    // rowsAffected is kept for every statement; columns and rows only for a query that returns a
    // result set.
    rs.rowsAffected = q.numRowsAffected();
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c) {
            const QSqlField f = rec.field(c);
            ColumnInfo ci;
            ci.name = f.name();
            ci.kind = kindOfField(f);
            // Only String columns carry a size; Memo and the other kinds get 0.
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
        // Without wantRows the rows are read and then dropped, so the caller still gets the
        // columns and the count.
        if (!wantRows)
            rs.rows.clear();
    }
    return rs;
}

QStringList OdbcBackend::keyColumns(const QString &table)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // Keys come from Qt's primary index; a table without a primary key, or one the driver does not
    // know, gives an empty list.
    const QSqlIndex idx = db.primaryIndex(table);
    QStringList out;
    for (int i = 0; i < idx.count(); ++i)
        out << idx.fieldName(i);
    return out;
}

void OdbcBackend::beginTransaction()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // No statement is involved here, so failures carry the connection's diagnostic.
    if (!db.transaction())
        fail(db.lastError(), false, diagnostic(nullptr));
}

void OdbcBackend::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.commit())
        fail(db.lastError(), false, diagnostic(nullptr));
}

void OdbcBackend::rollback()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The result is not checked, so rollback never throws. When inTransaction calls it from its
    // catch block, the error that is rethrown is the original one.
    db.rollback();
}

} // namespace core
