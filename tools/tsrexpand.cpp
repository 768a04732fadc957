// tsrexpand: expands a text template against CSV header and detail data and prints the lines,
// so template rules can be checked from the command line.
//   tsrexpand TEMPLATE [--header HEADER.csv] [--detail DETAIL.csv] [--date dd.MM.yyyy] [--user CODE]
// CSV: first row field names (optionally NAME:kind, kind text|int|float|currency|date|bool).
// Questions are answered Yes; messages go to standard error.
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templateexpander.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "platform/text/formats.h"
#include "platform/text/textfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Parses a template path followed by option/value pairs, then fixes the program date and user code
// in the shared template context. It reads the template as lines and loads the optional header and
// detail CSVs into in-memory sources. The template is expanded with expandTemplate and the
// resulting lines are printed. Dialog texts collected by the scripted dialogs are written to
// stderr afterwards. The exit code is 2 for bad usage, 1 for unreadable input or a failed
// expansion, and 0 otherwise.
int usage()
{
    std::fputs("usage: tsrexpand TEMPLATE [--header HEADER.csv] [--detail DETAIL.csv] "
               "[--date dd.MM.yyyy] [--user CODE]\n", stderr);
    return 2;
}

bool loadCsv(const QString &path, core::MemoryRecordSource &src)
{
    QString error;
    if (src.loadCsv(path, &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString templatePath = args.takeFirst();
    QString headerPath, detailPath, user;
    // Without --date, the current day is used.
    QDate date = QDate::currentDate();
    // Options are taken in pairs. A lone trailing word stays in args and is rejected below, and
    // any unknown option also ends in usage.
    while (args.size() >= 2) {
        const QString opt = args.takeFirst(), val = args.takeFirst();
        if (opt == u"--header")
            headerPath = val;
        else if (opt == u"--detail")
            detailPath = val;
        else if (opt == u"--date")
            date = nvx::parseDate(val);
        else if (opt == u"--user")
            user = val;
        else
            return usage();
    }
    // An unparsable --date leaves an invalid date and is reported as bad usage.
    if (!args.isEmpty() || !date.isValid())
        return usage();

    auto dialogs = std::make_shared<nvx::ScriptedDialogs>();
    nvx::setDialogs(dialogs);
    core::TemplateContext &ctx = core::templateContext();
    // The lambdas capture by value, so the context always returns the values fixed here.
    ctx.programDate = [date] { return date; };
    ctx.userCode = [user] { return user; };

    const nvx::TextFile tpl = nvx::readTextFile(templatePath);
    if (!tpl.ok) {
        std::fprintf(stderr, "%s: cannot read\n", qPrintable(templatePath));
        return 1;
    }
    QString text = tpl.text;
    // Line endings are normalized so no '\r' is left at the end of a line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // A final newline leaves an empty last element: "a\nb\n" splits into ["a","b",""], and the ""
    // is dropped.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    core::MemoryRecordSource header, detail;
    // A CSV is loaded only when its option was given. An error is printed and ends the run with 1.
    if (!headerPath.isEmpty() && !loadCsv(headerPath, header))
        return 1;
    if (!detailPath.isEmpty() && !loadCsv(detailPath, detail))
        return 1;

    int rc = 0;
    QTextStream out(stdout);
    const bool ok = nvx::guarded([&] {
        // A missing source is passed as nullptr rather than as an empty source.
        const core::ExpandedReport r = core::expandTemplate(lines, QFileInfo(templatePath).fileName(),
                                                            headerPath.isEmpty() ? nullptr : &header,
                                                            detailPath.isEmpty() ? nullptr : &detail);
        for (const QString &l : r.lines)
            out << l << '\n';
    });
    out.flush();
    // Messages collected during expansion are printed only after the output has been flushed.
    for (const QString &t : dialogs->texts())
        std::fprintf(stderr, "%s\n", qPrintable(t));
    if (!ok)
        rc = 1;
    return rc;
}
