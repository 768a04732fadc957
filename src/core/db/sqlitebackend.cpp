/*
 * Runs the file dialect on an SQLite database file. open checks the file's header, configures the
 * handle and switches to WAL, and only then makes a reader pool. exec runs exactly one statement
 * and execBatch runs a script. Statements run through exec are kept prepared in a cache keyed by
 * their UTF-8 text, which evicts the least recently used past 256, and each entry also holds the
 * column metadata of its last run. readRows types columns from their declared types, or from the
 * storage classes of their values when there is none. close finalizes the cache and clears the
 * per-file caches, while nonTextColumns keeps a process-wide cache for each file path.
 */
#include "core/db/sqlitebackend.h"

#include "core/db/sqlitecursor.h"
#include "core/db/sqlitefunctions.h"
#include "platform/text/dayserial.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>

#include <sqlite3.h>

namespace core {

namespace {

// Statements kept prepared; the least recently used gives way to a new one.
constexpr int kCacheLimit = 256;

// The message describes the handle's latest failing call, so it must be read right after that
// call.
QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Refuses what is not an SQLite file before SQLite sees it: a real Jet file, an empty file.
void checkFileHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Veritabanı dosyası açılamadı: ") + path + QStringLiteral(" (")
                          + f.errorString() + QLatin1Char(')'),
                      QStringLiteral("08001"), QString(), true);
    // 100 bytes is the length of the SQLite header. A shorter read, such as from an empty file,
    // fails the magic check below.
    const QByteArray head = f.read(100);
    // The Jet or ACE signature sits at offset 4. Such a file is refused with its own message and
    // is not flagged as a connection error.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        throw DbError(QStringLiteral("Bu dosya bir Microsoft Access (Jet) veritabanı: ") + path
                      + QStringLiteral(". Program yalnızca kendi biçimindeki veritabanı dosyalarıyla çalışır; "
                                       "verileri aktararak yeni bir veritabanı oluşturunuz."));
    // The SQLite magic is 16 bytes, including its terminating NUL.
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        throw DbError(QStringLiteral("Geçerli bir veritabanı dosyası değil: ") + path);
}

} // namespace

FieldKind kindFromDeclaredType(const QString &declType, int *size)
{
    // The declared type is upper-cased first, so "nvarchar(50)" is read as NVARCHAR(50).
    const QString t = declType.trimmed().toUpper();
    int len = 0;
    const int open = t.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const int close = t.indexOf(QLatin1Char(')'), open);
        // The length is the first number inside the parentheses: DECIMAL(18,4) gives 18 and
        // NVARCHAR(50) gives 50.
        len = t.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    const QString base = (open >= 0 ? t.left(open) : t).trimmed();
    FieldKind k = FieldKind::Unknown;
    // The order of the tests matters. DATE and TIME come before the integer names, and BIGINT and
    // SMALLINT before INT. So DATETIME is DateTime, BIGINT is LargeInt and INTEGER is Integer.
    if (base.isEmpty())
        k = FieldKind::Unknown;
    else if (base == QLatin1String("BIT") || base.contains(QLatin1String("BOOL")) || base == QLatin1String("YESNO")
             || base == QLatin1String("LOGICAL"))
        k = FieldKind::Boolean;
    else if (base == QLatin1String("DATE"))
        k = FieldKind::Date;
    else if (base == QLatin1String("TIME"))
        k = FieldKind::Time;
    else if (base.contains(QLatin1String("DATE")) || base.contains(QLatin1String("TIME")))
        k = FieldKind::DateTime;
    else if (base.contains(QLatin1String("COUNTER")) || base.contains(QLatin1String("AUTOINC")))
        k = FieldKind::AutoInc;
    else if (base.contains(QLatin1String("BIGINT")))
        k = FieldKind::LargeInt;
    else if (base.contains(QLatin1String("SMALLINT")) || base.contains(QLatin1String("TINYINT"))
             || base == QLatin1String("BYTE"))
        k = FieldKind::SmallInt;
    else if (base.contains(QLatin1String("INT")) || base == QLatin1String("LONG"))
        k = FieldKind::Integer;
    else if (base.contains(QLatin1String("MONEY")) || base.contains(QLatin1String("CURRENCY")))
        k = FieldKind::Currency;
    else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA"))
             || base.contains(QLatin1String("DOUB")) || base.contains(QLatin1String("DECIMAL"))
             || base.contains(QLatin1String("NUMERIC")) || base == QLatin1String("SINGLE"))
        k = FieldKind::Float;
    else if (base.contains(QLatin1String("MEMO")) || base.contains(QLatin1String("NTEXT"))
             || base.contains(QLatin1String("LONGTEXT")) || base.contains(QLatin1String("CLOB")))
        k = FieldKind::Memo;
    else if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("IMAGE"))
             || base.contains(QLatin1String("BINARY")) || base.contains(QLatin1String("OLEOBJECT")))
        k = FieldKind::Blob;
    else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT"))
             || base.contains(QLatin1String("STRING")))
        k = FieldKind::String;
    else
        k = FieldKind::Float; // SQLite's NUMERIC affinity
    // Only String carries a size, 255 when no length was given: NVARCHAR(50) is a String of size
    // 50, VARCHAR a String of size 255, and DECIMAL(18,4) a Float of size 0.
    if (size)
        *size = (k == FieldKind::String) ? (len > 0 ? len : 255) : 0;
    return k;
}

