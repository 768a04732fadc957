// TFStdAdo: the page change and the detail page, closing, sizes, painting and the wheel.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "stdforms/common/detailcaption.h"
#include "core/db/dbtypes.h"
#include "stdforms/common/formtabs.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Buttons spread over equal cells of the panel, each centred by the first button's width.
void spreadButtons(QWidget *panel, const QList<QPushButton *> &buttons)
{
    // Handles the form after showing. PCChange keeps the detail dataset open only while its page
    // is current, opens the record grid's dataset on its page, and retitles Panel1 by page.
    // FormClose posts or cancels a pending edit and closes what the form opened. The remaining
    // methods centre the record panel, spread the button rows, paint alternating row colours and
    // turn wheel turns into record moves. ListWasOpen and RecordGridWasOpen, set when the datasets
    // are opened, decide whether leaving a page or closing the form leaves a dataset open.
    if (!panel || buttons.isEmpty() || !buttons.first())
        return;
    // For example, a panel 900 wide with 9 buttons gives cells of 100. A first button 80 wide
    // gives an offset of 10, so the buttons sit at x 10, 110, 210 and so on. A null entry skips
    // its cell.
    const int cell = panel->width() / int(buttons.size());
    const int offset = (cell - buttons.first()->width()) / 2;
    for (int i = 0; i < buttons.size(); ++i)
        if (QPushButton *b = buttons.at(i))
            b->move(i * cell + offset, b->y());
}

} // namespace

// --- the page change

void TFStdAdo::PCChange(QObject *sender)
{
    Q_UNUSED(sender);
    BusyCursorScope busy;
    // The active window is repainted before the datasets open under the busy cursor.
    if (QWidget *active = QApplication::activeWindow())
        active->repaint();
    QWidget *page = PC->currentWidget();
    const bool record = page && page == TSR.data();
    const bool detail = page && page == TSD.data();
    if (TDDSet *ds = detailDataSet()) {
        if (detail) {
            // A detail open that fails with std::exception leads to AddMissingTableFields; an
            // nvx::Abort passes through.
            try {
                ds->Open();
            } catch (const nvx::Abort &) {
                throw;
            } catch (const std::exception &) {
                AddMissingTableFields(ds);
            }
            SetBalanceLabel();
        } else {
            // The detail dataset is closed whenever another page is current.
            ds->Close();
        }
    }
    if (TDDSet *ds = recordGridDataSet()) {
        if (record) {
            // The state is recorded on each entry, so leaving the page closes the dataset only if
            // it was closed on entry.
            RecordGridWasOpen = ds->Active();
            ds->Open();
        } else if (!RecordGridWasOpen) {
            ds->Close();
        }
    }
    // By page: freed pages shift the indexes.
    if (page == TSG)
        Panel1->setTitle(ListCaption);
    else if (record)
        Panel1->setTitle(CardCaption);
    else if (detail)
        Panel1->setTitle(ExpandedDetailCaption());
}

void TFStdAdo::BtnDetayClick()
{
    if (!TSD)
        return;
    showPage(TSD);
    Panel1->setTitle(ExpandedDetailCaption());
}

QString TFStdAdo::ExpandedDetailCaption() const
{
    const TDDSet *list = listDataSet();
    return stdforms::ExpandDetailCaption(DetailCaption, [list](const QString &name) -> std::optional<QString> {
        // A name is replaced by the list's current value for that field. While the list is closed,
        // or when no field has that name, nothing is returned.
        const core::Field *f = list->Active() ? list->FindField(name) : nullptr;
        if (!f)
            return std::nullopt;
        return f->AsString();
    });
}

// --- closing

void TFStdAdo::FormClose()
{
    TDDSet *list = listDataSet();
    // A pending edit is checked for mandatory fields before posting. An nvx::Abort is silent, and
    // other errors are shown. Whatever failed, an edit still pending is cancelled.
    if (list->Active() && list->State() != core::DataSetState::Browse) {
        // A record with a mandatory field left empty is not written half filled.
        try {
            ZorunluAlanKontrol();
            list->Post();
        } catch (const nvx::Abort &) {
        } catch (const std::exception &e) {
            ShowInfo(core::errorText(e) + QStringLiteral(" : Form Kapanacaktır ! Kayıt Yapılamadı."));
        }
        if (list->State() != core::DataSetState::Browse)
            nvx::guarded([list] { list->Cancel(); });
    }
    try {
        // The list is closed only when this form opened it.
        if (!ListWasOpen)
            list->Close();
        ShowStatus(QString(), 0);
        if (TSD) {
            if (TDDSet *ds = detailDataSet()) {
                // The detail dataset is cancelled and then closed.
                ds->Cancel();
                ds->Close();
            }
        }
    } catch (const nvx::Abort &) {
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e) + QStringLiteral(" : Table Kapatılamıyor"));
    }
    try {
        auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
        // Tabs are handled only when FormTabs is a QTabBar named PCForms. When RemoveFormTabs
        // returns true, the form is deleted when it closes.
        if (!bar || bar->objectName() != QLatin1String("PCForms"))
            return;
        if (stdforms::RemoveFormTabs(bar, objectName()))
            setAttribute(Qt::WA_DeleteOnClose);
        stdforms::ClearTabSelection(bar);
    } catch (const std::exception &e) {
        ShowInfo(core::errorText(e));
    }
}

