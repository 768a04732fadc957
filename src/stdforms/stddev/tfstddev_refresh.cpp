// TFStdDev: the list refresh (ListRefresh) with its user and branch conditions, and the filter command.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/listedit.h"
#include "stdforms/stddev/listconditions.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QTabWidget>
#include <QToolBar>

void TFStdDev::ListRefresh()
{
    BusyCursorScope busy;
    MainDataSet = listGridDataSet();
    TDDSet *list = MainDataSet;
    postPendingListEdit(list);
    // A list of any length opens with what its screen shows; the rest is read as it is needed.
    list->FetchOnDemand = true;

    QString where = GridFilterWhere;
    if (DateFilterOn && !PStdT->isHidden() && !SDTP1->isHidden() && !SDTP2->isHidden() && !SDTP1->isNull()
        && !SDTP2->isNull())
        DateRangeFilter = stdforms::DateRangeCondition(DateFieldName, SDTP1->value(), SDTP2->value(),
                                                       stdforms::ListDialect::current());
    where = stdforms::JoinCondition(where, DateRangeFilter);
    where = stdforms::JoinCondition(where, TabFilter);
    // A filtered list is never cut.
    list->eTop = where.trimmed().isEmpty() ? MaxRecords : QString();

    const QString branches = listBranchCondition(list);
    if (where != list->eFilterUser || branches != list->eFilterSube) {
        list->eFilterUser = where;
        list->eFilterSube = branches;
        openList(list, [list] { Reopen(list); });
    } else if (!list->Active()) {
        openList(list, [list] { list->Open(); });
    }
    // Opened for the first time, the datasets show their branch columns only now.
    if (list->Active()) {
        const QString known = listBranchCondition(list);
        if (known != list->eFilterSube) {
            list->eFilterSube = known;
            openList(list, [list] { Reopen(list); });
        }
    }
    RecordNoShow();
}

void TFStdDev::postPendingListEdit(TDDSet *list)
{
    if (OpenMode == 0)
        stdforms::PostPendingEdit(list);
}

QString TFStdDev::listBranchCondition(TDDSet *list)
{
    if (tDBG->FieldCount() > 0)
        m_ownFieldNames = tDBG->FieldNames();
    if (list->FieldCount() > 0)
        m_listFieldNames = list->FieldNames();
    stdforms::BranchSources sources = stdforms::BranchSourcesOf(m_ownFieldNames, m_listFieldNames, list->eSubeZorunlu);
    sources.pickerShown = !BESubeler->isHidden();
    sources.pickerValue = BESubeler->text();
    sources.userCodes = UserBranchCodes;
    return stdforms::BranchCondition(sources);
}

namespace {

// A dataset that never opened keeps the statement it built; the next open builds its own.
void forgetStatement(TDDSet *list)
{
    if (!list->Active() && !list->eNotClrCT)
        list->CommandText.clear();
}

} // namespace

// An open that fails is shown and the table gets the list's missing columns; the list then stays
// closed until a later refresh opens it.
template <typename Fn>
void TFStdDev::openList(TDDSet *list, Fn &&open)
{
    try {
        open();
    } catch (const nvx::Abort &) {
        forgetStatement(list);
        throw;
    } catch (const std::exception &e) {
        forgetStatement(list);
        if (m_firstOpening)
            throw;
        ShowInfo(core::errorText(e));
        try {
            AddMissingFields(list);
        } catch (const nvx::Abort &) {
        } catch (const std::exception &) {
            // Said once above: a bad condition fails the same way again.
        }
        forgetStatement(list);
    }
}

void TFStdDev::AFilitreExecute()
{
    refreshShownPage();
}

// The list, or the detail when its page is in front, is queried again.
void TFStdDev::refreshShownPage()
{
    QWidget *page = PC->currentWidget();
    if (page == TSG)
        ListRefresh();
    else if (page && page == TSD.data() && DetailDataSet)
        Reopen(DetailDataSet);
}

void TFStdDev::SpeedButton2Click()
{
    ListRefresh();
}