SqliteBackend::~SqliteBackend()
{
    close();
}

void SqliteBackend::fail(const QString &what)
{
    // Extended result codes are switched on in configureSqliteHandle, and the low byte gives the
    // primary code.
    const int code = sqlite3_extended_errcode(m_db);
    QString state;
    // CANTOPEN and IOERR get 08S01, so the lost-connection rule (SQLSTATE 08xxx) treats a lost
    // file like a dropped link. Other errors carry no SQLSTATE.
    if ((code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_IOERR)
        state = QStringLiteral("08S01");
    // The native code is the extended code as decimal text. When `what` is given it prefixes the
    // message, as in "bind: ...".
    throw DbError(what.isEmpty() ? lastError(m_db) : what + QStringLiteral(": ") + lastError(m_db), state,
                  QString::number(code));
}

void SqliteBackend::simple(const char *sql)
{
    char *err = nullptr;
    // This runs fixed statements that return no rows. The error text is allocated by SQLite, so it
    // is freed after copying. The error carries no SQLSTATE.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw DbError(msg);
    }
}

void SqliteBackend::open(const ConnectTarget &target)
{
    // Any handle already open is closed first, so a reopen starts with empty caches.
    close();
    const QString path = target.filePath;
    // A missing path is refused as a connecting error (08001) before SQLite sees it.
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("Veritabanı dosyası bulunamadı: ") + path, QStringLiteral("08001"), QString(),
                      true);
    checkFileHeader(path);
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file is never created.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? lastError(db) : QStringLiteral("open failed");
        // SQLite can return a handle even when the open fails, so it is closed here; sqlite3_close
        // accepts null.
        sqlite3_close(db);
        throw DbError(QStringLiteral("Veritabanı dosyası açılamadı: ") + path + QStringLiteral(" (") + msg
                          + QLatin1Char(')'),
                      QStringLiteral("08001"), QString::number(rc), true);
    }
    m_db = db;
    m_path = path;
    // Once m_db is set, any failure while configuring closes the handle and rethrows, so the
    // backend is left closed rather than half configured.
    try {
        configureSqliteHandle(m_db, target.busyTimeoutMs);
        const bool wal = setWalMode();
        simple("PRAGMA synchronous=FULL");
        // Without WAL a reading handle's lock would make the connection's commits wait.
        if (wal)
            m_readers = std::make_shared<SqliteReaderPool>(path, target.busyTimeoutMs);
    } catch (...) {
        close();
        throw;
    }
}

