// TFStdAdo: the record commands (new, edit, clone, save, cancel, save and new, save and print,
// close), the mandatory fields and the installation of every editing handler.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/listedit.h"
#include "stdforms/common/recordclone.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

bool batchLock(const core::DataSet *ds)
{
    return ds && ds->lockType() == core::LockType::BatchOptimistic;
}

// The first field of the current record as text, empty without records.
QString firstFieldText(const core::DataSet *ds)
{
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->FieldCount() == 0)
        return QString();
    return ds->Fields(0)->AsString();
}

// Posts the record; a batch-optimistic list sends its batch, and the record grid's first.
void saveRecord(TDDSet *ds, TDDSet *rds)
{
    if (batchLock(ds)) {
        // Rows posted into the batch are sent even when the current one is not being edited.
        if (stdforms::IsChanging(ds) || ds->UpdatesPending()) {
            if (batchLock(rds) && rds->Active()) {
                if (stdforms::IsChanging(rds))
                    rds->Post();
                rds->UpdateBatch();
            }
            if (stdforms::IsChanging(ds))
                ds->Post();
            ds->UpdateBatch();
        }
    } else if (stdforms::IsChanging(ds)) {
        ds->Post();
    }
}

} // namespace

void TFStdAdo::installEditHandlers()
{
    using script::setEvent;
    const auto click = [](QObject *source, std::function<void()> fn) {
        if (source)
            setEvent(source, QStringLiteral("OnClick"), std::move(fn));
    };
    click(NewRec, [this] { NewRecClick(); });
    click(EditRec, [this] { EditRecClick(); });
    click(DeleteRec, [this] { KayitSil(); });
    click(CloneRec, [this] { CloneRecClick(); });
    click(BtnPost, [this] { BtnPostClick(); });
    click(BtnKaydet, [this] { BtnKaydetClick(); });
    click(BtnVazgec, [this] { BtnVazgecClick(); });
    click(BitBtn10, [this] { BitBtn10Click(); });
    click(KYaz, [this] { KYazClick(); });
    click(BitBtn22, [this] { SatirSil(); });
    click(BtnAdd, [this] { BtnAddClick(); });
    click(BitBtn3, [this] { BitBtn3Click(); });
    click(BitBtn4, [this] { BitBtn4Click(); });
    click(BitBtn6, [this] { BitBtn6Click(); });
    click(BitBtn9, [this] { BitBtn9Click(); });
    click(BitBtn1, [this] { BitBtn1Click(); });
    setEvent(DBG, QStringLiteral("OnDblClick"), [this] { EditRecClick(); });
    setEvent(DBG, QStringLiteral("OnColEnter"), [this] { DBGColEnter(); });
    if (RDBD) {
        setEvent(RDBD, QStringLiteral("OnEnter"), [this] { RDBDEnter(); });
        setEvent(RDBD, QStringLiteral("OnColEnter"), [this] { RDBDColEnter(); });
    }
    if (DBD) {
        setEvent(DBD, QStringLiteral("OnExit"), [this] { DBDExit(); });
        setEvent(DBD, QStringLiteral("OnDblClick"), [this] { DBDDblClick(); });
    }
}

void TFStdAdo::endModal(int result)
{
    setProperty("ModalResult", result);
    if (!ModalMode || m_endPending)
        return;
    // As a modal result does: the showing ends after the handler (a print still runs first).
    m_endPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_endPending = false;
            close();
        },
        Qt::QueuedConnection);
}

// --- showing the record

