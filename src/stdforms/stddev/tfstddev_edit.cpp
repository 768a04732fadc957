// TFStdDev: the record commands (add, edit, view, select, clone, save, cancel, close) and the
// installation of every editing handler.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridevents.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/common/listedit.h"
#include "stdforms/stddev/recordrules.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

// Posts the record being edited; a batch-optimistic dataset then sends its batch.
void saveChanges(TDDSet *ds)
{
    if (ds->State() != core::DataSetState::Browse)
        ds->Post();
    if (ds->lockType() == core::LockType::BatchOptimistic)
        ds->UpdateBatch();
}

// A record grid that follows the list's record reads its rows again when that record is posted,
// dropping the row being edited there; it is kept from hearing of it until both are saved.
class MasterLinkHold
{
public:
    explicit MasterLinkHold(core::DataSet *detail)
        : m_detail(detail)
        , m_master(detail ? detail->MasterSource() : nullptr)
        , m_fields(detail ? detail->MasterFields() : QString())
    {
        if (m_master)
            m_detail->setMasterSource(nullptr, QString());
    }
    ~MasterLinkHold()
    {
        if (m_master && m_detail)
            m_detail->setMasterSource(m_master, m_fields);
    }
    MasterLinkHold(const MasterLinkHold &) = delete;
    MasterLinkHold &operator=(const MasterLinkHold &) = delete;

private:
    QPointer<core::DataSet> m_detail;
    QPointer<core::DataSet> m_master;
    QString m_fields;
};

// The events the form raises itself: the update of its actions (run when idle) and the edit keys
// of its list grid (handed on from the keys the form sees first).
void registerEditEvents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const auto raisedByTheForm = [](QObject *, const script::Dispatch &) { return true; };
    script::registerEventSource(QStringLiteral("OnUpdate"), raisedByTheForm, [](QObject *o) {
        return qobject_cast<QAction *>(o) && o->parent() && o->parent()->objectName() == QLatin1String("StdActList");
    });
    script::registerEventSource(QStringLiteral("OnEditKeyDown"), raisedByTheForm, [](QObject *o) {
        if (!qobject_cast<core::grid::GridView *>(o))
            return false;
        for (QObject *p = o->parent(); p; p = p->parent())
            if (p->inherits("TFStdDev"))
                return true;
        return false;
    });
}

} // namespace

void TFStdDev::installEditHandlers()
{
    registerEditEvents();
    // Handlers of a form that is going do nothing: its children raise events while they go.
    const auto setEvent = [alive = m_editAlive](QObject *source, const QString &event, script::Handler fn) {
        script::setEvent(source, event, script::Handler([alive, fn](script::EventCall &call) {
                             if (*alive)
                                 fn(call);
                         }));
    };
    const auto plain = [](std::function<void()> fn) { return script::Handler([fn](script::EventCall &) { fn(); }); };
    // Every command leaves the actions to be enabled again once the event loop is idle.
    const auto command = [this, setEvent, plain](QObject *source, const char *event, void (TFStdDev::*handler)()) {
        setEvent(source, QString::fromLatin1(event), plain([this, handler] {
            struct Later {
                TFStdDev *form;
                ~Later() { form->scheduleActionUpdate(); }
            } later{this};
            (this->*handler)();
        }));
    };
    const struct {
        QAction *action;
        void (TFStdDev::*execute)();
        void (TFStdDev::*update)();
    } actions[] = {
        {AEkle, &TFStdDev::AEkleExecute, &TFStdDev::AEkleUpdate},
        {AYenile, &TFStdDev::AYenileExecute, &TFStdDev::AYenileUpdate},
        {ASil, &TFStdDev::ASilExecute, &TFStdDev::ASilUpdate},
        {ASec, &TFStdDev::ASecExecute, &TFStdDev::ASecUpdate},
        {ACogalt, &TFStdDev::ACogaltExecute, &TFStdDev::ACogaltUpdate},
        {AKaydet, &TFStdDev::AKaydetExecute, &TFStdDev::AKaydetUpdate},
        {AIlkKayit, &TFStdDev::AIlkKayitExecute, &TFStdDev::AIlkKayitUpdate},
        {AOnceki, &TFStdDev::AOncekiExecute, &TFStdDev::AOncekiUpdate},
        {ASonraki, &TFStdDev::ASonrakiExecute, &TFStdDev::ASonrakiUpdate},
        {ASonKayit, &TFStdDev::ASonKayitExecute, &TFStdDev::ASonKayitUpdate},
        {AGor, &TFStdDev::AGorExecute, nullptr},
        {Kapat, &TFStdDev::KapatExecute, nullptr},
        {ADetay, &TFStdDev::ADetayExecute, nullptr},
        {ADgeri, &TFStdDev::ADgeriExecute, nullptr},
        {ADYenile, &TFStdDev::ADYenileExecute, nullptr},
        {ARecSatirSil, &TFStdDev::ARecSatirSilExecute, nullptr},
        {AZorunlu, &TFStdDev::AZorunluExecute, nullptr},
        {ATumunuSec, &TFStdDev::ATumunuSecExecute, nullptr},
        {ATumBirak, &TFStdDev::ATumBirakExecute, nullptr},
        {ACopyClip, &TFStdDev::ACopyClipExecute, nullptr},
        {AOtoEdit, &TFStdDev::AOtoEditExecute, nullptr},
        {btnKaydetYeni, &TFStdDev::btnKaydetYeniClick, nullptr},
        {btnFormKapat, &TFStdDev::btnFormKapatClick, nullptr},
    };
    for (const auto &a : actions) {
        command(a.action, "OnExecute", a.execute);
        if (a.update)
            setEvent(a.action, QStringLiteral("OnUpdate"), plain([this, update = a.update] { (this->*update)(); }));
    }
    command(DBG, "OnDblClick", &TFStdDev::AYenileExecute);
    command(DBG, "OnCellDblClick", &TFStdDev::DBGCellDblClick);
    for (core::grid::GridView *view : {DBG, DBD.data()}) {
        setEvent(view, QStringLiteral("OnFocusedRecordChanged"),
                 script::Handler([this](script::EventCall &call) { DBGFocusedRecordChanged(call.sender); }));
        setEvent(view, QStringLiteral("OnFocusedItemChanged"),
                 script::Handler([this](script::EventCall &call) { DBGFocusedItemChanged(call.sender); }));
    }
    setEvent(tDBG, QStringLiteral("AfterScroll"), plain([this] { tDBGAfterScroll(); }));
    setEvent(dsDBG, QStringLiteral("OnStateChange"), plain([this] { dsDBGStateChange(); }));
    command(cxStdRGrid, "OnEnter", &TFStdDev::cxStdRGridEnter);
    setEvent(this, QStringLiteral("OnKeyDown"), script::Handler([this](script::EventCall &call) {
                 if (call.key)
                     FormKeyDown(*call.key, call.modifiers);
             }));
    setEvent(DBG, QStringLiteral("OnEditKeyDown"), script::Handler([this](script::EventCall &call) {
                 if (call.key)
                     DBGEditKeyDown(*call.key, call.modifiers);
             }));
    followForActionUpdates();
}