bool SqliteBackend::setWalMode()
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK)
        fail(QString());
    if (sqlite3_step(st) != SQLITE_ROW) {
        sqlite3_finalize(st);
        fail(QString());
    }
    // The comparison ignores case.
    const bool wal = qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal") == 0;
    sqlite3_finalize(st);
    return wal;
}

void configureSqliteHandle(sqlite3 *db, int busyTimeoutMs)
{
    // A locked database waits up to busyTimeoutMs milliseconds before SQLITE_BUSY. Extended result
    // codes give fail the detailed codes it masks.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // The file-engine functions are registered on each handle; a failure to register throws.
    if (!registerFileEngineFunctions(db))
        throw DbError(QStringLiteral("Veritabanı işlevleri kaydedilemedi."));
}

void SqliteBackend::close()
{
    // Cursors still reading keep their handles until they end.
    m_readers.reset();
    // Kept statements are finalized before the handle closes. sqlite3_close_v2 defers the real
    // close while other statements are still outstanding.
    for (const Prepared &p : std::as_const(m_cache))
        sqlite3_finalize(p.statement);
    m_cache.clear();
    // These caches describe the file just closed; clearing them keeps a reopen from using stale
    // entries.
    m_autoIncCache.clear();
    m_keys.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

int bindSqliteValue(sqlite3_stmt *st, int i, const QVariant &v)
{
    // Null and invalid values are bound as SQL NULL.
    if (v.isNull() || !v.isValid())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QDateTime:
        // Dates and times are bound as day-serial doubles, the form sqliteCellValue turns back
        // into dates for date kinds.
        return sqlite3_bind_double(st, i, nvx::toDaySerial(v.toDateTime()));
    case QMetaType::QDate:
        return sqlite3_bind_double(st, i, nvx::toDaySerial(v.toDate()));
    case QMetaType::QTime:
        return sqlite3_bind_double(st, i, nvx::toDaySerial(v.toTime()));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array dies on return.
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Every other type is bound as UTF-8 text.
        const QByteArray s = v.toString().toUtf8();
        return sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    }
    }
}

void SqliteBackend::bindAll(sqlite3_stmt *st, const QVariantList &binds, int &next)
{
    // SQLite numbers parameters from 1. `next` is a running index into binds, passed by reference,
    // and run starts it at 0.
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i, ++next) {
        // With two parameters and one value, the error names parameter 2. Values beyond the
        // parameter count are left unused.
        if (next >= binds.size())
            throw DbError(QStringLiteral("Parametre değeri eksik (") + QString::number(i) + QLatin1Char(')'));
        if (bindSqliteValue(st, i, binds.at(next)) != SQLITE_OK)
            fail(QStringLiteral("bind"));
    }
}

bool SqliteBackend::isAutoInc(const char *table, const char *column)
{
    if (!table || !column)
        return false;
    // The key joins table and column with a 0x1F byte, so table "a" with column "bc" and table
    // "ab" with column "c" give different keys.
    const QByteArray key = QByteArray(table) + '\x1f' + column;
    auto it = m_autoIncCache.constFind(key);
    if (it != m_autoIncCache.constEnd())
        return *it;
    int notNull = 0, pk = 0, autoinc = 0;
    const char *type = nullptr, *coll = nullptr;
    bool result = false;
    // If the metadata call fails the answer is false. The answer is cached either way, so each
    // table and column is asked only once.
    if (sqlite3_table_column_metadata(m_db, nullptr, table, column, &type, &coll, &notNull, &pk, &autoinc)
        == SQLITE_OK)
        result = autoinc != 0;
    m_autoIncCache.insert(key, result);
    return result;
}

QVariant sqliteValue(sqlite3_stmt *st, int c, FieldKind kind)
{
    // The cell is taken from the statement once: each sqlite3_column_* call locks the connection,
    // the accessors of the value it gives do not (the reading thread is the handle's only user).
    return sqliteCellValue(sqlite3_column_value(st, c), kind);
}

