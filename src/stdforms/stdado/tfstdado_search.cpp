// TFStdAdo: the search in the loaded rows (EAra on the first list column), the selection of
// every record from the current one and the focus to the list.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "platform/text/dayserial.h"
#include "stdforms/stdado/listquery.h"
#include "stdforms/stdformkeys.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void unmarkCurrentRow(core::grid::DBGrid *grid, const TDDSet *list)
{
    const int row = list->currentRow();
    if (row >= 0)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

} // namespace

void TFStdAdo::SetFindCaption()
{
    const QList<core::grid::DBGridColumn> columns = listColumns();
    if (columns.isEmpty())
        return;
    const core::grid::DBGridColumn &first = columns.first();
    LBul->setText(first.FieldName);
    QString title = first.TitleCaption;
    if (title.isEmpty())
        if (const core::Field *f = listDataSet()->FindField(first.FieldName))
            title = f->DisplayName();
    BBul->setText((TranslateMessages ? QStringLiteral("&Find ") : QStringLiteral("&Bul  ")) + title);
}

// Finds the first row whose search column starts with the text, without regard to case; a date
// column takes a whole date ("dd.MM" of this year or "dd.MM.yyyy").
void TFStdAdo::Bul()
{
    TDDSet *list = listDataSet();
    const core::Field *field = list->Active() ? list->FindField(LBul->text()) : nullptr;
    if (!field)
        return;
    const QString text = EAra->text();
    QVariant value = text;
    if (field->DataType == core::FieldKind::Date || field->DataType == core::FieldKind::DateTime) {
        if (text.size() != 5 && text.size() != 10)
            return;
        const QDate day = stdforms::stdado::ReadTypedDate(text, QDate::currentDate().year());
        if (!day.isValid())
            nvx::refuse(Translate(QStringLiteral("Tarihi Lütfen Tam Giriniz !")));
        value = field->DataType == core::FieldKind::Date ? QVariant(day) : QVariant(nvx::wallClock(day));
    }
    unmarkCurrentRow(DBG, list);
    if (list->Locate(field->FieldName, value, {core::LocateOption::CaseInsensitive, core::LocateOption::PartialKey}))
        DBG->selectCurrentRow();
}

void TFStdAdo::BBulClick()
{
    EAra->setFocus();
    if (!EAra->text().isEmpty())
        Bul();
}

void TFStdAdo::EAraKeyUp(int &key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!EAra->text().isEmpty()) {
            key = 0;
            Bul();
        }
        return;
    }
    TDDSet *list = listDataSet();
    if (!list->Active())
        return;
    switch (key) {
    case Qt::Key_End:
        list->Last();
        break;
    case Qt::Key_Home:
        list->First();
        break;
    case Qt::Key_Up:
        list->Prior();
        break;
    case Qt::Key_Down:
        list->Next();
        break;
    default:
        break;
    }
}

void TFStdAdo::EAraKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(key);
    Q_UNUSED(modifiers);
}

// Searched while typing only in lists of at most the configured number of records.
void TFStdAdo::EAraChange()
{
    bool ok = false;
    int limit = GetParam(stdforms::keys::SecGenelTanimlar, stdforms::keys::KeySearchWhileTypingMax,
                         stdforms::keys::DefSearchWhileTypingMax)
                    .trimmed()
                    .toInt(&ok);
    if (!ok)
        limit = stdforms::keys::DefSearchWhileTypingMax.toInt();
    TDDSet *list = listDataSet();
    if (!list->Active() || list->RecordCount() > limit)
        return;
    if (!EAra->text().isEmpty()) {
        Bul();
        return;
    }
    unmarkCurrentRow(DBG, list);
    list->First();
}

// Every record from the current one to the last is marked; the last becomes current.
void TFStdAdo::HepsiniSe1Click()
{
    TDDSet *list = listDataSet();
    if (!list->Active() || list->IsEmpty())
        return;
    const int first = qMax(list->currentRow(), 0);
    const QAbstractItemModel *model = DBG->model();
    const QItemSelection rows(model->index(first, 0), model->index(list->rowCount() - 1, 0));
    DBG->selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->Last();
}

void TFStdAdo::SelectRecClick()
{
    DBG->setFocus();
}
