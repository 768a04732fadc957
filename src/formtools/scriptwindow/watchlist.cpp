/*
 * Turns script values into the text the debugger shows, and keeps the watch list dock that
 * displays it. valueText formats each value kind and recurses into array items and record fields,
 * and valueHint adds the kind name from typeSuffix for a paused hint. WatchList keeps one flat
 * tree row per watch, with the expression in column 0 and its last shown value in column 1.
 * refresh asks the caller's evaluator for each expression in row order, and showUnavailable fills
 * every row with one fixed text.
 */
#include "formtools/scriptwindow/watchlist.h"

#include "core/script/formatting.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace formtools {

using script::Value;

QString valueText(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Unassigned:
        return QStringLiteral("Unassigned");
    case Value::Type::Null:
        return QStringLiteral("Null");
    case Value::Type::Integer:
        return QString::number(v.integer());
    case Value::Type::Double:
        return script::floatToStr(v.real());
    case Value::Type::Boolean:
        return v.boolean() ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Type::String: {
        // An embedded quote is doubled inside the single quotes, so it's becomes 'it''s'.
        QString s = v.string();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    case Value::Type::DateTime:
        return script::dateTimeToStr(v.serial());
    case Value::Type::Object: {
        const script::ObjectRef *r = v.ref();
        // An unbound reference shows nil. A bound object reference shows its runtime class name,
        // or (freed) when the object pointer is null, and other reference kinds show their stored
        // name.
        if (!r->bound)
            return QStringLiteral("nil");
        if (r->kind == script::ObjectRef::Kind::Object)
            return r->object ? QStringLiteral("(%1)").arg(QLatin1String(r->object->metaObject()->className()))
                             : QStringLiteral("(freed)");
        return QStringLiteral("(%1)").arg(r->name);
    }
    case Value::Type::Array: {
        QStringList items;
        // Items recurse through valueText, so an array holding the array 1, 2 prints as ((1, 2)).
        for (const Value &item : v.arrayData()->items)
            items << valueText(item);
        return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case Value::Type::Record: {
        const script::RecordData *r = v.recordData();
        QStringList fields;
        // Each value is paired with the name at the same index in the record's type, giving for
        // example (X: 1; Y: 'a').
        for (size_t k = 0; k < r->fields.size(); ++k)
            fields << r->type->fields[k].first + QStringLiteral(": ") + valueText(r->fields[k]);
        return QLatin1Char('(') + fields.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    case Value::Type::Set: {
        QStringList items;
        // A range whose bounds match prints as one number, so the ranges 1..1 and 3..5 give [1,
        // 3..5].
        for (const auto &[low, high] : v.setData()->ranges)
            items << (low == high ? QString::number(low) : QStringLiteral("%1..%2").arg(low).arg(high));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    }
    return QString();
}

QString typeSuffix(const Value &v)
{
    switch (v.type()) {
    case Value::Type::Integer:
        return QStringLiteral(": integer");
    case Value::Type::Double:
        return QStringLiteral(": double");
    case Value::Type::DateTime:
        return QStringLiteral(": TDateTime");
    case Value::Type::Boolean:
        return QStringLiteral(": boolean");
    case Value::Type::String:
        return QStringLiteral(": string");
    case Value::Type::Array:
        return QStringLiteral(": array");
    // Null, Unassigned, objects, records, sets and any other kind get no suffix.
    default:
        return QString();
    }
}

QString valueHint(const Value &v)
{
    return QStringLiteral("value = ") + valueText(v) + typeSuffix(v);
}

WatchList::WatchList(QWidget *parent) : QDockWidget(QStringLiteral("Watch List"), parent)
{
    setObjectName(QStringLiteral("WatchWindow"));
    List = new QTreeWidget(this);
    List->setObjectName(QStringLiteral("WatchList"));
    List->setColumnCount(2);
    List->setHeaderLabels({QStringLiteral("Watch Name"), QStringLiteral("Value")});
    List->setRootIsDecorated(false);
    List->header()->setStretchLastSection(true);
    // The dock filters its own tree's events so that Delete can remove a row.
    List->installEventFilter(this);
    setWidget(List);
}

void WatchList::addWatch(const QString &expression)
{
    // The new row starts with an empty value and is made current, so a Delete right after removes
    // it; its value appears at the next refresh.
    auto *item = new QTreeWidgetItem(List, {expression, QString()});
    List->setCurrentItem(item);
}

QStringList WatchList::expressions() const
{
    QStringList list;
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        list << List->topLevelItem(i)->text(0);
    return list;
}

QString WatchList::valueOf(int index) const
{
    const QTreeWidgetItem *item = List->topLevelItem(index);
    // topLevelItem gives null for an index outside the rows, so such an index yields an empty
    // string.
    return item ? item->text(1) : QString();
}

void WatchList::refresh(const std::function<QString(const QString &)> &evaluate)
{
    // Runs evaluate once per row, synchronously and in row order, and its text (value or error)
    // replaces column 1.
    for (int i = 0; i < List->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = List->topLevelItem(i);
        item->setText(1, evaluate(item->text(0)));
    }
}

void WatchList::showUnavailable()
{
    refresh([](const QString &) { return QStringLiteral("Process not accessible"); });
}

// Delete takes the chosen watch off the list.
bool WatchList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Deleting a QTreeWidgetItem takes it out of its tree; with no current item this deletes a
        // null pointer and does nothing.
        delete List->currentItem();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

} // namespace formtools
