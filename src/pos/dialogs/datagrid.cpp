/*
 * Shows a dataset in a table view with a row of navigator buttons. DataGridModel masks password
 * columns and supplies header titles on top of core::DDSetModel. PasswordDelegate edits those
 * cells in a masked line edit that starts empty and writes back only what was typed; the master
 * data rules hash it when the record is posted. DataNavigator maps its buttons to dataset calls
 * run under nvx::guarded. DataGrid wires the view's current row and the model's currentRowChanged
 * so that each follows the other, and it lays the columns out again after every model reset.
 */
#include "pos/dialogs/datagrid.h"

#include "core/dataset/dataset.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "pos/dialogs/columnrules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace pos {

// ---- model

bool DataGridModel::isPasswordColumn(int column) const
{
    const int fi = fieldIndex(column);
    // fieldIndex maps a view column to a dataset field; a negative index means no field, which
    // counts as not a password.
    return dataSet() && fi >= 0 && IsPasswordField(dataSet()->Fields(fi));
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && isPasswordColumn(index.column())
        && (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)) {
        // Edit and tooltip roles give an empty text, so neither the editor nor the tooltip ever
        // carries the stored value.
        if (role != Qt::DisplayRole)
            return QString();
        const QString stored = core::DDSetModel::data(index, Qt::DisplayRole).toString();
        // The display only tells whether a password is set: a non-empty stored value shows
        // "******" and an empty one shows nothing.
        return stored.isEmpty() ? QString() : QStringLiteral("******");
    }
    return core::DDSetModel::data(index, role);
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && dataSet()) {
        const int fi = fieldIndex(section);
        if (fi >= 0) {
            // Titles are keyed by the upper-case field name, as setTitle stores them, so the
            // lookup ignores case; a field with no title falls through to the base header.
            const auto it = m_titles.constFind(dataSet()->Fields(fi)->FieldName.toUpper());
            if (it != m_titles.constEnd())
                return *it;
        }
    }
    return core::DDSetModel::headerData(section, orientation, role);
}

// ---- password cells

QWidget *PasswordDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *model = qobject_cast<const DataGridModel *>(index.model());
    if (!model || !model->isPasswordColumn(index.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void PasswordDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *model = qobject_cast<const DataGridModel *>(index.model());
    if (model && model->isPasswordColumn(index.column()))
        return; // never shown, not even as a hash
    QStyledItemDelegate::setEditorData(editor, index);
}

void PasswordDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *grid = qobject_cast<const DataGridModel *>(model);
    if (grid && grid->isPasswordColumn(index.column())) {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        // isModified is set only by typing, so an editor closed untouched writes nothing and the
        // stored password stays.
        if (edit && edit->isModified())
            model->setData(index, edit->text()); // hashed when the record is saved
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// ---- navigator

namespace {

struct ButtonDef {
    const char *name;
    const char *caption;
};

// One entry per Button value, in enum order; the array index is the enum value that the
// constructor passes to act.
const ButtonDef kButtons[DataNavigator::nbCount] = {
    {"nbFirst", "|<"}, {"nbPrior", "<"},  {"nbNext", ">"},   {"nbLast", ">|"},  {"nbInsert", "+"},
    {"nbDelete", "-"}, {"nbEdit", "^"},   {"nbPost", "✓"},   {"nbCancel", "x"}, {"nbRefresh", "↻"},
};

} // namespace

DataNavigator::DataNavigator(QWidget *parent, bool readOnly)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // A read-only navigator shows only the four moves; the buttons from nbInsert on are hidden and
    // disabled.
    const int shown = readOnly ? nbInsert : nbCount;
    for (int i = 0; i < nbCount; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(kButtons[i].caption), this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setFocusPolicy(Qt::NoFocus);
        // Three grids side by side must fit a 1024 pixel screen: a button may shrink to its caption.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text())
                           + 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                                  + b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b)));
        b->setVisible(i < shown);
        // Disabling as well as hiding matters because act ignores a disabled button, so a hidden
        // edit button does nothing even when act is called directly.
        b->setEnabled(i < shown);
        m_buttons[i] = b;
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { act(Button(i)); });
    }
    row->addStretch();
}

void DataNavigator::act(Button b)
{
    if (!m_ds || !m_buttons[b]->isEnabled())
        return;
    core::DataSet *ds = m_ds;
    nvx::guarded([&] {
        switch (b) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbDelete:
            // Delete asks first, and an empty dataset is not asked about at all.
            if (!ds->IsEmpty() && AskYesNo(QStringLiteral("Kayıt silinsin mi ?")))
                ds->Delete();
            break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->Refresh(); break;
        // nbCount is not a button; it is listed so that the switch covers every enumerator.
        case nbCount: break;
        }
    });
}

// ---- grid

DataGrid::DataGrid(QWidget *parent, bool readOnly)
    : QWidget(parent)
    , m_view(new QTableView(this))
    , m_model(new DataGridModel(nullptr, this))
    , m_navigator(new DataNavigator(this, readOnly))
{
    m_view->setModel(m_model);
    m_view->setItemDelegate(new PasswordDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A read-only grid takes no edits from the view, and its navigator has no edit buttons either.
    if (readOnly)
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_navigator);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                core::DataSet *ds = dataSet();
                // The dataset is not moved when it is already on that row. This stops the
                // dataset's own move, which comes back through the model's currentRowChanged, from
                // echoing between the two connections.
                if (!ds || !current.isValid() || !ds->Active() || ds->currentRow() == current.row())
                    return;
                // Record numbers start at 1: view row 0 is record 1.
                nvx::guarded([&] { ds->setRecNo(current.row() + 1); });
            });
    connect(m_model, &core::DDSetModel::currentRowChanged, this, &DataGrid::followDataSet);
    // After a reset, the column layout is applied again from m_columns and the current cell is put
    // back on the dataset's record.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumns();
        if (dataSet())
            followDataSet(dataSet()->currentRow());
    });
}

void DataGrid::setDataSet(core::DataSet *ds)
{
    m_model->setDataSet(ds);
    m_navigator->setDataSet(ds);
}

void DataGrid::setColumns(const QStringList &fieldNames)
{
    m_columns = fieldNames;
    applyColumns();
}

int DataGrid::columnOf(const QString &fieldName) const
{
    core::DataSet *ds = dataSet();
    for (int c = 0; ds && c < m_model->columnCount(); ++c)
        if (ds->Fields(m_model->fieldIndex(c))->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGrid::applyColumns()
{
    QHeaderView *header = m_view->horizontalHeader();
    // With no list, every column shows. With a list, all columns are first hidden, and only listed
    // fields that have a column are shown again.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->setColumnHidden(c, !m_columns.isEmpty());
    int visual = 0;
    for (const QString &name : std::as_const(m_columns)) {
        const int c = columnOf(name);
        if (c < 0)
            continue;
        m_view->setColumnHidden(c, false);
        // Each listed column moves to the next visual slot, so the columns appear in list order;
        // for example, {"ADI","KODU"} puts ADI at slot 0 and KODU at slot 1.
        header->moveSection(header->visualIndex(c), visual++);
    }
}

void DataGrid::followDataSet(int row)
{
    // A row outside the model, such as a negative one, is ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex now = m_view->currentIndex();
    if (now.isValid() && now.row() == row)
        return;
    // Keeps the column the user was in, or column 0 when there is no current cell.
    m_view->setCurrentIndex(m_model->index(row, qMax(0, now.column())));
}

} // namespace pos
