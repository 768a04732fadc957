#pragma once
// The launcher on the Linux desktop: documents and URLs through the desktop's handler, the first
// text editor and calculator found on PATH, programs started detached with argument lists.
#include "platform/launcher.h"

namespace nvx {

class QtLauncher : public Launcher
{
public:
    bool openDocument(const QString &pathOrUrl) override;
    bool editText(const QString &path) override;
    bool calculator() override;
    bool start(const QString &program, const QStringList &args) override;
};

QStringList textEditorCandidates();
QStringList calculatorCandidates();
// The first of the programs found on PATH (its full path), or "".
QString findProgram(const QStringList &candidates);

} // namespace nvx
