// TFStdDev: enabling the commands when idle, the status and record position texts, and walking
// through the records (a record being edited is saved first and the form stays).
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "stdforms/stddev/recordrules.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

// --- enabling

void TFStdDev::followForActionUpdates()
{
    // The timer is single-shot with a zero interval, so any number of the signals below that
    // arrive in one pass of the event loop fold into a single UpdateActions call once control
    // returns to the loop.
    m_actionIdle = new QTimer(this);
    m_actionIdle->setSingleShot(true);
    m_actionIdle->setInterval(0);
    connect(m_actionIdle, &QTimer::timeout, this, &TFStdDev::UpdateActions);
    // A post or a cancel moves no record but changes the position shown (a new record counted).
    connect(DBG, &core::grid::GridView::dataStateChanged, this, [this] {
        // The position text is redone here and not just on focus change, because posting or
        // cancelling an insert changes the count shown without moving the record.
        showRecordPosition(listData());
        scheduleActionUpdate();
    });
    connect(DBG, &core::grid::GridView::focusedRecordChanged, this, &TFStdDev::scheduleActionUpdate);
    QAbstractItemModel *rows = DBG->model();
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        // A list opened again has new fields: the mandatory ones of the settings row apply to them.
        if (!RequiredFields.isEmpty())
            applyRequiredFields();
        scheduleActionUpdate();
    });
    // Added or removed rows can change the empty, bof and eof flags that enabledCommands reads, so
    // the actions are rechecked.
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TFStdDev::scheduleActionUpdate);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TFStdDev::scheduleActionUpdate);
    // The page in front feeds recordPageInFront, so a page change also schedules a recheck.
    connect(PC, &QTabWidget::currentChanged, this, &TFStdDev::scheduleActionUpdate);
}

void TFStdDev::scheduleActionUpdate()
{
    // A null timer makes this a no-op; while a run is pending, further requests are dropped rather
    // than restarting the timer.
    if (m_actionIdle && !m_actionIdle->isActive())
        m_actionIdle->start();
}

void TFStdDev::UpdateActions()
{
    // Stopping the timer first means a direct call also cancels a pending run, so the same pass is
    // not repeated when the timer fires.
    if (m_actionIdle)
        m_actionIdle->stop();
    // Only the direct children of StdActList are visited, and each gets the script event
    // "OnUpdate"; actions nested deeper are not reached.
    const QList<QAction *> actions = StdActList->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *a : actions)
        script::fireEvent(a, QStringLiteral("OnUpdate"));
}

stdforms::EnabledCommands TFStdDev::enabledCommands() const
{
    const TDDSet *ds = listData();
    stdforms::ListState list;
    list.active = ds->Active();
    list.empty = ds->IsEmpty();
    list.bof = ds->Bof();
    list.eof = ds->Eof();
    list.state = ds->State();
    // Each allowed update kind is read from eAllowedUpdateKinds, so a list that lacks ukInsert,
    // for example, reports insertAllowed as false whatever CanEkle says.
    list.modifyAllowed = ds->eAllowedUpdateKinds.contains(ukModify);
    list.insertAllowed = ds->eAllowedUpdateKinds.contains(ukInsert);
    list.deleteAllowed = ds->eAllowedUpdateKinds.contains(ukDelete);
    list.lock = ds->lockType();
    list.recordPageInFront = pageInFront(TSR);
    return stdforms::EnabledFor(list, {CanEkle, CanYenile, CanSil, CanSec, CanCogalt});
}

void TFStdDev::AEkleUpdate()
{
    // Each Update handler sets the enabled state of exactly one action from its own member of the
    // EnabledCommands result; the rule itself lives in EnabledFor.
    AEkle->setEnabled(enabledCommands().ekle);
}

void TFStdDev::AYenileUpdate()
{
    AYenile->setEnabled(enabledCommands().yenile);
}

void TFStdDev::ASilUpdate()
{
    ASil->setEnabled(enabledCommands().sil);
}

void TFStdDev::ASecUpdate()
{
    ASec->setEnabled(enabledCommands().sec);
}

void TFStdDev::ACogaltUpdate()
{
    ACogalt->setEnabled(enabledCommands().cogalt);
}

