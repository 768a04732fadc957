/*
 * Holds the process-wide Launcher service, created on first use as the Qt one, and implements it
 * with desktop services and detached processes. Paths go through resolvePath before a handler or
 * program gets them. editText and calculator take the first installed program from a fixed
 * preference list and return false when none is found.
 */
#include "platform/launcher.h"

#include "platform/paths.h"
#include "platform/qtlauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <mutex>

namespace nvx {

namespace {

std::mutex &serviceMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Launcher> &service()
{
    static std::shared_ptr<Launcher> s;
    return s;
}

bool looksLikeUrl(const QString &s)
{
    // Only these schemes count as URLs, compared without case; anything else, including a relative
    // path, is treated as a file path.
    static const QStringList schemes = {QStringLiteral("http:"), QStringLiteral("https:"),
                                        QStringLiteral("mailto:"), QStringLiteral("file:"),
                                        QStringLiteral("ftp:")};
    for (const QString &scheme : schemes)
        if (s.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

Launcher &launcher()
{
    std::lock_guard<std::mutex> lock(serviceMutex());
    if (!service())
        service() = std::make_shared<QtLauncher>();
    return *service();
}

std::shared_ptr<Launcher> setLauncher(std::shared_ptr<Launcher> l)
{
    std::lock_guard<std::mutex> lock(serviceMutex());
    std::shared_ptr<Launcher> previous = std::move(service());
    service() = std::move(l);
    return previous;
}

QStringList textEditorCandidates()
{
    // Real editors first: xdg-open would hand a .Txt or .RPF file to whatever claims it.
    return {QStringLiteral("mousepad"), QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"),
            QStringLiteral("kate"), QStringLiteral("kwrite"), QStringLiteral("pluma"),
            QStringLiteral("xed"), QStringLiteral("featherpad"), QStringLiteral("leafpad"),
            QStringLiteral("xdg-open")};
}

QStringList calculatorCandidates()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("galculator"), QStringLiteral("kcalc"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

QString findProgram(const QStringList &candidates)
{
    // Returns the full path of the first candidate found on PATH, in list order, or empty when
    // none is found.
    for (const QString &name : candidates) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool QtLauncher::openDocument(const QString &pathOrUrl)
{
    // Blank input is rejected before anything opens; a file becomes a file URL of its resolved
    // path.
    if (pathOrUrl.trimmed().isEmpty())
        return false;
    const QUrl url = looksLikeUrl(pathOrUrl) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(resolvePath(pathOrUrl));
    return QDesktopServices::openUrl(url);
}

bool QtLauncher::editText(const QString &path)
{
    const QString editor = findProgram(textEditorCandidates());
    return !editor.isEmpty() && start(editor, {resolvePath(path)});
}

bool QtLauncher::calculator()
{
    const QString calc = findProgram(calculatorCandidates());
    return !calc.isEmpty() && start(calc, {});
}

bool QtLauncher::start(const QString &program, const QStringList &args)
{
    // Detached, so nothing here waits for the program; an empty program name fails without a try.
    return !program.isEmpty() && QProcess::startDetached(program, args);
}

} // namespace nvx
