/*
 * Opens the second engine's designer on a query report. The master data set is bound to the host's
 * frDB slot, and the design file is loaded, or first created from the built-in report and the user
 * told. The detail query is then set up and the designer runs. A local guard empties the report
 * conditions and title when the function returns or throws.
 */
#include "reports/banddesigner/querydesign.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/reportrunnerkeys.h"
#include "core/reportrunners/runnersteps.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFileInfo>

using namespace core::runners;

namespace reports {

void DesignFr3QueryReport(const QString &designName, core::DataSet *master)
{
    // The texts of a run apply to it only, however it ends.
    struct ClearReportTexts {
        ~ClearReportTexts()
        {
            ReportConditions.clear();
            ReportTitle.clear();
        }
    } clearTexts;
    const QString path = DesignPath(Engine::Fr3, designName);
    HostRun run(Engine::Fr3);
    core::ReportHost &host = run.host();
    host.BindSlot(QStringLiteral("frDB"), master);
    if (QFileInfo::exists(path)) {
        host.LoadFromFile(path);
    } else {
        nvx::requireDir(DesignFolder(Engine::Fr3));
        host.LoadBuiltIn();
        host.SaveToFile(path);
        // Reloaded from the file just saved, so a new design is loaded the same way an existing
        // one is.
        host.LoadFromFile(path);
        ShowInfo(core::keys::kDesignCreated);
    }
    SetupDetailQuery(host, QStringLiteral("qFRD"), QStringLiteral("SQLD"), QStringLiteral("frDB2"), false);
    NormalCursor();
    host.Design();
}

} // namespace reports