QVariant sqliteCellValue(sqlite3_value *cell, FieldKind kind)
{
    // The cell's storage class decides the value, and the column's kind refines it.
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(cell);
        // An integer becomes a bool for Boolean, a date from its day serial for date kinds, and a
        // double for float kinds: 45000 in a DATE column becomes fromDaySerial(45000.0).
        if (kind == FieldKind::Boolean)
            return QVariant(v != 0);
        if (isDateKind(kind))
            return QVariant(nvx::fromDaySerial(double(v)));
        if (kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD)
            return QVariant(double(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(cell);
        if (kind == FieldKind::Boolean)
            return QVariant(v != 0.0);
        if (isDateKind(kind))
            return QVariant(nvx::fromDaySerial(v));
        return QVariant(v);
    }
    case SQLITE_BLOB: {
        const void *p = sqlite3_value_blob(cell);
        const int n = sqlite3_value_bytes(cell);
        // A blob in a text column is decoded as UTF-8.
        if (isTextKind(kind))
            return QVariant(QString::fromUtf8(static_cast<const char *>(p), n));
        return QVariant(QByteArray(static_cast<const char *>(p), n));
    }
    default: {
        // The text is fetched before the byte count, so the count is the length of its UTF-8 form.
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        const int n = sqlite3_value_bytes(cell);
        return QVariant(QString::fromUtf8(p, n));
    }
    }
}

void SqliteBackend::readColumns(sqlite3_stmt *st, QList<ColumnInfo> &columns, QVector<bool> &typed)
{
    const int n = sqlite3_column_count(st);
    columns.clear();
    typed = QVector<bool>(n, false);
    for (int c = 0; c < n; ++c) {
        ColumnInfo ci;
        ci.name = QString::fromUtf8(sqlite3_column_name(st, c));
        const char *decl = sqlite3_column_decltype(st, c);
        int size = 0;
        // Expressions have no declared type, so they get Unknown and are typed from their values
        // in readRows.
        ci.kind = decl ? kindFromDeclaredType(QString::fromUtf8(decl), &size) : FieldKind::Unknown;
        ci.size = size;
        const char *tab = sqlite3_column_table_name(st, c);
        const char *org = sqlite3_column_origin_name(st, c);
        ci.table = tab ? QString::fromUtf8(tab) : QString();
        ci.origin = org ? QString::fromUtf8(org) : QString();
        // A column counts as an expression when SQLite names no source table for it.
        ci.expression = tab == nullptr;
        // An integer-declared column whose table gives it AUTOINCREMENT becomes AutoInc.
        if (tab && org && isIntegerKind(ci.kind) && isAutoInc(tab, org)) {
            ci.kind = FieldKind::AutoInc;
            ci.autoInc = true;
        }
        typed[c] = ci.kind != FieldKind::Unknown;
        columns.append(ci);
    }
}

namespace {

// A kept statement's columns still stand when their names do: the first step prepares a
// statement again after the schema changed (a table that grew a column with ALTER).
bool sameColumns(sqlite3_stmt *st, const QList<ColumnInfo> &columns)
{
    const int n = sqlite3_column_count(st);
    // A statement with no columns is never taken as unchanged.
    if (n == 0 || n != columns.size())
        return false;
    for (int c = 0; c < n; ++c)
        if (columns.at(c).name != QString::fromUtf8(sqlite3_column_name(st, c)))
            return false;
    return true;
}

} // namespace

