// Runs the suites of one area executable: all of them, or the one named by -suite NAME.
#include "testchild.h"
#include "testregistry.h"

#include <QApplication>
#include <QTest>


int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    // A crash test started this binary again as one of its children.
    if (const std::optional<int> child = testsupport::runChildFromArguments(args))
        return *child;
    QString only;
    int at = args.indexOf(QStringLiteral("-suite"));
    if (at > 0 && at + 1 < args.size()) {
        only = args.at(at + 1);
        args.remove(at, 2);
    }
    int failed = 0;
    bool ran = false;
    for (const auto &s : testsupport::suites()) {
        if (!only.isEmpty() && s.name != only)
            continue;
        ran = true;
        auto obj = s.make();
        failed += QTest::qExec(obj.get(), args);
    }
    if (!ran) {
        qWarning("no suite named %s", qPrintable(only));
        return 1;
    }
    return failed ? 1 : 0;
}