void TFStdDev::stopEditHandlers()
{
    *m_editAlive = false;
    if (m_actionIdle)
        m_actionIdle->stop();
    // No handler of the form or of its components runs while it comes apart: an active window
    // deactivates, the focus leaves its editor, and the datasets close as they go.
    script::silenceEvents(this);
    disconnect(DBG, nullptr, this, nullptr);
    disconnect(DBG->model(), nullptr, this, nullptr);
    disconnect(PC, nullptr, this, nullptr);
    // The grids let go of their data while the form is whole (a grid following a dataset that
    // closes rebuilds its filter row), and no editor of theirs keeps the focus meanwhile.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    for (core::grid::GridView *view : {DBG, RDBD.data(), DBD.data()})
        if (view)
            view->setDataSource(nullptr);
}

// --- state

TDDSet *TFStdDev::listData() const
{
    return MainDataSet ? MainDataSet.data() : listGridDataSet();
}

bool TFStdDev::pageInFront(const QWidget *page) const
{
    return page && PC->currentWidget() == page;
}

void TFStdDev::endForm(int modalResult)
{
    m_ended = true;
    if (ModalMode)
        setProperty("ModalResult", modalResult);
    close();
}

// --- the record commands

void TFStdDev::RecordShow()
{
    if (TSR) {
        showPage(TSR);
        return;
    }
    // Without a record page the list grid edits the focused cell, when it edits at all.
    if (!DBG->editing())
        return;
    QModelIndex cell = DBG->currentIndex();
    const TDDSet *ds = listData();
    if (!cell.isValid() && ds->currentRow() >= 0)
        cell = DBG->model()->index(ds->currentRow(), 0);
    if (cell.isValid())
        static_cast<QAbstractItemView *>(DBG)->edit(cell);
}

void TFStdDev::AEkleExecute()
{
    TDDSet *ds = listData();
    if (pageInFront(TSR) && stdforms::IsChanging(ds)) {
        if (!AskYesNo(QStringLiteral("Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?")))
            return;
        AKaydetExecute();
        if (m_ended)
            return; // the save ended the form
    }
    NavigatingSave = false;
    if (!ds->Active())
        ds->Open();
    if (stdforms::IsReadOnlyLocked(ds)) {
        ShowInfo(QStringLiteral("Sadece Okuma Modu Aktif"));
        return;
    }
    ds->Insert();
    RecordShow();
}

