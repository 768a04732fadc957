/*
 * Derives the file names of the print templates, the default record template, the statement text
 * shown for printing and the record print's design read from the layout ini file.
 */
#include "stdforms/stdado/printdesign.h"

#include "platform/text/ini.h"
#include "stdforms/stddev/formtexts.h"
#include "stdforms/stdformkeys.h"

#include <QFileInfo>

namespace stdforms::stdado {

namespace tnm = keys::tnm;

namespace {

// A form's name is one file name below Tsr, whatever a subclass calls itself.
QString namePart(const QString &name, int length)
{
    // The name is cut first and then passed through SafePathPart.
    return SafePathPart(name.left(length));
}

constexpr int kRecordNameWidth = 20;

} // namespace

QString ListTemplateName(const QString &formName)
{
    return namePart(formName, 8) + QStringLiteral(".Lst");
}

QString RecordTemplateName(const QString &name)
{
    return namePart(name, 8) + QStringLiteral(".Rpf");
}

QString DetailListTemplateName(const QString &formName)
{
    // The "D" takes one of the eight characters, so the name gives seven.
    return QStringLiteral("D") + namePart(formName, 7) + QStringLiteral(".Lst");
}

QString DetailRecordTemplateName(const QString &formName)
{
    // The "D" is added before cutting, so here too seven characters of the form's name remain.
    return RecordTemplateName(QStringLiteral("D") + formName);
}

QString TsrPath(const QString &templateName)
{
    return QStringLiteral("Tsr\\") + templateName;
}

QStringList RecordTemplateLines(const QStringList &fieldNames)
{
    QStringList lines;
    for (const QString &name : fieldNames)
        lines << name.leftJustified(kRecordNameWidth) + QStringLiteral(" : [") + name + QLatin1Char(']');
    return lines;
}

QString ListStatementsText(const QString &listSql, const DetailStatement &detail)
{
    if (!detail.present)
        return listSql;
    return listSql + QLatin1Char('\n') + QStringLiteral("Detay : ")
        + (detail.open ? QStringLiteral("(Acık) ") : QStringLiteral("(Kapalı) ")) + detail.sql;
}

ReportFormChoice ChooseReportForm(const QString &layoutPath, const QString &formName, const DesignChooser &choose)
{
    ReportFormChoice choice;
    // Without a layout file nothing is read or written, and found stays false.
    if (!QFileInfo::exists(layoutPath))
        return choice;
    nvx::IniFile ini(layoutPath);
    QStringList entries = ini.keys(tnm::SecRaporlar);
    // An empty section gets a default entry written to the file, naming the form itself as the
    // design.
    if (entries.isEmpty()) {
        const QString entry = formName + QStringLiteral(" Formu");
        ini.writeString(tnm::SecRaporlar, entry, formName);
        entries << entry;
    }
    QString chosen = entries.first();
    if (entries.size() > 1) {
        // With several entries, a missing chooser, a cancel (-1) or an index out of range ends
        // with found false.
        const int at = choose ? choose(entries) : -1;
        if (at < 0 || at >= entries.size())
            return choice;
        chosen = entries.at(at);
    }
    choice.design = ini.readString(tnm::SecRaporlar, chosen);
    choice.useDesigned = ini.readString(tnm::SecYazdir, tnm::KeyUseDesignedReport);
    // A missing switch defaults to on and is written back, so later reads find it.
    if (choice.useDesigned.isEmpty()) {
        choice.useDesigned = tnm::On;
        ini.writeString(tnm::SecYazdir, tnm::KeyUseDesignedReport, choice.useDesigned);
    }
    choice.found = true;
    return choice;
}

} // namespace stdforms::stdado
