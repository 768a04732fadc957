/*
 * Four entry points open report designs for two engines, Frf and Fr3, and either create a missing
 * design or run an existing one. Each checks the report right, resolves the design path, opens a
 * HostRun for its engine and binds the given datasets to named slots. It then either creates a
 * design and opens the designer, or loads the file and goes through runExisting. The two query
 * runners also set up detail queries. Their QueryRunEnd re-enables the master's controls and
 * clears ReportConditions and ReportTitle on every exit, including exceptions.
 */
#include "core/reportrunners/reportrunners.h"

#include "core/dataset/dataset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/reportrunnerkeys.h"
#include "core/reportrunners/runnersteps.h"

#include <QFileInfo>

using namespace core::runners;

namespace {

// What the two query runners undo at the end of every run.
class QueryRunEnd
{
public:
    // The master is held through QPointer, so one destroyed during the run is skipped by the
    // destructor.
    explicit QueryRunEnd(core::DataSet *master) : m_master(master) {}
    ~QueryRunEnd()
    {
        // Controls are re-enabled only if they are still disabled.
        if (m_master && m_master->ControlsDisabled())
            m_master->EnableControls();
        ReportConditions.clear();
        ReportTitle.clear();
    }

private:
    QPointer<core::DataSet> m_master;
};

void bind(core::ReportHost &host, const QString &slot, core::DataSet *ds)
{
    host.BindSlot(slot, ds);
}

// Steps 3 to 5 when the design exists, after the datasets are bound.
void runExisting(core::ReportHost &host, Engine engine, Action action, bool swallowMemoErrors)
{
    if (action == Action::Cancel)
        return;
    if (action == Action::Design) {
        DesignWithPassword(host);
        return;
    }
    if (swallowMemoErrors) {
        try {
            FillMemos(host, engine);
        } catch (const std::exception &) {
            // record prints go on without the memo that failed
        }
    } else
        FillMemos(host, engine);
    Present(host, engine, action);
}

} // namespace

// A missing design is created and opened in the designer without asking; direct goes to
// ChooseAction.
void RunFrfReport(const QString &reportName, core::DataSet *frDB, core::DataSet *frDB2, core::DataSet *frDB4,
                  core::DataSet *frDB3, bool direct)
{
    CheckReportRight(reportName);
    const QString path = DesignPath(Engine::Frf, reportName);
    HostRun run(Engine::Frf);
    core::ReportHost &host = run.host();
    bind(host, QStringLiteral("frDB"), frDB);
    bind(host, QStringLiteral("frDB2"), frDB2);
    bind(host, QStringLiteral("frDB3"), frDB3);
    bind(host, QStringLiteral("frDB4"), frDB4);
    if (!QFileInfo::exists(path)) {
        CreateDesign(host, Engine::Frf, path);
        host.Design();
        return;
    }
    host.LoadFromFile(path);
    runExisting(host, Engine::Frf, ChooseAction(direct, true, true), false);
}

void RunFrfQueryReport(const QString &reportName, core::DataSet *master)
{
    // Built first, so its clean-up also runs when the call ends early, through a return or an
    // exception.
    QueryRunEnd end(master);
    CheckReportRight(reportName);
    const QString path = DesignPath(Engine::Frf, reportName);
    HostRun run(Engine::Frf);
    core::ReportHost &host = run.host();
    if (master)
        master->DisableControls();
    bind(host, QStringLiteral("frDB"), master);
    if (!QFileInfo::exists(path)) {
        // A No answer returns with nothing created.
        if (!AskYesNo(core::keys::kAskCreateFrf))
            return;
        CreateDesign(host, Engine::Frf, path);
        ShowInfo(core::keys::kDesignCreated);
        host.Design();
        return;
    }
    host.LoadFromFile(path);
    // The detail query qFRD from SQLD is bound to slot frDB2 before the action is chosen.
    SetupDetailQuery(host, QStringLiteral("qFRD"), QStringLiteral("SQLD"), QStringLiteral("frDB2"), true);
    runExisting(host, Engine::Frf, ChooseAction(false, true, false), false);
}

void RunFr3Report(const QString &reportName, core::DataSet *master)
{
    QueryRunEnd end(master);
    CheckReportRight(reportName);
    const QString path = DesignPath(Engine::Fr3, reportName);
    HostRun run(Engine::Fr3);
    core::ReportHost &host = run.host();
    bind(host, QStringLiteral("frDB"), master);
    // frDB6 is bound only when OpenBranchTable yields a table.
    if (core::DataSet *branches = OpenBranchTable())
        bind(host, QStringLiteral("frDB6"), branches);
    if (!QFileInfo::exists(path)) {
        if (!AskYesNo(core::keys::kAskCreateFr3))
            return;
        CreateDesign(host, Engine::Fr3, path);
        ShowInfo(core::keys::kDesignCreated);
        host.Design();
        return;
    }
    host.LoadFromFile(path);
    SetupDetailQuery(host, QStringLiteral("qFRD"), QStringLiteral("SQLD"), QStringLiteral("frDB2"), false);
    SetupDetailQuery(host, QStringLiteral("QFRD2"), QStringLiteral("SQLD2"), QStringLiteral("frDB3"), false);
    // Inside the query form the form itself is the question.
    const bool askable = core::FindOpenForm(QStringLiteral("FFilitre")) == nullptr;
    runExisting(host, Engine::Fr3, ChooseAction(false, askable, false), false);
}

void RunFr3RecordReport(const QString &reportName, core::DataSet *frDB, core::DataSet *frDB2, core::DataSet *frDB6,
                        core::DataSet *frDB5, core::DataSet *frDB4, core::DataSet *frDB3, bool direct)
{
    CheckReportRight(reportName);
    const QString path = DesignPath(Engine::Fr3, reportName);
    HostRun run(Engine::Fr3, true);
    core::ReportHost &host = run.host();
    bind(host, QStringLiteral("frDB"), frDB);
    bind(host, QStringLiteral("frDB2"), frDB2);
    bind(host, QStringLiteral("frDB3"), frDB3);
    bind(host, QStringLiteral("frDB4"), frDB4);
    bind(host, QStringLiteral("frDB5"), frDB5);
    // An explicit frDB6 takes precedence; otherwise the branch table from OpenBranchTable is
    // bound.
    bind(host, QStringLiteral("frDB6"), frDB6 ? frDB6 : OpenBranchTable());
    if (!QFileInfo::exists(path)) {
        CreateDesign(host, Engine::Fr3, path);
        NormalCursor();
        host.Design();
        return;
    }
    host.LoadFromFile(path);
    // Only this runner passes swallowMemoErrors, so a failing memo fill does not stop a record
    // print.
    runExisting(host, Engine::Fr3, ChooseAction(direct, true, true), true);
}
