#pragma once
// A recording SQL Server connection whose CONFIG table is real: statements on CONFIG run on an
// SQLite copy of the template database (so parameters and upgrade flags persist across starts),
// everything else is recorded and answered from fixtures. Both kinds are kept in `statements`.
#include "core/db/moravindb.h"
#include "core/db/recordingbackend.h"
#include "core/db/sqlitebackend.h"
#include "core/fsdm/fsdm.h"

#include <QRegularExpression>

#include <memory>

namespace coretest {

class ServerWithConfig : public core::RecordingBackend
{
public:
    explicit ServerWithConfig(const QString &dbFile)
    {
        core::ConnectTarget t;
        t.filePath = dbFile;
        m_config.open(t);
        // A database in use has its business date.
        answer(QStringLiteral("SELECT TARIH FROM PTARIH"),
               table({column(QStringLiteral("TARIH"), core::FieldKind::DateTime)},
                     {{QVariant(QDateTime(QDate::currentDate(), QTime(0, 0)))}}));
    }
    static bool touchesConfig(const QString &sql)
    {
        static const QRegularExpression re(QStringLiteral("\\bCONFIG\\b"), QRegularExpression::CaseInsensitiveOption);
        return re.match(sql).hasMatch();
    }
    core::ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override
    {
        if (!touchesConfig(sql))
            return RecordingBackend::exec(sql, binds, wantRows);
        statements.append({sql, binds});
        return m_config.exec(sql, binds, wantRows);
    }
    void beginTransaction() override { m_config.beginTransaction(); }
    void commit() override { m_config.commit(); }
    void rollback() override { m_config.rollback(); }

    // What was sent besides the parameter store.
    QStringList others() const
    {
        QStringList out;
        for (const Statement &s : statements)
            if (!touchesConfig(s.sql))
                out << s.sql;
        return out;
    }
    // Schema statements among them.
    QStringList ddl() const
    {
        static const QRegularExpression re(QStringLiteral("^\\s*(CREATE|ALTER|DROP|IF NOT EXISTS)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        for (const QString &s : others())
            if (re.match(s).hasMatch())
                out << s;
        return out;
    }

private:
    core::SqliteBackend m_config;
};

// Installs the backend on the module's main connection and returns it.
inline ServerWithConfig *installServer(TFSDM &module, const QString &dbFile)
{
    auto backend = std::make_unique<ServerWithConfig>(dbFile);
    ServerWithConfig *p = backend.get();
    module.DB->setBackend(std::move(backend));
    return p;
}

inline const QByteArray kServerIni =
    "[Database]\r\nSQL Server 2000=1\r\n[SQL Server Params]\r\nServer Name=SRV\r\nDatabase Name=MYDB\r\n";

} // namespace coretest