void SqliteBackend::readRows(sqlite3_stmt *st, ResultSet &rs, Prepared *kept)
{
    // The columns are read after the first step, which is where SQLite prepares the statement
    // again when the schema changed. A failed step fails first: reading the columns' metadata
    // would clear its message.
    int rc = sqlite3_step(st);
    // fail runs at once, so it reads the step's own message.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QString());
    const int n = sqlite3_column_count(st);
    QVector<bool> typed;
    // A kept statement whose column names are unchanged reuses the cached columns, skipping the
    // declared-type and auto-increment lookups. Otherwise the metadata is read again and stored in
    // the cache entry.
    if (kept && sameColumns(st, kept->columns)) {
        rs.columns = kept->columns;
        typed = kept->typed;
    } else {
        readColumns(st, rs.columns, typed);
        if (kept) {
            kept->columns = rs.columns;
            kept->typed = typed;
        }
    }
    // Rows; columns without a declared type remember the storage classes they saw.
    QVector<int> seen(n, 0); // bit 1 integer, 2 float, 4 text, 8 blob
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        Row row(n);
        for (int c = 0; c < n; ++c) {
            // Only untyped columns track storage classes. Typed columns are converted by their
            // kind.
            if (!typed[c]) {
                const int t = sqlite3_column_type(st, c);
                seen[c] |= t == SQLITE_INTEGER ? 1 : t == SQLITE_FLOAT ? 2 : t == SQLITE_TEXT ? 4 : t == SQLITE_BLOB ? 8 : 0;
            }
            // Untyped columns have kind Unknown, so their values keep their natural types.
            row[c] = sqliteValue(st, c, rs.columns.at(c).kind);
        }
        rs.rows.append(std::move(row));
    }
    // A step that ends in an error after some rows, such as a busy database, fails the whole
    // result.
    if (rc != SQLITE_DONE)
        fail(QString());
    // Expression columns are typed by their values.
    for (int c = 0; c < n; ++c) {
        if (typed[c])
            continue;
        ColumnInfo &ci = rs.columns[c];
        const int s = seen[c];
        // Text outranks blob, blob outranks float and float outranks integer. For text, every
        // value becomes a string and the size is at least 255: a longest value of 300 characters
        // gives 300.
        if (s & 4) {
            ci.kind = FieldKind::String;
            int longest = 0;
            for (Row &r : rs.rows) {
                if (!r[c].isNull() && r[c].typeId() != QMetaType::QString)
                    r[c] = QVariant(r[c].toString());
                longest = qMax(longest, int(r[c].toString().size()));
            }
            ci.size = qMax(255, longest);
        } else if (s & 8) {
            ci.kind = FieldKind::Blob;
        } else if (s & 2) {
            // A column mixing integers and floats becomes all double: 2 becomes 2.0.
            ci.kind = FieldKind::Float;
            for (Row &r : rs.rows)
                if (!r[c].isNull())
                    r[c] = QVariant(r[c].toDouble());
        } else if (s & 1) {
            // A column holding only integers becomes LargeInt.
            ci.kind = FieldKind::LargeInt;
        } else {
            // A column with no values at all, because there are no rows or every value is null,
            // becomes String of size 255.
            ci.kind = FieldKind::String;
            ci.size = 255;
        }
    }
}

namespace {

const QString kOneStatement = QStringLiteral(
    "SQL metni birden çok ifade içeriyor; bir komutta yalnızca bir ifade çalıştırılır. Hiçbir ifade çalıştırılmadı.");
const QString kNulInText = QStringLiteral("SQL metninde NUL karakteri (kod 0) var; komut çalıştırılmadı.");

// SQLite stops reading a text at a NUL byte: what follows it would be dropped unseen.
QByteArray statementText(const QString &sql)
{
    // The check is made on the UTF-8 bytes that go to SQLite.
    QByteArray all = sql.toUtf8();
    if (all.contains('\0'))
        throw DbError(kNulInText);
    return all;
}

} // namespace

bool startsWithEmptyStatement(const QByteArray &text)
{
    const char *p = text.constData();
    const char *end = p + text.size();
    while (p < end) {
        // Whitespace, line comments up to their newline and block comments are skipped. An
        // unterminated block comment runs to the end and gives false.
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f') {
            ++p;
        } else if (end - p >= 2 && p[0] == '-' && p[1] == '-') {
            while (p < end && *p != '\n')
                ++p;
        } else if (end - p >= 2 && p[0] == '/' && p[1] == '*') {
            const char *close = std::search(p + 2, end, "*/", "*/" + 2);
            p = close == end ? end : close + 2;
        } else {
            // The first significant character decides: ";" means the first statement is empty, so
            // " -- x\n;SELECT 1" gives true.
            return *p == ';';
        }
    }
    return false;
}

