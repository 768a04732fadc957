// TFStdDev: the list grid's filter and sort turned into the list's query, and the filter cells
// of lookup columns.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "stdforms/stddev/listconditions.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QAction>
#include <QTabBar>
#include <QToolButton>

void TFStdDev::installFilterHandlers()
{
    using script::setEvent;
    // Each lambda reads DBG and its filter at the moment the event fires, not when it is
    // installed.
    setEvent(DBG, QStringLiteral("OnFilterBeforeChange"), [this] {
        DBGDataControllerFilterBeforeChange(DBG->filter(), listGridDataSet(), DBG->filter().text());
    });
    setEvent(DBG, QStringLiteral("OnFilterChanged"), [this] { DBGDataControllerFilterChanged(); });
    setEvent(DBG, QStringLiteral("OnSortingChanged"), [this] { DBGDataControllerSortingChanged(DBG); });
    // RDBD and DBD may be null and are then skipped; the grids that exist share one
    // properties-for-edit hook.
    for (core::grid::GridView *view : {DBG, RDBD.data(), DBD.data()})
        if (view)
            view->setPropertiesForEdit([this](const QString &field, core::grid::FilterCellProperties &properties) {
                DBGClmGetPropertiesForEdit(field, properties);
            });
    setEvent(TabG, QStringLiteral("OnChange"), [this] { TabGChange(); });
    setEvent(AFilitre, QStringLiteral("OnExecute"), [this] { AFilitreExecute(); });
    setEvent(SDTP1, QStringLiteral("OnChange"), [this] { SDTP1Change(); });
    setEvent(BESubeler->button(), QStringLiteral("OnClick"), [this] { BESubelerPropertiesButtonClick(); });
}

void TFStdDev::DBGDataControllerFilterBeforeChange(const core::FilterCriteria &filter, TDDSet *dataSet,
                                                   const QString &filterText)
{
    // An empty filter text or an inactive filter clears GridFilterWhere; otherwise the grid filter
    // is turned into SQL for the current dialect, and either way ListRefresh queries again.
    if (filterText.isEmpty() || !filter.active)
        GridFilterWhere.clear();
    else
        GridFilterWhere = stdforms::GridFilterSql(filter, *dataSet, stdforms::ListDialect::current());
    ListRefresh();
}

void TFStdDev::DBGDataControllerFilterChanged()
{
}

void TFStdDev::DBGDataControllerSortingChanged(core::grid::GridView *view)
{
    TDDSet *list = listGridDataSet();
    // The list is opened first so SortOrderText can look up its fields.
    if (!list->Active())
        list->Open();
    const QString order = stdforms::SortOrderText(view->sorting(), *list);
    if (order.isEmpty())
        return; // only lookup or calculated columns: the server cannot sort by them
    // The list is closed before eOrder is set, and ListRefresh then queries with the new order.
    list->Close();
    list->eOrder = order;
    ListRefresh();
}

void TFStdDev::DBGClmGetPropertiesForEdit(const QString &fieldName, core::grid::FilterCellProperties &properties)
{
    Q_UNUSED(fieldName);
    // Only lookup filter cells are changed: they become plain text cells without incremental
    // search, and every other kind is left as it is.
    if (properties.kind != core::grid::FilterCellKind::Lookup)
        return;
    properties.kind = core::grid::FilterCellKind::Text;
    properties.incrementalSearch = false;
}
