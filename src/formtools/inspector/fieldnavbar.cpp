/*
 * A single-column tree whose top-level items are group captions and whose children are draggable
 * field items. A drag of a field item goes through mimeData, which packs the group's caption and
 * the item's caption, joined by a newline, under MimeType. On the drop side, dragged splits that
 * payload apart again. Each press emits mouseDown with its modifiers before the tree acts on the
 * press.
 */
#include "formtools/inspector/fieldnavbar.h"

#include <QMimeData>
#include <QMouseEvent>

namespace formtools {

const QString FieldNavBar::MimeType = QStringLiteral("application/x-nuvrex-fieldlist");

FieldNavBar::FieldNavBar(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("NBar"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

void FieldNavBar::clearGroups()
{
    clear();
}

QTreeWidgetItem *FieldNavBar::addGroup(const QString &caption)
{
    auto *group = new QTreeWidgetItem(this, {caption});
    // Groups are only enabled, never selectable or draggable, so any drag starts from a field
    // item.
    group->setFlags(Qt::ItemIsEnabled);
    group->setExpanded(true);
    return group;
}

QTreeWidgetItem *FieldNavBar::addItem(QTreeWidgetItem *group, const QString &caption)
{
    auto *item = new QTreeWidgetItem(group, {caption});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return item;
}

QList<QTreeWidgetItem *> FieldNavBar::groups() const
{
    QList<QTreeWidgetItem *> out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        out << topLevelItem(i);
    return out;
}

QList<QTreeWidgetItem *> FieldNavBar::fieldItems() const
{
    QList<QTreeWidgetItem *> out;
    for (QTreeWidgetItem *group : groups())
        for (int i = 0; i < group->childCount(); ++i)
            out << group->child(i);
    return out;
}

QMimeData *FieldNavBar::dragData(const QString &group, const QString &item)
{
    auto *data = new QMimeData;
    data->setData(MimeType, (group + QLatin1Char('\n') + item).toUtf8());
    return data;
}

bool FieldNavBar::dragged(const QMimeData *data, QString &group, QString &item)
{
    if (!data || !data->hasFormat(MimeType))
        return false;
    // A caption that holds a newline splits into extra parts and is rejected, and so is an empty
    // name; for example, Orders and Total joined by a newline give group Orders and item Total.
    const QStringList parts = QString::fromUtf8(data->data(MimeType)).split(QLatin1Char('\n'));
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return false;
    group = parts.at(0);
    item = parts.at(1);
    return true;
}

void FieldNavBar::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->modifiers());
    QTreeWidget::mousePressEvent(event);
}

QStringList FieldNavBar::mimeTypes() const
{
    return {MimeType};
}

QMimeData *FieldNavBar::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Items without a parent (the groups) are skipped, and only the first field item is packed;
    // returning nullptr makes the view start no drag.
    for (const QTreeWidgetItem *item : items)
        if (item->parent())
            return dragData(item->parent()->text(0), item->text(0));
    return nullptr;
}

} // namespace formtools
