#pragma once
// The properties a designed form stores and the inspector edits, read and written by name through
// one table: geometry, visibility, caption, hint, name, tab order, enabled state and tag, then any
// Qt property of that name. "DataBinding.DataField" walks into the sub-object first.
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QObject;
class QWidget;

namespace core {

// False (and value untouched) when the component has no such property.
bool designProperty(const QObject *component, const QString &name, QVariant &value);
// False when the component has no such property or refuses the value; never raises.
bool setDesignProperty(QObject *component, const QString &name, const QVariant &value);

// A named control of the form's own, not a window: the class library's inner parts
// ("qt_scrollarea_viewport") are unnamed or named "qt_...".
bool isDesignedControl(const QObject *component);
// A control that can hold other controls: any widget but the drawn-only ones (speed buttons,
// images, shapes, bevels and plain labels).
bool isWindowed(const QObject *component);
// A control that takes part in the tab order (it takes focus by Tab).
bool isTabStop(const QWidget *widget);
// The index of the widget among its parent's tab stops in the tab chain; -1 for a widget that is
// not a tab stop or has no parent.
int tabOrderOf(const QWidget *widget);
// Moves the widget to that index among its parent's tab stops (clamped to the end).
void setTabOrderOf(QWidget *widget, int index);
// The parent's tab stops in the order Tab visits them.
QList<QWidget *> tabStopsOf(const QWidget *parent);
// Puts each placed child at its index among the parent's tab stops, lowest index first; the
// others keep their order around them.
void arrangeTabOrder(QWidget *parent, QList<std::pair<QWidget *, int>> placed);

} // namespace core
