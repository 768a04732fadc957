/*
 * Links a view and a dataset both ways: a row the user makes current moves the dataset's record,
 * and a record change or a reset of the dataset selects the matching row. Model row r is record r
 * + 1. Each direction stops when the other side is already there, so the two handlers do not keep
 * calling each other.
 */
#include "pos/orderentry/linegrid.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

namespace pos {

namespace {

// Keeps the current column when there is one, else column 0, and selects the whole row. Nothing
// moves when the record lies outside the model's rows or its row is already current.
void selectRow(QAbstractItemView *view, core::DataSet *lines)
{
    if (!view->model() || !lines->Active() || lines->IsEmpty())
        return;
    const int row = lines->RecNo() - 1;
    if (row < 0 || row >= view->model()->rowCount() || view->currentIndex().row() == row)
        return;
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    view->selectionModel()->setCurrentIndex(view->model()->index(row, column),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

void FollowCurrentLine(QAbstractItemView *view, core::DataSet *lines)
{
    if (!view || !lines)
        return;
    // The QPointer lets both handlers notice a dataset that was destroyed before the view.
    QPointer<core::DataSet> ds(lines);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [ds](const QModelIndex &current) {
                         if (!ds || !current.isValid() || !ds->Active() || ds->RecNo() == current.row() + 1)
                             return;
                         nvx::guarded([&] { ds->setRecNo(current.row() + 1); });
                     });
    // The model was connected to the dataset first, so it has its rows when these run.
    auto follow = [view, ds] {
        if (ds)
            selectRow(view, ds);
    };
    QObject::connect(lines, &core::DataSet::currentChanged, view, follow);
    QObject::connect(lines, &core::DataSet::dataReset, view, follow);
}

} // namespace pos