void TFStdDev::AKaydetUpdate()
{
    AKaydet->setEnabled(enabledCommands().kaydet);
}

void TFStdDev::AOncekiUpdate()
{
    AOnceki->setEnabled(enabledCommands().onceki);
}

void TFStdDev::ASonrakiUpdate()
{
    ASonraki->setEnabled(enabledCommands().sonraki);
}

void TFStdDev::AIlkKayitUpdate()
{
    AIlkKayit->setEnabled(enabledCommands().ilkKayit);
}

void TFStdDev::ASonKayitUpdate()
{
    ASonKayit->setEnabled(enabledCommands().sonKayit);
}

// --- status and position

void TFStdDev::dsDBGStateChange()
{
    const core::DataSet *ds = dsDBG->dataSet();
    // With no dataset bound to dsDBG, the first panel is cleared instead of showing a state.
    SBarPanels.value(0)->setText(ds ? stdforms::StateText(ds->State()) : QString());
}

void TFStdDev::showRecordPosition(const TDDSet *ds)
{
    if (!ds)
        return;
    const bool unposted = ds->State() == core::DataSetState::Insert;
    // The dataset counts a new record among its rows at once.
    const int count = unposted ? ds->RecordCount() - 1 : ds->RecordCount();
    mnuRecInfo->setText(stdforms::RecordPositionText(ds->RecNo(), count, unposted));
}

void TFStdDev::tDBGAfterScroll()
{
    if (tDBG->ControlsDisabled())
        return; // the list is being loaded
    showRecordPosition(tDBG);
    // The detail is requeried only while its page is in front, so scrolling with another page
    // showing leaves it alone.
    if (pageInFront(TSD) && DetailDataSet)
        Reopen(DetailDataSet);
}

void TFStdDev::DBGFocusedRecordChanged(QObject *sender)
{
    auto *view = qobject_cast<core::grid::GridView *>(sender);
    // A sender that is not a GridView, or a dataset that is not a TDDSet, gives null, which
    // showRecordPosition ignores.
    showRecordPosition(view ? qobject_cast<TDDSet *>(view->dataSet()) : nullptr);
}

void TFStdDev::DBGFocusedItemChanged(QObject *sender)
{
    // The focused cell stays in sight.
    if (auto *view = qobject_cast<core::grid::GridView *>(sender); view && view->currentIndex().isValid())
        view->scrollTo(view->currentIndex());
}

// --- navigation

void TFStdDev::navigate(const std::function<void(TDDSet *)> &move)
{
    TDDSet *ds = listData();
    // A closed list is neither saved nor moved.
    if (!ds->Active())
        return;
    if (ds->State() != core::DataSetState::Browse) {
        // Saved without ending the form, whatever its open mode.
        NavigatingSave = true;
        try {
            AKaydetExecute();
        } catch (...) {
            NavigatingSave = false;
            throw;
        }
        NavigatingSave = false;
    }
    move(ds);
    // After the move, the row selection is rebuilt to hold only the current row, so the highlight
    // follows the record.
    DBG->clearRowSelection();
    // An invalid current index, as on an empty list, leaves nothing selected.
    if (DBG->currentIndex().isValid())
        DBG->selectionModel()->select(DBG->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TFStdDev::AIlkKayitExecute()
{
    navigate([](TDDSet *ds) { ds->First(); });
}

void TFStdDev::AOncekiExecute()
{
    navigate([](TDDSet *ds) { ds->Prior(); });
}

void TFStdDev::ASonrakiExecute()
{
    navigate([](TDDSet *ds) { ds->Next(); });
    // After stepping forward, the record-page grid and the detail are opened when their page is in
    // front.
    if (pageInFront(TSR) && RecordGridDataSet)
        RecordGridDataSet->Open();
    if (pageInFront(TSD) && DetailDataSet)
        DetailDataSet->Open();
    // The caption is built from fields of the current list record, so it is refreshed whenever the
    // list page is not in front.
    if (!pageInFront(TSG))
        mnuFormCaption->setText(ExpandedDetailCaption());
}

void TFStdDev::ASonKayitExecute()
{
    navigate([](TDDSet *ds) { ds->Last(); });
}
