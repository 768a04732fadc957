/*
 * Enforces the point of sale's master-data rules before a record is saved. GuardMasterData puts
 * ApplyMasterDataRules in front of a dataset's existing BeforePost handler. That step walks each
 * data field of the current record: it hashes newly typed passwords and cuts other texts to the
 * width ColumnWidth gives. ColumnWidth looks first in the declared widths, keyed "TABLE.COLUMN" in
 * upper case, and falls back to the field's own size.
 */
#include "pos/dialogs/columnrules.h"

#include "core/dataset/dataset.h"
#include "core/dataset/field.h"
#include "core/dataset/passwordcolumns.h"
#include "core/login/passwordhash.h"

#include <QHash>

namespace pos {

namespace {

// Widths the point of sale's datasets declare; the file engine keeps no widths of its own.
const QHash<QString, int> &declaredWidths()
{
    // Keys are upper case because bare upper-cases both the table and the column before the
    // lookup; a column missing here falls back to the field's size.
    static const QHash<QString, int> w{
        {QStringLiteral("DEPART.KODU"), 5},       {QStringLiteral("DEPART.ADI"), 15},
        {QStringLiteral("DEPART.TUR"), 1},        {QStringLiteral("DEPART.DEPOY"), 15},
        {QStringLiteral("DEPART.DEPOI"), 15},     {QStringLiteral("DEPART.MUHKODU"), 40},
        {QStringLiteral("DEPART.MUHKODUYIYECEK"), 40}, {QStringLiteral("DEPART.MUHKODUICECEK"), 40},
        {QStringLiteral("MASALAR.DEPART"), 15},   {QStringLiteral("MASALAR.MASANO"), 15},
        {QStringLiteral("GARSON.GKODU"), 5},      {QStringLiteral("GARSON.GADI"), 25},
        {QStringLiteral("URUN.KODU"), 18},        {QStringLiteral("URUN.ADI"), 45},
        {QStringLiteral("URUN.GRUP"), 15},        {QStringLiteral("URUN.TURU"), 1},
        {QStringLiteral("URUNGRUP.KODU"), 18},    {QStringLiteral("URUNGRUP.ADI"), 45},
        {QStringLiteral("OZELLIK.KODU"), 30},     {QStringLiteral("OZELLIK.ADI"), 30},
        {QStringLiteral("ADSSATIR.URUNKODU"), 30}, {QStringLiteral("ADSSATIR.ACIKLAMA"), 30},
        {QStringLiteral("ADSSATIR.GARSONKODU"), 5},
    };
    return w;
}

// Trims spaces, strips one pair of square brackets and upper-cases, so " [urun] " becomes "URUN"
// and matches the keys above.
QString bare(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name.toUpper();
}

} // namespace

int ColumnWidth(const QString &table, const core::Field *field)
{
    // Memo counts as a text kind but takes no width, so it is never cut.
    if (!field || !core::isTextKind(field->DataType) || field->DataType == core::FieldKind::Memo)
        return 0;
    // Example: table "urun" with column "ADI" looks up "URUN.ADI" and gives 45, whatever the
    // field's own size.
    const int declared = declaredWidths().value(bare(table) + QLatin1Char('.') + bare(field->ColumnName()), 0);
    if (declared > 0)
        return declared;
    // 255 is the file engine's size of a column declared without a width.
    return (field->Size > 0 && field->Size != 255) ? field->Size : 0;
}

QString CutToWidth(const QString &text, int width)
{
    return (width > 0 && text.size() > width) ? text.left(width) : text;
}

bool IsPasswordField(const core::Field *field)
{
    return field && core::isPasswordColumn(field->ColumnName());
}

void ApplyMasterDataRules(core::DataSet &ds, const QString &table)
{
    for (int i = 0; i < ds.FieldCount(); ++i) {
        core::Field *f = ds.Fields(i);
        // Read-only and null fields are left alone; a null password stays null.
        if (!f->isDataField() || f->ReadOnly || f->IsNull())
            continue;
        const QString value = f->AsString();
        if (IsPasswordField(f)) {
            // Hashing needs a non-empty value that is not already a hash and differs from the
            // loaded value, so posting a record again does not hash its stored hash.
            if (!value.isEmpty() && !core::IsPasswordHash(value) && value != f->OldValue().toString())
                f->setAsString(core::HashPassword(value));
            continue;
        }
        const int width = ColumnWidth(table, f);
        if (width > 0 && value.size() > width)
            f->setAsString(CutToWidth(value, width));
    }
}

void GuardMasterData(core::DataSet *ds, const QString &table)
{
    // The earlier handler is captured and run after the rules, so it sees the hashed and cut
    // values.
    core::DataSet::Event previous = ds->BeforePost;
    ds->BeforePost = [previous, table](core::DataSet &d) {
        ApplyMasterDataRules(d, table);
        if (previous)
            previous(d);
    };
}

} // namespace pos
