#pragma once
// Starting desktop programs: always with argument lists, never a command string.
#include <QString>
#include <QStringList>

#include <memory>

namespace nvx {

class Launcher
{
public:
    virtual ~Launcher() = default;
    virtual bool openDocument(const QString &pathOrUrl) = 0; // the desktop's handler
    virtual bool editText(const QString &path) = 0;          // a text editor
    virtual bool calculator() = 0;
    virtual bool start(const QString &program, const QStringList &args) = 0;
};

Launcher &launcher();
std::shared_ptr<Launcher> setLauncher(std::shared_ptr<Launcher> l);

} // namespace nvx
