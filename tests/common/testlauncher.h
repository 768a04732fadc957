#pragma once
// A desktop launcher for tests: nothing is started, every call is recorded.
#include "platform/launcher.h"

#include <QStringList>

namespace testsupport {

class RecordingLauncher : public nvx::Launcher
{
public:
    bool openDocument(const QString &p) override
    {
        opened << p;
        calls << QStringLiteral("open ") + p;
        return true;
    }
    bool editText(const QString &p) override
    {
        edited << p;
        calls << QStringLiteral("edit ") + p;
        return true;
    }
    bool calculator() override
    {
        calls << QStringLiteral("calculator");
        return true;
    }
    bool start(const QString &program, const QStringList &args) override
    {
        calls << QStringLiteral("start ") + program + QLatin1Char(' ') + args.join(QLatin1Char('|'));
        return true;
    }
    QStringList opened; // openDocument
    QStringList edited; // editText
    QStringList calls;  // every call in order
};

} // namespace testsupport
