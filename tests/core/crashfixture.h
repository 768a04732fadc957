#pragma once
// What the crash tests' children and parents share: statements as kill points, the end of a
// child, and the framework reopened over the folder a killed child left.
#include "testchild.h"

#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace crashtest {

// Every statement of the connection is a kill point from now on.
inline void killPointsOn(TMoravinDB &db)
{
    db.OnWillExecute = [previous = db.OnWillExecute](TMoravinDB &c, const QString &sql) {
        if (previous)
            previous(c, sql);
        testsupport::passPoint();
    };
}

// Ends a child: the points it passed, then one more point, where a parent that asked for it
// kills the child to look at what the save left.
inline int childEnd(bool saved)
{
    testsupport::tellParent(QStringLiteral("points"), QString::number(testsupport::pointsPassed()));
    testsupport::passPoint();
    return saved ? 0 : 3;
}

// The framework over a folder a child left: its database reopened as the next start opens it.
struct LeftFolder {
    explicit LeftFolder(const QString &folder)
        : oldHome(qgetenv("NUVREX_HOME"))
        , dialogs(std::make_shared<nvx::ScriptedDialogs>())
        , oldDialogs(nvx::setDialogs(dialogs))
    {
        qputenv("NUVREX_HOME", folder.toUtf8());
        core::resetGlobals();
        module = std::make_unique<TFSDM>(nullptr, false);
        module->DB->KeepConnection = true;
    }
    ~LeftFolder()
    {
        module.reset();
        nvx::setDialogs(oldDialogs);
        core::resetGlobals();
        qputenv("NUVREX_HOME", oldHome);
    }
    TMoravinDB &db() { return *module->DB; }
    // The rows of sql, cells joined by "|", rows by a blank.
    QString rows(const QString &sql)
    {
        QStringList out;
        for (const core::Row &r : db().OpenQuery(sql).rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' '));
    }
    QByteArray oldHome;
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    std::shared_ptr<nvx::Dialogs> oldDialogs;
    std::unique_ptr<TFSDM> module;
};

// Every kill point of the child, each run's folder opened as a LeftFolder.
inline void everyKillPoint(const QString &child, const std::function<QString(LeftFolder &)> &state,
                           const QString &given = QString())
{
    testsupport::everyKillPoint(
        child,
        [&](const QString &path) {
            LeftFolder folder(path);
            return state(folder);
        },
        given);
}

} // namespace crashtest
