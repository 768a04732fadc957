// TFStdAdo: the list refresh (ListRefresh) from the filters, the count label and the order of a
// subclass's grid view.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "platform/text/formats.h"
#include "stdforms/common/listedit.h"
#include "stdforms/stdado/filterstrip.h"
#include "stdforms/stdado/listquery.h"
#include "stdforms/stdformkeys.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace stdado = stdforms::stdado;
using core::grid::DBGridColumn;

void TFStdAdo::ListRefresh()
{
    TDDSet *list = listDataSet();
    postPendingListEdit(list);
    BusyCursorScope busy;
    // A list of any length opens with what its screen shows; the rest is read as it is needed.
    list->FetchOnDemand = true;
    // A form that brings its own statement keeps it.
    if (list->eTableName.isEmpty()) {
        if (!list->Active())
            list->Open();
        RecordNoShow();
        return;
    }
    const stdado::ListQuery query = stdado::BuildListQuery(listQueryInput(list));
    ListWhere = query.where;
    list->eTop = query.top;
    ShowStatus(query.select, 0);
    if (query.select == list->CommandText && list->Active())
        return;
    list->Close();
    list->CommandText = query.select;
    try {
        list->Open();
    } catch (...) {
        // The count follows the closed list; the error is the caller's to show.
        RecordNoShow();
        throw;
    }
    RecordNoShow();
}

void TFStdAdo::postPendingListEdit(TDDSet *list)
{
    if (OpenMode == 0)
        stdforms::PostPendingEdit(list);
}

QList<DBGridColumn> TFStdAdo::listColumns() const
{
    // The header knows the columns, in the order the user left them, only while the list has
    // its fields.
    const QList<DBGridColumn> shown = DBG->currentColumns();
    return shown.isEmpty() ? DBG->dbColumns() : shown;
}

stdado::ListQueryInput TFStdAdo::listQueryInput(const TDDSet *list) const
{
    stdado::ListQueryInput in;
    // Only as many columns as the strip has components are looked at.
    const qsizetype components = PFilter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size();
    const QList<DBGridColumn> columns = listColumns();
    for (const DBGridColumn &column : columns)
        if (column.Color == stdado::kSortMarkColor)
            in.sortColumn = column.FieldName;
    for (qsizetype i = 0; i < columns.size() && i < components; ++i) {
        const DBGridColumn &column = columns.at(i);
        // Closed after the layout was read, the list has no fields: their kinds were kept then.
        stdado::ListQueryColumn c;
        if (const core::Field *f = list->FindField(column.FieldName))
            c = stdado::QueryColumnOf(*f);
        else if (m_columnKinds.contains(column.FieldName.toUpper()))
            c = m_columnKinds.value(column.FieldName.toUpper());
        else
            continue;
        const bool accountCode = column.FieldName.compare(QLatin1String("HESAPKODU"), Qt::CaseInsensitive) == 0;
        if (const QLineEdit *edit = filterEdit(accountCode ? QStringLiteral("KODU") : column.FieldName)) {
            c.hasEdit = true;
            c.text = edit->text();
        }
        in.columns << c;
    }
    in.tabFilter = TabFilter;
    in.extraFilter = EkFilitre->text();
    in.tableName = list->eTableName;
    in.filter = list->eFilter;
    in.order = list->eOrder;
    in.selectColumns = list->eColumns;
    in.distinct = list->eDistinct;
    in.recordCount = ListRecordCount;
    in.dialect = stdforms::ListDialect::current();
    in.dateFilterOn = DateFilterOn;
    in.dateFieldName = DateFieldName;
    in.dateFieldHasTime = DateFieldHasTime;
    in.bothPersons = list->FindField(QStringLiteral("MADI2"))
                     && GetParam(stdforms::keys::SecOnburo, stdforms::keys::KeyNameInBothPersons,
                                 stdforms::keys::DefNameInBothPersons)
                            == QLatin1String("1");
    in.today = QDate::currentDate();
    return in;
}

// Counts are shown whole, with thousands separators, however large.
void TFStdAdo::RecordNoShow()
{
    const TDDSet *list = listDataSet();
    const int n = list->Active() ? list->RecordCount() : 0;
    const QString count = nvx::formatNumber(n, 0, true);
    LCount->setText(TranslateMessages ? QStringLiteral("Total : ") + count + QStringLiteral(" Records")
                                      : QStringLiteral("Toplam : ") + count + QStringLiteral(" Kayıt"));
    if (n != 0 && list->eTop == QString::number(n))
        LCount->setText(QStringLiteral("İlk ") + list->eTop
                        + QStringLiteral(" Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
}

// The order is the data-field columns' numbers in the view's sort order.
void TFStdAdo::GridDataControllerSortingChanged(core::grid::GridView *view)
{
    auto *ds = view ? qobject_cast<TDDSet *>(view->dataSet()) : nullptr;
    if (!ds)
        return;
    if (!ds->Active())
        ds->Open();
    QStringList order;
    for (const core::grid::SortKey &key : view->sorting()) {
        const core::Field *f = ds->FindField(key.FieldName);
        if (!f || !f->isDataField())
            continue;
        int number = 0;
        for (int i = 0; i <= f->Index(); ++i)
            number += ds->Fields(i)->isDataField() ? 1 : 0;
        order << QString::number(number) + (key.Descending ? QStringLiteral(" DESC") : QString());
    }
    ds->eOrder = order.join(QLatin1Char(','));
    ds->Close();
    ds->Open();
}
