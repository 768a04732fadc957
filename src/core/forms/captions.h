#pragma once
// One caption adapter for the components whose captions are translated: labels, buttons,
// actions, group boxes, menus, tab pages, tabs of a tab bar and window titles.
#include <QString>

class QObject;
class QWidget;

namespace core {

// True when the component has a caption this adapter can read and set.
bool hasCaption(const QObject *component);
QString captionOf(const QObject *component);
// Returns false when the component has no caption.
bool setCaption(QObject *component, const QString &caption);

// The component of the form with that name: a child object, or a tab of one of its tab bars whose
// tab data holds the name (tabs are not objects of their own). Null when there is none.
QObject *findComponent(QWidget *form, const QString &name);

} // namespace core
