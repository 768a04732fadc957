/*
 * Links one editor to one field. setDataSource subscribes to the source and follows its dataset.
 * follow subscribes to the dataset's reset, current-row and record signals and registers
 * onHandOver as the dataset's record updater. Each of these ends in show, which remembers the
 * value and calls onShow, and write coerces and compares before it starts editing.
 */
#include "core/dbcontrols/fielddatalink.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddsetmodel.h"
#include "platform/dialogs.h"

namespace core::dbcontrols {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // An invalid QVariant and a null one both count as NULL, so the two compare equal.
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    return a == b;
}

FieldDataLink::FieldDataLink(QObject *parent)
    : QObject(parent)
{
}

FieldDataLink::~FieldDataLink()
{
    if (m_ds)
        m_ds->removeRecordUpdater(this);
}

void FieldDataLink::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    for (const auto &c : std::as_const(m_sourceLinks))
        disconnect(c);
    m_sourceLinks.clear();
    m_source = source;
    if (source) {
        m_sourceLinks << connect(source, &DataSource::dataSetChanged, this, [this](DataSet *ds) { follow(ds); });
        m_sourceLinks << connect(source, &DataSource::stateChanged, this, [this] {
            readOnlyChanged();
            // Edit and insert keep what is shown; the values change with the record signals.
            if (!m_ds || m_ds->State() == DataSetState::Browse || m_ds->State() == DataSetState::Inactive)
                show();
        });
        m_sourceLinks << connect(source, &QObject::destroyed, this, [this] { follow(nullptr); });
    }
    follow(source ? source->dataSet() : nullptr);
}

void FieldDataLink::setDataField(const QString &name)
{
    m_fieldName = name;
    refresh();
}

void FieldDataLink::follow(DataSet *ds)
{
    for (const auto &c : std::as_const(m_dataLinks))
        disconnect(c);
    m_dataLinks.clear();
    // The record updater is removed from the old dataset, so that dataset no longer hands this
    // editor's text over.
    if (m_ds)
        m_ds->removeRecordUpdater(this);
    m_ds = ds;
    if (ds) {
        m_dataLinks << connect(ds, &DataSet::dataReset, this, &FieldDataLink::show);
        m_dataLinks << connect(ds, &DataSet::currentChanged, this, &FieldDataLink::show);
        // A change of another field of the record leaves what this editor holds alone.
        m_dataLinks << connect(ds, &DataSet::recordChanged, this, [this](int row) {
            const Field *f = field();
            // Example: another field of the current row changes while this one still equals
            // m_shown, so the editor keeps its typed text. A changed value, or no field, is shown
            // again.
            if (m_ds && row == m_ds->currentRow() && (!f || !sameValue(f->Value(), m_shown)))
                show();
        });
        ds->addRecordUpdater(this, [this] {
            if (onHandOver)
                onHandOver();
        });
    }
    refresh();
}

DataSet *FieldDataLink::dataSet() const
{
    return m_ds;
}

Field *FieldDataLink::field() const
{
    if (!m_ds || !m_ds->Active() || m_fieldName.isEmpty())
        return nullptr;
    return m_ds->FindField(m_fieldName);
}

bool FieldDataLink::readOnly() const
{
    const Field *f = field();
    return !f || !f->isDataField() || f->ReadOnly || !m_ds->CanModify();
}

bool FieldDataLink::canChange() const
{
    if (readOnly() || (m_source && !m_source->Enabled))
        return false;
    const DataSetState st = m_ds->State();
    return st == DataSetState::Edit || st == DataSetState::Insert || (m_source && m_source->AutoEdit);
}

bool FieldDataLink::edit()
{
    if (!canChange())
        return false;
    const DataSetState st = m_ds->State();
    if (st == DataSetState::Edit || st == DataSetState::Insert)
        return true;
    // The editor keeps what was typed while the record it starts on is shown to the others.
    m_starting = true;
    // While m_starting is set, show returns at once, so the signals of the Edit call do not
    // overwrite the text being typed.
    const bool ok = nvx::guarded([this] { m_ds->Edit(); });
    m_starting = false;
    // Success is judged by the state afterwards, and m_ds is checked again because it is a guarded
    // pointer.
    return ok && m_ds && (m_ds->State() == DataSetState::Edit || m_ds->State() == DataSetState::Insert);
}

void FieldDataLink::forceEdit()
{
    if (!m_ds)
        return;
    m_starting = true;
    // The flag is reset before the error is passed on, so a refused Edit does not leave show
    // silenced.
    try {
        m_ds->Edit();
    } catch (...) {
        m_starting = false;
        throw;
    }
    m_starting = false;
}

void FieldDataLink::write(const QVariant &value)
{
    Field *f = field();
    if (!f)
        return;
    const QVariant coerced = f->coerce(value); // a value the field cannot take is refused here
    // An equal value starts no editing, so Enter or focus loss on untouched text leaves the record
    // browsing.
    if (sameValue(f->Value(), coerced))
        return;
    if (!edit()) {
        // Editing could not start, so the field's value replaces the text.
        show();
        return;
    }
    f->setValue(coerced);
}

void FieldDataLink::refresh()
{
    readOnlyChanged();
    show();
}

void FieldDataLink::show()
{
    if (m_starting)
        return;
    const Field *f = field();
    m_shown = f ? f->Value() : QVariant();
    if (onShow)
        onShow();
}

void FieldDataLink::readOnlyChanged()
{
    if (onReadOnly)
        onReadOnly(readOnly());
}

} // namespace core::dbcontrols
