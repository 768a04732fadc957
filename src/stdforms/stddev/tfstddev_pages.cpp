// TFStdDev: the page change, the detail page and the expanded detail caption.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"
#include "stdforms/stddev/formtexts.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Opens or closes a page's dataset; an open that fails gives the table the missing columns.
void openOnPage(TDDSet *ds, bool open)
{
    // A null dataset is ignored whether opening or closing.
    if (!ds)
        return;
    if (!open) {
        ds->Close();
        return;
    }
    try {
        ds->Open();
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &) {
        AddMissingTableFields(ds);
    }
}

} // namespace

void TFStdDev::PCChange(QObject *sender)
{
    Q_UNUSED(sender);
    BusyCursorScope busy;
    QWidget *page = PC->currentWidget();
    const bool list = page == TSG;
    // TSR and TSD are checked against a non-null page, so a form lacking them never matches them
    // against a missing current widget.
    const bool record = page && page == TSR.data();
    const bool detail = page && page == TSD.data();
    PStdT->hide();
    // PStdT is shown on the list page only when DateFilterOn is set, and on the detail page
    // always.
    if ((list && DateFilterOn) || detail)
        PStdT->show();
    update();
    // The detail dataset is opened or closed only when DBD is bound to a data source.
    if (DBD && DBD->dataSource() && DetailDataSet)
        openOnPage(DetailDataSet, detail);
    if (RecordGridDataSet)
        openOnPage(RecordGridDataSet, record);
    if (list)
        mnuFormCaption->setText(ListCaption);
    else if (record)
        mnuFormCaption->setText(CardCaption);
    else if (detail)
        mnuFormCaption->setText(ExpandedDetailCaption());
}

void TFStdDev::BtnDetayClick()
{
    if (TSD)
        showPage(TSD);
}

QString TFStdDev::ExpandedDetailCaption() const
{
    const TDDSet *list = listData();
    // A closed list or an unknown field name gives nullopt, and ExpandDetailCaption decides what
    // then becomes of that name in DetailCaption.
    return stdforms::ExpandDetailCaption(DetailCaption, [list](const QString &name) -> std::optional<QString> {
        const core::Field *f = list->Active() ? list->FindField(name) : nullptr;
        if (!f)
            return std::nullopt;
        return f->AsString();
    });
}
