/*
 * Adapts a framework DataSet to the RecordSource interface read by the template expander. Field
 * kinds collapse onto the expander's value kinds. Values come back null for an inactive or empty
 * dataset, and pass through a field's OnGetText when it has one. Navigation treats a null or
 * closed dataset as already at eof. Positions here count from 0, while the dataset's RecNo counts
 * from 1.
 */
#include "core/textreport/template/ddsetsource.h"

#include "core/dataset/dataset.h"

namespace core {

namespace {

ValueKind valueKind(FieldKind k)
{
    switch (k) {
    case FieldKind::SmallInt:
    case FieldKind::Word:
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        return ValueKind::Integer;
    case FieldKind::Float:
    case FieldKind::BCD:
        return ValueKind::Float;
    case FieldKind::Currency:
        return ValueKind::Currency;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return ValueKind::DateTime;
    case FieldKind::Boolean:
        return ValueKind::Boolean;
    // Every kind not listed above, text or otherwise, reads as text.
    default:
        return ValueKind::Text;
    }
}

} // namespace

int DDSetSource::fieldCount() const
{
    return m_ds ? m_ds->FieldCount() : 0;
}

QString DDSetSource::fieldName(int i) const
{
    // fieldName, fieldKind and value index the dataset without a null check, so call them only
    // when fieldCount is above 0.
    return m_ds->Fields(i)->FieldName;
}

ValueKind DDSetSource::fieldKind(int i) const
{
    return valueKind(m_ds->Fields(i)->DataType);
}

QVariant DDSetSource::value(int i) const
{
    if (!m_ds->Active() || m_ds->IsEmpty())
        return QVariant();
    const Field *f = m_ds->Fields(i);
    const QVariant v = f->Value();
    if (v.isNull() || !v.isValid())
        return QVariant();
    // An OnGetText result is returned as it is, before the Date and Time narrowing below.
    if (f->OnGetText)
        return f->OnGetText(*f, v);
    if (f->DataType == FieldKind::Date)
        return v.toDateTime().date();
    if (f->DataType == FieldKind::Time)
        return v.toDateTime().time();
    return v;
}

void DDSetSource::first()
{
    if (m_ds && m_ds->Active())
        m_ds->First();
}

void DDSetSource::next()
{
    if (m_ds && m_ds->Active())
        m_ds->Next();
}

bool DDSetSource::eof() const
{
    return !m_ds || !m_ds->Active() || m_ds->Eof();
}

int DDSetSource::recordIndex() const
{
    // RecNo 1 is index 0, and eof gives -1.
    return eof() ? -1 : m_ds->RecNo() - 1;
}

void DDSetSource::seek(int index)
{
    if (!m_ds || !m_ds->Active())
        return;
    // An index at or past the record count leaves the source at eof, as next() past the last
    // record does.
    if (index >= m_ds->RecordCount()) {
        m_ds->Last();
        m_ds->Next(); // past the last record: eof
        return;
    }
    m_ds->setRecNo(index + 1);
}

void DDSetSource::disableControls()
{
    if (m_ds)
        m_ds->DisableControls();
}

void DDSetSource::enableControls()
{
    if (m_ds)
        m_ds->EnableControls();
}

} // namespace core
