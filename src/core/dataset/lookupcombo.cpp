/*
 * Fills the combo's list from the properties' dataset each time it drops down: a row per record, a
 * column per list column, and the key field's value as user data on each row's first item. The
 * chosen key is read and set through that user data, and the clear key empties the choice.
 */
#include "core/dataset/lookupcombo.h"

#include "core/dataset/dataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Matches case-insensitively; -1 when none matches, which later gives empty cells or a null key.
int fieldIndex(const core::DataSet *ds, const QString &name)
{
    const QStringList names = ds->FieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TLookupComboBox::TLookupComboBox(TLookupComboProperties *properties, QWidget *parent)
    : QComboBox(parent)
    , m_properties(properties)
{
    auto *view = new QTreeView(this);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->header()->hide();
    setView(view);
    setModel(new QStandardItemModel(this));
    setCurrentIndex(-1);
}

QVariant TLookupComboBox::EditValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void TLookupComboBox::setEditValue(const QVariant &key)
{
    // A key not in the list, like NULL, leaves nothing chosen.
    setCurrentIndex(key.isNull() ? -1 : findData(key));
}

void TLookupComboBox::reloadList()
{
    // The chosen key outlives the clear and is put back at the end; if its row is gone, nothing is
    // chosen.
    const QVariant keep = EditValue();
    auto *m = static_cast<QStandardItemModel *>(model());
    m->clear();
    const core::DataSet *ds = m_properties ? m_properties->ListSource : nullptr;
    if (!ds || !ds->Active())
        return;
    const int key = fieldIndex(ds, m_properties->KeyFieldNames);
    QList<int> columns;
    for (const TLookupListColumn &c : m_properties->ListColumns)
        columns << fieldIndex(ds, c.FieldName);
    m->setColumnCount(int(columns.size()));
    for (int r = 0; r < ds->rowCount(); ++r) {
        QList<QStandardItem *> row;
        for (int f : columns)
            row << new QStandardItem(f < 0 ? QString() : ds->valueAt(r, f).toString());
        // Every row gets an item, so the key has a place even without list columns.
        if (row.isEmpty())
            row << new QStandardItem();
        row.first()->setData(key < 0 ? QVariant() : ds->valueAt(r, key), Qt::UserRole);
        m->appendRow(row);
    }
    auto *tree = static_cast<QTreeView *>(view());
    for (int i = 0; i < m_properties->ListColumns.size(); ++i)
        tree->setColumnWidth(i, m_properties->ListColumns.at(i).Width);
    setEditValue(keep);
}

int TLookupComboBox::listWidth() const
{
    int w = 0;
    for (const TLookupListColumn &c : m_properties->ListColumns)
        w += c.Width;
    return w;
}

void TLookupComboBox::showPopup()
{
    // Runs before the refill, so what it changes shows in this drop-down.
    if (m_properties && m_properties->OnInitPopup)
        m_properties->OnInitPopup();
    reloadList();
    if (m_properties && m_properties->DropDownAutoSize)
        view()->setMinimumWidth(listWidth() + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

void TLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    // Only the bare key clears; with modifiers it goes to the combo box as usual.
    if (m_properties && event->key() == m_properties->ClearKey && event->modifiers() == Qt::NoModifier) {
        setCurrentIndex(-1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
