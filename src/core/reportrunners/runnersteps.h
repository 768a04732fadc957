#pragma once
// The steps the four designed-report runners share, in the order they take them.
#include "core/reportrunners/reporthost.h"

#include <QString>

#include <memory>

namespace core {
class DataSet;
}

namespace core::runners {

enum class Engine { Frf, Fr3 };
enum class Action { Preview, Print, Design, Cancel };

// Step 1: the report right (when reports are limited to the list right).
void CheckReportRight(const QString &reportName);

// The design path below the program folder (FRF\ or FR3\); a name that would leave the folder
// refuses as a missing file.
QString DesignPath(Engine engine, const QString &reportName);
QString DesignFolder(Engine engine);

// Step 2: the host form of the engine under its global, freed with the global cleared when this
// goes out of scope, also after a refusal. reuseOpen takes a host the caller created already.
class HostRun
{
public:
    explicit HostRun(Engine engine, bool reuseOpen = false);
    ~HostRun();
    HostRun(const HostRun &) = delete;
    HostRun &operator=(const HostRun &) = delete;
    ReportHost &host() { return *m_host; }

private:
    QPointer<QWidget> *m_global;
    QWidget *m_form = nullptr;
    ReportHost *m_host = nullptr;
};

// The detail query named so gets the variable's SQL, the link fields and the master source dsq,
// and is bound to the slot; openNow opens it (the first engine does, the second leaves it to
// the engine). Missing link fields are announced and leave every row under every master row.
void SetupDetailQuery(ReportHost &host, const QString &query, const QString &sqlVariable, const QString &slot,
                      bool openNow);

// The action: direct prints; users of level 6 and above are asked when the dialog is allowed
// (print answers preview when printing is not). Design asks the design password first.
Action ChooseAction(bool direct, bool dialogAllowed, bool printAllowed);
void DesignWithPassword(ReportHost &host);

// The named memos and the logo.
void FillMemos(ReportHost &host, Engine engine);

// A missing design: after the design password (refused: nothing written), the built-in report
// is saved under the design path, its folder made when missing, and loaded.
void CreateDesign(ReportHost &host, Engine engine, const QString &path);

// Prepares and, when that succeeds, prints (the second engine through its printer choice) or
// previews.
void Present(ReportHost &host, Engine engine, Action action);

// The branch table when it is open, for frDB6.
DataSet *OpenBranchTable();

} // namespace core::runners
