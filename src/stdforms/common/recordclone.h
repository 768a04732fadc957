#pragma once
// Copying the current record into a new one ("Çoğalt") on the list forms: the list copies all
// but its key and counters, a detail list all but its automatic fields.
#include "core/dataset/dataset.h"

#include <QVariant>

namespace stdforms {

// Whether a clone leaves the field to the new record: calculated and lookup fields, NULL values,
// auto-increment fields, and on the list also the field named ID, fields whose name holds OTOID
// and the first field when its name holds ID (the key, drawn anew).
bool CloneLeavesField(const core::Field &f, const QVariant &kept, bool first, bool detailRules);

// Keeps the values of every field of the current record, inserts a record and writes back what
// CloneLeavesField lets through. False (and nothing inserted) when there is no record to copy.
bool CloneRecord(core::DataSet *ds, bool detailRules);

} // namespace stdforms
