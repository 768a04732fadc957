#pragma once
// Rules for the point-of-sale master data that the set-up dialogs and the options dialog write:
// texts are cut to their column's width before they are saved, and passwords typed into a
// password column are saved as hashes.
#include <QString>

namespace core {
class DataSet;
class Field;
} // namespace core

namespace pos {

// The width of a text column: the point of sale's declared width when the table is one of
// its own, else the field's size; 0 when unlimited or not a text.
int ColumnWidth(const QString &table, const core::Field *field);
// The text cut to the width (unchanged for width 0).
QString CutToWidth(const QString &text, int width);

// Waiter and user password columns (GSIFRE, SIFRESI, ...).
bool IsPasswordField(const core::Field *field);

// Installs, before any BeforePost handler the dataset already has, the step that hashes a
// changed, non-empty password value (an empty one means no password) and cuts the texts of
// the record to their widths. table: the table the dataset saves into.
void GuardMasterData(core::DataSet *ds, const QString &table);
// The same step run once on the current record (exposed for the guard and its tests).
void ApplyMasterDataRules(core::DataSet &ds, const QString &table);

} // namespace pos
