/*
 * Copies the current record into a new one. CloneRecord reads every field value, inserts a record,
 * then writes back each value that CloneLeavesField does not leave to the new record.
 */
#include "stdforms/common/recordclone.h"

#include "core/dataset/field.h"

#include <QList>

namespace stdforms {

bool CloneLeavesField(const core::Field &f, const QVariant &kept, bool first, bool detailRules)
{
    // Left alike on list and detail: non-data fields, NULL or invalid values, and auto-increment
    // fields.
    if (!f.isDataField() || kept.isNull() || !kept.isValid() || f.AutoInc || f.DataType == core::FieldKind::AutoInc)
        return true;
    if (detailRules)
        return false;
    const QString upper = f.FieldName.toUpper();
    // ID matches only in exact case. OTOID and the first field's ID test use the upper-cased name,
    // so a first field "HesapId" is also left.
    return f.FieldName == QLatin1String("ID") || upper.contains(QLatin1String("OTOID"))
           || (first && upper.contains(QLatin1String("ID")));
}

bool CloneRecord(core::DataSet *ds, bool detailRules)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    // Every field, however many the table has.
    QList<QVariant> kept;
    kept.reserve(ds->FieldCount());
    for (int i = 0; i < ds->FieldCount(); ++i)
        kept << ds->Fields(i)->Value();
    // Values are read before Insert, because Insert moves to the new, empty record.
    ds->Insert();
    for (int i = 0; i < ds->FieldCount() && i < kept.size(); ++i) {
        core::Field *f = ds->Fields(i);
        if (!CloneLeavesField(*f, kept.at(i), i == 0, detailRules))
            f->setValue(kept.at(i));
    }
    return true;
}

} // namespace stdforms
