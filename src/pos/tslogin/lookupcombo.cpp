/*
 * A combo box kept in step with a dataset: reload fills it with one field of each row as text and
 * another as item data. The chosen key is remembered in m_key, so a reload or setKeyValue shows
 * the matching row, and a user's choice moves the dataset to that row and emits keyChosen.
 */
#include "pos/tslogin/lookupcombo.h"

#include "core/dataset/dataset.h"

#include <QSignalBlocker>

namespace pos {

core::DataSet *LookupCombo::dataSet() const
{
    return m_ds;
}

LookupCombo::LookupCombo(QWidget *parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(10);
    // activated comes only from a user's choice, never from setCurrentIndex, so the key is
    // reported only when the user picks a row.
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_key = itemData(index).toString();
        if (m_ds && m_ds->Active())
            m_ds->Locate(m_keyField, m_key);
        emit keyChosen(m_key);
    });
}

void LookupCombo::setLookup(core::DataSet *ds, const QString &keyField, const QString &listField)
{
    // Signals from the previous dataset stop reaching this combo before it is replaced.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_keyField = keyField;
    m_listField = listField;
    // When the dataset's data is reset, the list is rebuilt.
    if (ds)
        connect(ds, &core::DataSet::dataReset, this, &LookupCombo::reload);
    reload();
}

void LookupCombo::reload()
{
    // Clearing and refilling sends no signals from the combo.
    const QSignalBlocker block(this);
    clear();
    if (m_ds && m_ds->Active()) {
        const core::Field *key = m_ds->FindField(m_keyField);
        const core::Field *shown = m_ds->FindField(m_listField);
        if (key && shown) {
            for (int row = 0; row < m_ds->rowCount(); ++row)
                addItem(m_ds->valueAt(row, shown->Index()).toString(), m_ds->valueAt(row, key->Index()).toString());
        }
    }
    // An empty key shows nothing; a key that no row has gives -1 from findData, so nothing is
    // shown either.
    setCurrentIndex(m_key.isEmpty() ? -1 : findData(m_key));
}

QString LookupCombo::keyValue() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void LookupCombo::setKeyValue(const QString &key)
{
    // The key is kept even when no row has it, so a later reload shows the row once it arrives.
    m_key = key;
    const QSignalBlocker block(this);
    setCurrentIndex(key.isEmpty() ? -1 : findData(key));
}

} // namespace pos