void TFStdAdo::FormDeactivate()
{
    stdforms::ClearTabSelection(FormTabs.data());
}

// --- sizes

// A page smaller than the panel shows the panel's top left, never cuts it there.
void TFStdAdo::PCResize()
{
    if (!TSR || !Panel3)
        return;
    // For example, a 800x600 page with a 600x400 Panel3 and a Panel4 50 high gives x 100 and y 75.
    // qMax keeps both at 0 or above.
    Panel3->move(qMax(0, (TSR->width() - Panel3->width()) / 2),
                 qMax(0, (TSR->height() - Panel4->height() - Panel3->height()) / 2));
}

// The record page is at least as large as the panel its form designed, with the panel centred
// clear of the buttons' row below it, so the window grows to show it whole.
void TFStdAdo::fitRecordPage()
{
    if (!TSR || !Panel3 || !Panel5)
        return;
    // The minimum height is the panel's height plus twice Panel5's height.
    TSR->setMinimumSize(Panel3->width(), Panel3->height() + 2 * Panel5->height());
}

void TFStdAdo::Panel8Resize()
{
    spreadButtons(Panel8, {BtnAdd, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn9, BitBtn8, BitBtn1});
}

void TFStdAdo::Panel4Resize()
{
    spreadButtons(Panel4,
                  {NewRec, EditRec, DeleteRec, SelectRec, CloneRec, BtnDetay, PrintRec, Report, btnFilitrele, BtnPost});
}

// --- painting and the wheel

void TFStdAdo::DBGDrawColumnCell(core::grid::DrawCellInfo &cell)
{
    if (cell.selected)
        return;
    const QPalette palette = DBG->palette();
    // Odd records use the palette's Base colour and even ones a light grey. Selected cells keep
    // the grid's own colours.
    cell.background = cell.recNo % 2 != 0 ? palette.color(QPalette::Base) : QColor(0xE6, 0xE6, 0xE6);
    cell.textColor = palette.color(QPalette::Text);
}

void TFStdAdo::DBDDrawColumnCell(core::grid::DrawCellInfo &cell)
{
    if (cell.selected || !DBD)
        return;
    const QPalette palette = DBD->palette();
    cell.background = cell.recNo % 2 != 0 ? palette.color(QPalette::Base) : QColor(0xE6, 0xE6, 0xE6);
    cell.textColor = palette.color(QPalette::Text);
}

void TFStdAdo::RDBDDrawColumnCell(core::grid::DrawCellInfo &cell)
{
    if (!RDBD)
        return;
    const QPalette palette = RDBD->palette();
    // Unlike the other two grids, the record grid repaints selected cells too, and it uses a pink
    // tint for even rows.
    cell.background = cell.recNo % 2 != 0 ? palette.color(QPalette::Base) : QColor(0xFE, 0xEB, 0xF0);
    cell.textColor = palette.color(QPalette::Text);
}

int TFStdAdo::GetNumScrollLines()
{
    return QApplication::wheelScrollLines();
}

void TFStdAdo::DBGridMouseWheel(QObject *sender, core::grid::WheelInfo &wheel)
{
    auto *grid = qobject_cast<core::grid::DBGrid *>(sender);
    core::DataSet *ds = grid ? grid->dataSet() : nullptr;
    // A zero delta, a sender that is not a grid, or a closed dataset is ignored.
    if (wheel.delta == 0 || !ds || !ds->Active())
        return;
    const int lines = GetNumScrollLines();
    // A positive delta moves back by the system's scroll lines. For example, with 3 lines the call
    // is MoveBy(-3).
    ds->MoveBy(wheel.delta > 0 ? -lines : lines);
    grid->viewport()->update();
}