ResultSet SqliteBackend::exec(const QString &sql, const QVariantList &binds, bool wantRows)
{
    Q_UNUSED(wantRows); // one statement: its rows are the result
    if (!m_db)
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), QStringLiteral("08003"));
    const QByteArray all = statementText(sql);
    // The cache is keyed by the full text. A hit skips preparing and the one-statement check,
    // which the text passed when it was kept.
    auto found = m_cache.find(all);
    if (found != m_cache.end()) {
        // The stamp comes from the m_uses counter; keep evicts the entry with the smallest stamp.
        found->lastUse = ++m_uses;
        return run(found->statement, binds, &found.value());
    }
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, all.constData(), int(all.size()), &st, &tail) != SQLITE_OK)
        fail(QString());
    if (!st) // blanks or a comment only
        return ResultSet();
    // Typed text placed into a statement must never run as one of its own.
    if (startsWithEmptyStatement(all) || !onlyBlanksFollow(tail, all.constData() + all.size())) {
        // The text "SELECT 1; DELETE FROM t" is refused here, and nothing of it runs.
        sqlite3_finalize(st);
        throw DbError(kOneStatement);
    }
    // Only accepted single statements are kept. keep returns the cache entry that run stores
    // column metadata into.
    return run(st, binds, keep(all, st));
}

void SqliteBackend::execBatch(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("Veritabanı bağlantısı kapalı."), QStringLiteral("08003"));
    const QByteArray all = statementText(sql);
    const char *start = all.constData();
    const char *end = start + all.size();
    // Each statement is prepared from where the previous one ended and run at once, so later
    // statements see earlier changes. Batch statements are not cached, and they get no binds, so
    // one with parameters fails in bindAll.
    while (start < end) {
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(m_db, start, int(end - start), &st, &tail) != SQLITE_OK)
            fail(QString());
        // No progress means the end of the script was reached.
        if (!tail || tail <= start) {
            if (st)
                sqlite3_finalize(st);
            break;
        }
        // A piece holding only blanks or comments gives no statement and is skipped.
        if (st)
            run(st, {}, nullptr);
        start = tail;
    }
}

bool SqliteBackend::onlyBlanksFollow(const char *tail, const char *end)
{
    // The rest is prepared piece by piece without running. A real statement or a syntax error
    // gives false: "SELECT 1; -- done" passes, but "SELECT 1; SELECT 2" does not.
    while (tail && tail < end) {
        sqlite3_stmt *next = nullptr;
        const char *rest = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &next, &rest);
        if (next) {
            sqlite3_finalize(next);
            return false;
        }
        if (rc != SQLITE_OK)
            return false;
        if (!rest || rest <= tail)
            break;
        tail = rest;
    }
    return true;
}

// Runs a prepared statement; one that is not kept is finalized afterwards.
ResultSet SqliteBackend::run(sqlite3_stmt *st, const QVariantList &binds, Prepared *kept)
{
    // A kept statement may still hold the previous run's position and values, so it is reset
    // first.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // Finish runs on every exit, including throws from bindAll or readRows. A kept statement is
    // reset for its next use; any other statement is finalized.
    struct Finish {
        sqlite3_stmt *st;
        bool kept;
        ~Finish()
        {
            if (kept)
                sqlite3_reset(st);
            else
                sqlite3_finalize(st);
        }
    } finish{st, kept != nullptr};
    int nextBind = 0;
    bindAll(st, binds, nextBind);
    ResultSet rs;
    // Statements with result columns go through readRows; others are stepped once.
    if (sqlite3_column_count(st) > 0) {
        readRows(st, rs, kept);
    } else {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(QString());
    }
    // sqlite3_changes counts the rows changed by the handle's most recent INSERT, UPDATE or
    // DELETE, so after a SELECT it repeats the previous count. The same holds for lastInsertId.
    rs.rowsAffected = sqlite3_changes(m_db);
    rs.lastInsertId = QVariant(qint64(sqlite3_last_insert_rowid(m_db)));
    return rs;
}

