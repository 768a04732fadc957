/*
 * Supplies the DBGrid's cell painting and editing. initStyleOption takes colours from the grid's
 * cellInfo, and createEditor builds either a masked line edit, a line edit with an ellipsis
 * button, or the default editor. ownEdit recognizes the first two kinds by their input mask or by
 * the button named EditButton. Only those two go through the text-based load and the mask-aware
 * store; all other editors use the base delegate.
 */
#include "core/grid/dbgriddelegate.h"

#include "core/dataset/field.h"
#include "core/dbcontrols/editmask.h"
#include "core/grid/dbgrid.h"
#include "core/grid/gridmodel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace core::grid {

namespace {

const Field *fieldOf(const DBGrid *grid, const QModelIndex &index)
{
    const DataSet *ds = grid->dataSet();
    // The model column is mapped to a dataset field index, which can differ from the column
    // number; a negative index yields no field.
    const int fi = grid->gridModel()->fieldIndex(index.column());
    return (ds && fi >= 0) ? ds->Fields(fi) : nullptr;
}

// The line edit of an editor this delegate made (masked, or with a button); null for the
// editors of the default factory.
QLineEdit *ownEdit(QWidget *editor)
{
    // A bare line edit without an input mask is treated as an editor of the default factory.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->inputMask().isEmpty() ? nullptr : edit;
    return editor->findChild<QToolButton *>(QStringLiteral("EditButton")) ? editor->findChild<QLineEdit *>() : nullptr;
}

} // namespace

DBGridDelegate::DBGridDelegate(DBGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void DBGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.isValid())
        return;
    // cellInfo runs even for selected cells, so the draw hook sees every cell; its colours are
    // applied only to unselected ones, which leaves the selection highlight in place.
    const DrawCellInfo cell = m_grid->cellInfo(index.row(), index.column());
    if (option->state.testFlag(QStyle::State_Selected))
        return;
    option->backgroundBrush = cell.background;
    option->palette.setColor(QPalette::Text, cell.textColor);
}

QWidget *DBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Returning null means no editor opens for a read-only cell.
    if (m_grid->columnReadOnly(index))
        return nullptr;
    const DBGridColumn *column = m_grid->dbColumn(m_grid->fieldAt(index.column()));
    const Field *field = fieldOf(m_grid, index);
    const QString mask = field ? core::dbcontrols::ParseEditMask(field->EditMask).qtMask : QString();
    const bool ellipsis = column && column->ButtonStyle == ColumnButtonStyle::Ellipsis;
    if (!ellipsis && mask.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);

    // Created without a parent, so it can be placed either directly under parent or inside the
    // box.
    auto *edit = new QLineEdit;
    edit->setFrame(false);
    if (!mask.isEmpty())
        edit->setInputMask(mask);
    if (!ellipsis) {
        edit->setParent(parent);
        return edit;
    }
    auto *box = new QWidget(parent);
    box->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    edit->setParent(box);
    row->addWidget(edit, 1);
    auto *button = new QToolButton(box);
    button->setObjectName(QStringLiteral("EditButton"));
    button->setText(QStringLiteral("..."));
    // NoFocus keeps a click on the button from taking focus away from the line edit.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    // Focus given to the box goes to the line edit, so typing starts there when the editor opens.
    box->setFocusProxy(edit);
    // The click goes through the grid, which emits editButtonClick and so reaches
    // OnEditButtonClick.
    connect(button, &QToolButton::clicked, m_grid, &DBGrid::raiseEditButtonClick);
    return box;
}

void DBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (QLineEdit *edit = ownEdit(editor)) {
        // The display text is loaded, so the line edit starts from the value as shown and its
        // input mask applies to that text.
        edit->setText(index.data(Qt::DisplayRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (QLineEdit *edit = ownEdit(editor)) {
        // Stored as the mask says (literals kept or not); nothing typed is an empty value.
        const Field *field = fieldOf(m_grid, index);
        const core::dbcontrols::InputMask mask = core::dbcontrols::ParseEditMask(field ? field->EditMask : QString());
        const QString stored = core::dbcontrols::StoredMaskText(mask, edit->displayText());
        model->setData(index, stored.isEmpty() ? QVariant() : QVariant(stored), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace core::grid