void TFStdDev::AYenileExecute()
{
    NavigatingSave = false;
    if (!AYenile->isEnabled())
        return;
    TDDSet *ds = listData();
    if (!ds->Active() || ds->IsEmpty())
        nvx::refuse(QStringLiteral("Kayıt Yok!"));
    if (stdforms::IsReadOnlyLocked(ds))
        return;
    ds->Edit();
    RecordShow();
}

void TFStdDev::DBGCellDblClick()
{
    AYenileExecute();
}

void TFStdDev::AGorExecute()
{
    TDDSet *ds = listData();
    if (!ds->Active() || ds->IsEmpty())
        nvx::refuse(QStringLiteral("Kayıt Yok!"));
    if (DBG->dataSource())
        DBG->dataSource()->AutoEdit = false; // typing does not start editing: the record is viewed
    if (!stdforms::IsReadOnlyLocked(ds))
        RecordShow();
}

void TFStdDev::ASecExecute()
{
    RecordShow();
}

void TFStdDev::cloneCurrent(TDDSet *ds, bool detailRules)
{
    stdforms::CloneRecord(ds, detailRules);
}

void TFStdDev::ACogaltExecute()
{
    cloneCurrent(listData(), false);
    RecordShow();
}

void TFStdDev::CloneRecClick()
{
    ACogaltExecute();
}

void TFStdDev::AKaydetExecute()
{
    BusyCursorScope busy;
    m_ended = false;
    MainDataSet = listGridDataSet();
    // An open dataset keeps the connection it was opened on.
    if (MainDataSet != tDBG && !MainDataSet->Active() && tDBG->Connection())
        MainDataSet->setConnection(tDBG->Connection());
    ZorunluAlanKontrol();
    TDDSet *rows = (RecordGridDataSet && RecordGridDataSet->Active()) ? RecordGridDataSet.data() : nullptr;
    {
        const MasterLinkHold hold(rows);
        // A refused row is shown (by the cell, or by the post below) and stays as typed, on the
        // record page.
        if (rows && RDBD && RDBD->dataSet() == rows && !RDBD->commitEditor())
            nvx::abortSilently();
        // The record and its lines are stored together: a failure stores neither.
        stdforms::SaveTogether({MainDataSet, rows}, [&] {
            if (MainDataSet->Active())
                saveChanges(MainDataSet);
            if (rows)
                saveChanges(rows);
        });
    }
    if (rows)
        rows->Close();
    if (OpenMode == 1 || NavigatingSave) {
        const bool hasRecord = MainDataSet->Active() && !MainDataSet->IsEmpty() && MainDataSet->FieldCount() > 0;
        SelectedKeyValue = hasRecord ? MainDataSet->Fields(0)->AsString() : QString();
        if (!NavigatingSave)
            endForm(1);
        return;
    }
    showPage(TSG);
}

void TFStdDev::cancelChanges(TDDSet *ds)
{
    if (ds->lockType() == core::LockType::BatchOptimistic)
        ds->CancelBatch();
    else
        ds->Cancel();
}

void TFStdDev::BtnVazgecClick()
{
    m_ended = false;
    // The control being edited hands its value to the record when the focus leaves it.
    if (QPointer<QWidget> editing = focusWidget()) {
        focusNextChild();
        if (editing)
            editing->setFocus(Qt::OtherFocusReason);
    }
    TDDSet *ds = listData();
    if (stdforms::IsChanging(ds))
        ds->UpdateRecord();
    // Changes waiting for the batch are lost as well: they are asked about too.
    if (ds->Active() && (ds->Modified() || ds->UpdatesPending())
        && nvx::dialogs().ask(QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"), false,
                              QStringLiteral("Kaydetmeden Çıkıyorsunuz !"), nvx::Answer::No, nvx::MsgKind::Warning)
               != nvx::Answer::Yes)
        nvx::abortSilently();
    if (RDBD && RDBD->dataSource() && RecordGridDataSet && RecordGridDataSet->Active()) {
        cancelChanges(RecordGridDataSet);
        RecordGridDataSet->Close();
    }
    if (ds->Active())
        cancelChanges(ds);
    if (OpenMode == 1)
        endForm(2);
    else
        showPage(TSG);
}

void TFStdDev::KapatExecute()
{
    if (pageInFront(TSG))
        close();
    else if (pageInFront(TSR))
        BtnVazgecClick();
    else if (pageInFront(TSD))
        ADgeriExecute();
}

void TFStdDev::btnKaydetYeniClick()
{
    if (!pageInFront(TSR))
        return;
    AKaydetExecute();
    if (!m_ended)
        AEkleExecute();
}

void TFStdDev::btnFormKapatClick()
{
    if (pageInFront(TSG))
        close();
}

void TFStdDev::BtnPostClick()
{
    close();
    NormalCursor();
}