SqliteBackend::Prepared *SqliteBackend::keep(const QByteArray &text, sqlite3_stmt *st)
{
    // When the cache is full, a linear scan finds the smallest lastUse, and that statement is
    // finalized and removed before the new one enters, so the cache never passes 256 entries.
    if (m_cache.size() >= kCacheLimit) {
        auto oldest = m_cache.begin();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        sqlite3_finalize(oldest->statement);
        m_cache.erase(oldest);
    }
    Prepared p;
    p.statement = st;
    p.lastUse = ++m_uses;
    // The pointer points into the hash; run stores the statement's column metadata through it.
    return &m_cache.insert(text, p).value();
}

QSet<QString> SqliteBackend::nonTextColumns()
{
    // Read again only when the schema differs from the last one seen in this file: connections
    // open and close all the time.
    struct Known {
        QString schema;
        QSet<QString> names;
    };
    // This static cache is shared by every backend in the process, keyed by file path and guarded
    // by the mutex.
    static QMutex guard;
    static QHash<QString, Known> known;
    const Row stamp = exec(QStringLiteral("SELECT (SELECT schema_version FROM pragma_schema_version), COUNT(*), "
                                          "TOTAL(LENGTH(sql)) FROM sqlite_master"),
                           {}, true)
                          .rows.value(0);
    // The stamp joins schema version, object count and total SQL length, for example "12/30/4821".
    QStringList parts;
    for (const QVariant &v : stamp)
        parts << v.toString();
    const QString schema = parts.join(QLatin1Char('/'));
    {
        QMutexLocker lock(&guard);
        const auto it = known.constFind(m_path);
        // The same file with the same stamp returns the cached names without reading table info.
        if (it != known.constEnd() && it->schema == schema)
            return it->names;
    }
    const ResultSet rs = exec(QStringLiteral("SELECT p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                             "WHERE m.type IN ('table','view')"),
                              {}, true);
    QSet<QString> plain, text;
    for (const Row &r : rs.rows) {
        // Names are upper-cased. A name counts as text when any table or view declares it text,
        // blob or of no known type, and the result is the plain names less those: CODE INTEGER in
        // one table and CODE TEXT in another leaves CODE out.
        const QString name = r.at(0).toString().toUpper();
        const FieldKind kind = kindFromDeclaredType(r.at(1).toString());
        (kind == FieldKind::Unknown || isTextKind(kind) || kind == FieldKind::Blob ? text : plain).insert(name);
    }
    QMutexLocker lock(&guard);
    // The result is stored under the lock for the next connection to this file.
    Known &k = known[m_path];
    k.schema = schema;
    k.names = plain - text;
    return k.names;
}

QStringList SqliteBackend::keyColumns(const QString &table)
{
    // Results are cached by upper-cased name, empty lists included, until close.
    auto it = m_keys.constFind(table.toUpper());
    if (it != m_keys.constEnd())
        return *it;
    QString t = table;
    // Quotes are doubled so the name embeds as a string literal.
    t.replace(QLatin1String("'"), QLatin1String("''"));
    const ResultSet rs = exec(QStringLiteral("SELECT name, pk FROM pragma_table_info('") + t + QStringLiteral("')"),
                              {}, true);
    QMap<qint64, QString> byOrder;
    for (const Row &r : rs.rows)
        if (r.at(1).toLongLong() > 0)
            byOrder.insert(r.at(1).toLongLong(), r.at(0).toString());
    const QStringList keys = byOrder.values();
    m_keys.insert(table.toUpper(), keys);
    return keys;
}

void SqliteBackend::beginTransaction()
{
    // IMMEDIATE takes the write lock at BEGIN, so a busy database waits for the busy timeout, or
    // fails, here rather than at a later write.
    simple("BEGIN IMMEDIATE");
}

void SqliteBackend::commit()
{
    simple("COMMIT");
}

void SqliteBackend::rollback()
{
    // ROLLBACK is sent only while a transaction is open, that is while autocommit is off. With
    // none open, or with the handle closed, nothing happens.
    if (m_db && !sqlite3_get_autocommit(m_db))
        simple("ROLLBACK");
}

} // namespace core
