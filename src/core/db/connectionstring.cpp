/*
 * Reads ADO-form connection strings and turns them into a connection target. parsePairs splits a
 * string into key/value pairs, which connectionValue and hasConnectionKey search by key without
 * regard to case. mapConnectionString picks the engine from the provider. For SQL Server it builds
 * a FreeTDS ODBC string through freeTdsString, whose values pass through odbcValue for bracing.
 */
#include "core/db/connectionstring.h"

#include "platform/paths.h"

#include <QDir>

namespace core {

namespace {

// Splits "a=b;c=d" honouring values in double quotes.
QList<QPair<QString, QString>> parsePairs(const QString &s)
{
    QList<QPair<QString, QString>> out;
    QString part;
    bool quoted = false;
    // A piece without '=' or starting with '=' is dropped. A value wholly in quotes loses them, so
    // Password="a;b" gives the pair (Password, a;b).
    auto flush = [&] {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0) {
            QString v = part.mid(eq + 1).trimmed();
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2);
            out.append({part.left(eq).trimmed(), v});
        }
        part.clear();
    };
    for (QChar c : s) {
        // The quote toggles the state and is still kept in the piece, so a ';' between quotes
        // stays part of the value.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted)
            flush();
        else
            part.append(c);
    }
    flush();
    return out;
}

// ODBC values with special characters go between braces.
QString odbcValue(const QString &v)
{
    // Values with leading or trailing blanks are braced too. A '}' inside is doubled, so p}w
    // becomes {p}}w}.
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}'))
        || v.contains(QLatin1Char('=')) || v != v.trimmed())
        return QLatin1Char('{') + QString(v).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
    return v;
}

} // namespace

QString connectionValue(const QString &connectionString, const QString &key)
{
    // When a key appears more than once, its first value is returned.
    for (const auto &p : parsePairs(connectionString))
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    return QString();
}

bool hasConnectionKey(const QString &connectionString, const QString &key)
{
    for (const auto &p : parsePairs(connectionString))
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isSqlServerProvider(const QString &connectionString)
{
    return connectionString.contains(QLatin1String("Provider=SQLOLEDB"), Qt::CaseInsensitive);
}

QString freeTdsString(const QString &dataSource, const QString &database, const QString &user,
                      const QString &password)
{
    QString host = dataSource.trimmed();
    QString port = QStringLiteral("1433");
    QString instance;
    // Data Source may carry a port after a comma and an instance after a backslash. For example,
    // srv\INST,1500 gives host srv, instance INST and port 1500.
    const int comma = host.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    const int slash = host.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        instance = host.mid(slash + 1);
        host = host.left(slash);
    }
    // A dot, (local) or an empty host all mean the local machine, which is reached by its loopback
    // address.
    if (host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0
        || host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    QString s = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(instance.isEmpty() ? host : host + QLatin1Char('\\') + instance) + QLatin1Char(';');
    // A named instance without an explicit port gets no PORT, so srv\INST gives only
    // SERVER=srv\INST. A bare host gets port 1433.
    if (instance.isEmpty() || comma >= 0)
        s += QStringLiteral("PORT=") + port + QLatin1Char(';');
    s += QStringLiteral("DATABASE=") + odbcValue(database) + QLatin1Char(';');
    s += QStringLiteral("UID=") + odbcValue(user) + QLatin1Char(';');
    s += QStringLiteral("PWD=") + odbcValue(password) + QLatin1Char(';');
    s += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    return s;
}

ConnectTarget mapConnectionString(const QString &cs, int loginTimeout)
{
    ConnectTarget t;
    t.loginTimeout = loginTimeout;
    const QString provider = connectionValue(cs, QStringLiteral("Provider"));
    const QString source = connectionValue(cs, QStringLiteral("Data Source"));
    // isSqlServerProvider matches Provider=SQLOLEDB anywhere in the string, so SQLOLEDB.1 counts
    // too. The native client and MSOLEDBSQL providers are matched on the start of the Provider
    // value.
    if (isSqlServerProvider(cs) || provider.startsWith(QLatin1String("SQLNCLI"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("MSOLEDBSQL"), Qt::CaseInsensitive)) {
        t.engine = ConnectTarget::Engine::SqlServer;
        t.server = source;
        t.database = connectionValue(cs, QStringLiteral("Initial Catalog"));
        t.odbc = freeTdsString(source, t.database, connectionValue(cs, QStringLiteral("User ID")),
                               connectionValue(cs, QStringLiteral("Password")));
        t.sessionStatements = QStringList{QStringLiteral("SET DATEFORMAT mdy")};
        return t;
    }
    if (provider.startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive)) {
        // An empty Data Source is refused before any file path is made.
        if (source.trimmed().isEmpty())
            throw DbError(QStringLiteral("Veritabanı dosyası belirtilmemiş."));
        t.engine = ConnectTarget::Engine::File;
        t.filePath = nvx::resolvePath(source.trimmed());
        return t;
    }
    // Any other provider is refused, including an absent one.
    throw DbError(QStringLiteral("Tanınmayan veri sağlayıcısı: ") + provider);
}

} // namespace core
