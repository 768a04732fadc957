/*
 * Lists each report data slot with its fields in a tree and lets a field be dragged, carrying the
 * slot, the field name and a width in characters. fill must run first: it reads slot names and
 * data sets from the host and opens a data set whose fields are still unknown. It also stores the
 * slot, name and width on each field item, and mimeData later packs those stored values.
 */
#include "reports/banddesigner/datatree.h"

#include "core/dataset/dataset.h"
#include "core/reportrunners/reporthost.h"
#include "reports/banddesigner/pagecanvas.h"

#include <QMimeData>

namespace reports::design {

namespace {

enum Role { SlotRole = Qt::UserRole, FieldRole, WidthRole };

} // namespace

// Gives the width in characters a field gets when dropped: DisplayWidth when set, otherwise a size
// by type. Other types use Size capped at 60, so a size of 100 gives 60 and an unsized field gives
// 20.
int fieldCharacters(const core::Field &f)
{
    if (f.DisplayWidth > 0)
        return f.DisplayWidth;
    switch (f.DataType) {
    case core::FieldKind::Boolean:
        return 5;
    case core::FieldKind::Date:
        return 10;
    case core::FieldKind::Time:
        return 8;
    case core::FieldKind::DateTime:
        return 16;
    case core::FieldKind::SmallInt:
    case core::FieldKind::Word:
    case core::FieldKind::Integer:
    case core::FieldKind::LargeInt:
    case core::FieldKind::AutoInc:
        return 10;
    case core::FieldKind::Float:
    case core::FieldKind::Currency:
    case core::FieldKind::BCD:
        return 12;
    default:
        return f.Size > 0 ? qMin(f.Size, 60) : 20;
    }
}

DataTree::DataTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("DataTree"));
    setHeaderLabel(QStringLiteral("Veri"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void DataTree::fill(core::ReportHost &host)
{
    clear();
    for (const QString &slot : host.SlotNames()) {
        core::DataSet *ds = host.SlotDataSet(slot);
        if (!ds)
            continue;
        auto *top = new QTreeWidgetItem(this, {slot});
        // Slot items are only enabled, so they cannot be selected or dragged.
        top->setFlags(Qt::ItemIsEnabled);
        // Only a closed data set with no fields but a command is opened, so that its fields can be
        // listed. One that fails keeps the error as the slot's tooltip and lists whatever fields
        // it has.
        if (!ds->Active() && ds->FieldCount() == 0 && !ds->CommandText.trimmed().isEmpty()) {
            try {
                ds->Open();
            } catch (const std::exception &e) {
                top->setToolTip(0, QString::fromUtf8(e.what()));
            }
        }
        for (int i = 0; i < ds->FieldCount(); ++i) {
            const core::Field *f = ds->Fields(i);
            auto *item = new QTreeWidgetItem(top, {f->FieldName});
            item->setData(0, SlotRole, slot);
            item->setData(0, FieldRole, f->FieldName);
            item->setData(0, WidthRole, fieldCharacters(*f));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        top->setExpanded(true);
    }
}

QStringList DataTree::fieldPaths() const
{
    QStringList out;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = topLevelItem(i);
        for (int k = 0; k < top->childCount(); ++k)
            out << top->text(0) + QLatin1Char('.') + top->child(k)->text(0);
    }
    return out;
}

QStringList DataTree::mimeTypes() const
{
    return {fieldMimeType()};
}

QMimeData *DataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first item is dragged. Slot items carry no field name and start no drag.
    if (items.isEmpty() || items.first()->data(0, FieldRole).toString().isEmpty())
        return nullptr;
    const QTreeWidgetItem *it = items.first();
    auto *data = new QMimeData;
    // The payload is the slot, the field name and the width on three lines, encoded as UTF-8.
    data->setData(fieldMimeType(), (it->data(0, SlotRole).toString() + QLatin1Char('\n') + it->data(0, FieldRole).toString()
                                    + QLatin1Char('\n') + QString::number(it->data(0, WidthRole).toInt()))
                                       .toUtf8());
    return data;
}

} // namespace reports::design