void TFStdAdo::RecordShow()
{
    RecordNoShow();
    if (!TSR) {
        DBG->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (BtnVazgec)
        BtnVazgec->setVisible(true);
    TDDSet *rds = recordGridDataSet();
    const bool wasOpen = rds && rds->Active();
    try {
        showPage(TSR); // PCChange opens the record grid's dataset
        if (rds) {
            BusyCursorScope busy;
            RecordGridWasOpen = wasOpen;
            rds->Open();
        }
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        if (rds
            && AskYesNo(core::errorText(e)
                        + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?")))
            AddMissingTableFields(rds);
        else if (!rds)
            throw;
    }
}

// --- new, edit, clone

void TFStdAdo::NewRecClick()
{
    TDDSet *ds = listDataSet();
    if (!stdforms::IsReadOnlyLocked(ds))
        ds->Insert();
    RecordShow();
    if (!TSR)
        return;
    for (QPushButton *b : {BtnKaydet.data(), BitBtn10.data(), KYaz.data(), BitBtn22.data()})
        if (b)
            b->setEnabled(true);
}

void TFStdAdo::EditRecClick()
{
    TDDSet *ds = listDataSet();
    if (!EditRec->isEnabled() || !ds->Active() || ds->IsEmpty())
        return;
    if (!stdforms::IsReadOnlyLocked(ds))
        ds->Edit();
    RecordShow();
}

void TFStdAdo::CloneRecClick()
{
    TDDSet *ds = listDataSet();
    if (stdforms::IsReadOnlyLocked(ds) || !stdforms::CloneRecord(ds, false))
        return;
    RecordShow();
}

// --- mandatory fields

void TFStdAdo::ZorunluAlanKontrol()
{
    if (!isVisible())
        return;
    TDDSet *ds = listDataSet();
    if (!ds->Active())
        return;
    // A value still in an editor counts.
    if (stdforms::IsChanging(ds))
        ds->UpdateRecord();
    for (const QString &name : std::as_const(MandatoryFields)) {
        const core::Field *f = ds->FindField(name);
        if (f && f->IsNull())
            nvx::refuse(name + QStringLiteral(" Alanı Doldurulması Zorunludur\nLütfen Kaydetmeden Önce Bu Alanı Doldurunuz"));
    }
}

// --- save and cancel

bool TFStdAdo::BtnKaydetClick()
{
    ZorunluAlanKontrol();
    TDDSet *ds = listDataSet();
    TDDSet *rds = recordGridDataSet();
    // The record and its lines are stored together: a failure stores neither, and says which
    // part the database refused.
    bool recordSent = false;
    try {
        stdforms::SaveTogether({ds, rds}, [&] {
            saveRecord(ds, rds);
            recordSent = true;
            if (!batchLock(ds) && batchLock(rds) && rds->Active())
                rds->UpdateBatch();
        });
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        ShowInfo((recordSent ? QStringLiteral("Detay kaydı yapılamadı : ") : QStringLiteral("Kayıt yapılamadı : "))
                 + core::errorText(e));
        return false;
    }
    if (rds && !RecordGridWasOpen)
        rds->Close();
    if (OpenMode == 1) {
        SelectedKeyValue = firstFieldText(ds);
        if (!SaveAndNewRunning)
            endModal(1);
    } else {
        showPage(TSG);
    }
    NormalCursor();
    return true;
}

void TFStdAdo::BtnVazgecClick()
{
    const auto cancel = [](TDDSet *ds) {
        if (!ds->Active())
            return;
        if (batchLock(ds))
            ds->CancelBatch();
        else
            ds->Cancel();
    };
    if (TDDSet *rds = recordGridDataSet()) {
        cancel(rds);
        if (!RecordGridWasOpen)
            rds->Close();
    }
    cancel(listDataSet());
    if (OpenMode != 1)
        showPage(TSG);
    else if (ModalMode)
        endModal(2);
    else
        close();
}

void TFStdAdo::BitBtn10Click()
{
    OpenMode = 0; // the form stays open from now on
    SaveAndNewRunning = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{SaveAndNewRunning};
    // A record the database refused stays to be corrected: no new one over it.
    if (!BtnKaydetClick())
        return;
    NewRecClick();
}

void TFStdAdo::KYazClick()
{
    TDDSet *ds = listDataSet();
    if (ds->Active() && ds->State() == core::DataSetState::Browse && !ds->IsEmpty() && ds->CanModify())
        ds->Edit();
    // Nothing is printed of a record that was not saved.
    if (!BtnKaydetClick())
        return;
    PrintRecClick();
    if (TDDSet *rds = recordGridDataSet(); rds && !RecordGridWasOpen)
        rds->Close();
    if (OpenMode == 1) {
        SelectedKeyValue = firstFieldText(ds);
        endModal(1);
    } else {
        showPage(TSG);
    }
    NormalCursor();
}

void TFStdAdo::BtnPostClick()
{
    close();
    NormalCursor();
}
