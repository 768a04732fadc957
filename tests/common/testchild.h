#pragma once
// Child processes of the crash tests. A test binary started with "-child NAME" runs the routine
// registered under NAME in place of its suites and exits with the routine's result. The child
// builds its own program folder and database, tells the parent where they are, and dies by
// SIGKILL at the point the parent chose: the n-th call of passPoint(). A child killed keeps its
// folder for the parent to look at; the parent removes it.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace testsupport {

using ChildRoutine = std::function<int()>;
bool registerChild(const QString &name, ChildRoutine routine);
// The routine's exit code when the arguments name a child; nothing otherwise.
std::optional<int> runChildFromArguments(const QStringList &args);

struct ChildResult {
    bool finished = false; // ended within the time
    bool killed = false;   // ended by a signal
    int exitCode = -1;
    QHash<QString, QString> told; // what it told the parent
    QByteArray errors;            // its standard error
    int points() const { return told.value(QStringLiteral("points"), QStringLiteral("-1")).toInt(); }
    QString folder() const { return told.value(QStringLiteral("folder")); }
};
// Runs this test binary as the child NAME that dies at point killAt (0: never), with the
// variables of environment set besides this process's own (TZ for another zone).
ChildResult runChild(const QString &name, int killAt, int timeoutMs = 60000,
                     const QHash<QString, QString> &environment = {});
// Removes a folder a killed child left behind (only below the temporary folder).
void removeChildFolder(const QString &folder);

// Runs the child once to count its points, then once for each point and once after the last,
// and checks (QTest) what each run left, as state() reads it from the run's folder: the state
// before (as given, else as the run killed at the first point left it), or the state after the
// last point.
void everyKillPoint(const QString &child, const std::function<QString(const QString &folder)> &state,
                    const QString &given = QString());

// In the child: counts a point and dies at once at the one the parent chose.
void passPoint();
int pointsPassed();
// In the child: a value for the parent, on standard output.
void tellParent(const QString &key, const QString &value);

} // namespace testsupport

#define NUVREX_TEST_CHILD(name, routine) \
    static const bool nuvrexChild_##routine = testsupport::registerChild(QStringLiteral(name), routine)
