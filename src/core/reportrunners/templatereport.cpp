/*
 * Runs a text template through the second engine: it binds the header dataset, converts the
 * template, prepares it, saves the result once as the template's FR3 design and previews it.
 * HostRun frees the host on every path.
 */
#include "core/reportrunners/templatereport.h"

#include "core/fsdm/messages.h"
#include "core/reportrunners/runnersteps.h"
#include "platform/paths.h"

#include <QFileInfo>

using namespace core::runners;

namespace core {

QString TemplateDesignName(const QString &templateName)
{
    // Only the last dot counts: "A.B.TXT" gives "A.B.FR3", and a name without a dot just gets
    // ".FR3" appended.
    const qsizetype dot = templateName.lastIndexOf(u'.');
    return (dot < 0 ? templateName : templateName.left(dot)) + QStringLiteral(".FR3");
}

namespace {

// A design already there is the user's own: it is never overwritten.
void keepDesign(ReportHost &host, const QString &templateName)
{
    const QString path = DesignPath(Engine::Fr3, TemplateDesignName(templateName));
    if (QFileInfo::exists(path))
        return;
    try {
        nvx::ensureDir(DesignFolder(Engine::Fr3));
        host.SaveToFile(path);
    } catch (const std::exception &) {
        ShowInfo(path + QStringLiteral(" Tasarımı Kaydedilemedi"));
    }
}

} // namespace

void RunTemplateReport(const QString &templateName, DataSet *header)
{
    HostRun run(Engine::Fr3);
    ReportHost &host = run.host();
    host.BindSlot(QStringLiteral("frDB"), header);
    host.SetTemplateFileName(templateName);
    host.ConvertTemplate();
    // The design is kept only after a successful prepare, so a failed conversion never writes a
    // file.
    if (!host.Prepare())
        return;
    keepDesign(host, templateName);
    host.Preview();
}

} // namespace core
