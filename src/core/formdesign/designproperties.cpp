/*
 * Reads and writes design properties by name without regard to case. walkPath first follows dotted
 * parts through object-valued Qt properties. Then the widget's geometry, visibility, hint, tab
 * order and enabled state take the name, then Name, Caption and Tag, then any Qt property of that
 * name. Tab order comes from the window's focus chain, kept to the parent's direct children that
 * take Tab, and is rewritten by linking that list up in order.
 */
#include "core/formdesign/designproperties.h"

#include "core/forms/captions.h"

#include <QLabel>
#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace core {

namespace {

bool is(const QString &name, const char *key)
{
    return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

// Scans every property, inherited ones included; the first name that matches without regard to
// case wins, and an invalid QMetaProperty means none matched.
QMetaProperty qtProperty(const QObject *o, const QString &name)
{
    const QMetaObject *m = o->metaObject();
    for (int i = 0; i < m->propertyCount(); ++i)
        if (is(name, m->property(i).name()))
            return m->property(i);
    return QMetaProperty();
}

// A QObject pointer goes into a property of a derived pointer type only when the object is of
// that class; other values convert as Qt converts them.
bool writeQtProperty(QObject *o, const QMetaProperty &p, const QVariant &value)
{
    if (!p.isWritable())
        return false;
    const QMetaType type = p.metaType();
    // When both sides are object pointers, the object's class is checked against the property's
    // pointee class, and a null object passes and is written as a null of the property's type.
    if ((type.flags() & QMetaType::PointerToQObject) && value.metaType().flags() & QMetaType::PointerToQObject) {
        QObject *object = value.value<QObject *>();
        if (object && type.metaObject() && !object->metaObject()->inherits(type.metaObject()))
            return false;
        return p.write(o, QVariant(type, &object));
    }
    // An invalid value is written as it is; a value of another type must convert first or the
    // write is refused, e.g. "12" into an int property is written as 12.
    QVariant converted = value;
    if (value.isValid() && value.metaType() != type && !converted.convert(type))
        return false;
    return p.write(o, converted);
}

// "DataBinding.DataField": the object the last part belongs to, and that part.
QObject *walkPath(const QObject *component, const QString &path, QString &last)
{
    const QStringList parts = path.split(QLatin1Char('.'));
    auto *o = const_cast<QObject *>(component);
    // Every part but the last must name a property holding an object; a missing property or a null
    // value ends the walk with a null result. "DataBinding.DataField" returns the object in
    // DataBinding with last "DataField"; a name without a dot returns the component itself.
    for (int i = 0; o && i + 1 < parts.size(); ++i) {
        const QMetaProperty p = qtProperty(o, parts[i]);
        o = p.isValid() ? p.read(o).value<QObject *>() : nullptr;
    }
    last = parts.last();
    return o;
}

bool ownEnabled(const QWidget *w)
{
    // The widget's own setting, not the effective one: a child of a disabled parent still reads
    // true.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

bool readWidget(const QWidget *w, const QString &name, QVariant &value)
{
    if (is(name, "Left"))
        value = w->x();
    else if (is(name, "Top"))
        value = w->y();
    else if (is(name, "Width"))
        value = w->width();
    else if (is(name, "Height"))
        value = w->height();
    else if (is(name, "Visible"))
        value = !w->isHidden();
    else if (is(name, "Hint"))
        value = w->toolTip();
    else if (is(name, "TabOrder"))
        value = tabOrderOf(w);
    else if (is(name, "Enabled"))
        value = ownEnabled(w);
    else
        return false;
    return true;
}

bool toInt(const QVariant &v, int &out)
{
    bool ok = false;
    out = v.toInt(&ok);
    return ok;
}

bool writeWidget(QWidget *w, const QString &name, const QVariant &value, bool &done)
{
    // done tells the caller this table handled the name; a false return with done true means the
    // number did not convert, and no Qt property is tried after it.
    done = true;
    int n = 0;
    if (is(name, "Left") || is(name, "Top") || is(name, "Width") || is(name, "Height") || is(name, "TabOrder")) {
        if (!toInt(value, n))
            return false;
        if (is(name, "Left"))
            w->move(n, w->y());
        else if (is(name, "Top"))
            w->move(w->x(), n);
        else if (is(name, "Width"))
            w->resize(n, w->height());
        else if (is(name, "Height"))
            w->resize(w->width(), n);
        else if (isTabStop(w))
            setTabOrderOf(w, n);
        return true;
    }
    if (is(name, "Visible"))
        w->setVisible(value.toBool());
    else if (is(name, "Hint"))
        w->setToolTip(value.toString());
    else if (is(name, "Enabled"))
        w->setEnabled(value.toBool());
    else
        done = false;
    return true;
}

// Qt 6.4 leaves the chain alone when the widget to move after is the window's last stop, so a
// hidden stop stays at the end while the chain is laid (on the window: a splitter or layout
// holding the controls would take it in).
void chain(QWidget *parent, const QList<QWidget *> &order)
{
    // The sentinel lives only for this call and leaves the focus chain when it is destroyed at
    // return.
    QWidget sentinel(parent->window());
    sentinel.setFocusPolicy(Qt::TabFocus);
    sentinel.hide();
    // Each call puts order[i] right after order[i-1], so the first widget keeps its place and the
    // rest follow it in list order.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

QList<QWidget *> tabStopsOf(const QWidget *parent)
{
    QList<QWidget *> stops;
    if (!parent)
        return stops;
    // The chain runs through the whole window and comes back; the bound only guards a broken one.
    const int limit = int(parent->window()->findChildren<QWidget *>().size()) + 2;
    QWidget *w = parent->nextInFocusChain();
    for (int i = 0; w && w != parent && i < limit; ++i, w = w->nextInFocusChain())
        if (w->parentWidget() == parent && isTabStop(w) && !stops.contains(w))
            stops << w;
    return stops;
}

void arrangeTabOrder(QWidget *parent, QList<std::pair<QWidget *, int>> placed)
{
    // Placed children are taken out first, so their indexes count among the others. Inserting them
    // lowest index first lets later ones land after earlier ones. With stops A B C D, C at 0 and D
    // at 1: A B, then C A B, then C D A B.
    QList<QWidget *> order = tabStopsOf(parent);
    for (const auto &p : placed)
        order.removeAll(p.first);
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    for (const auto &p : placed)
        if (p.first->parentWidget() == parent && isTabStop(p.first))
            order.insert(qBound(0, p.second, int(order.size())), p.first);
    chain(parent, order);
}

bool designProperty(const QObject *component, const QString &name, QVariant &value)
{
    if (!component)
        return false;
    QString last;
    const QObject *o = walkPath(component, name, last);
    if (!o)
        return false;
    // Widget names come first, so Left or Visible never reach a Qt property of the same name.
    if (const auto *w = qobject_cast<const QWidget *>(o); w && readWidget(w, last, value))
        return true;
    if (is(last, "Name")) {
        value = o->objectName();
        return true;
    }
    // Caption is taken here only for components that have one; for others the name falls through
    // to a Qt property.
    if (is(last, "Caption") && hasCaption(o)) {
        value = captionOf(o);
        return true;
    }
    if (is(last, "Tag")) {
        const QVariant tag = o->property("Tag");
        // A component never given a Tag reads 0.
        value = tag.isValid() ? tag : QVariant(0);
        return true;
    }
    const QMetaProperty p = qtProperty(o, last);
    if (!p.isValid())
        return false;
    value = p.read(o);
    return true;
}

bool setDesignProperty(QObject *component, const QString &name, const QVariant &value)
{
    if (!component)
        return false;
    QString last;
    QObject *o = walkPath(component, name, last);
    if (!o)
        return false;
    if (auto *w = qobject_cast<QWidget *>(o)) {
        bool done = false;
        const bool ok = writeWidget(w, last, value, done);
        // done false means the name is not in the widget table, so the general names are tried
        // next.
        if (done)
            return ok;
    }
    if (is(last, "Name")) {
        o->setObjectName(value.toString());
        return true;
    }
    if (is(last, "Caption") && hasCaption(o))
        return setCaption(o, value.toString());
    if (is(last, "Tag")) {
        int n = 0;
        if (!toInt(value, n))
            return false;
        // setProperty makes a dynamic property when the class declares no Tag.
        o->setProperty("Tag", n);
        return true;
    }
    const QMetaProperty p = qtProperty(o, last);
    return p.isValid() && writeQtProperty(o, p, value);
}

bool isDesignedControl(const QObject *component)
{
    const auto *w = qobject_cast<const QWidget *>(component);
    // Names beginning "qt_" are Qt's own inner widgets; unnamed widgets and top-level windows
    // never count.
    return w && !w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

bool isWindowed(const QObject *component)
{
    const auto *w = qobject_cast<const QWidget *>(component);
    // Only a plain QLabel is refused here; its subclasses are judged by the class list below,
    // which matches by inheritance.
    if (!w || w->metaObject() == &QLabel::staticMetaObject)
        return false;
    for (const char *drawn : {"TSpeedButton", "TImage", "TShape", "TBevel"})
        if (w->inherits(drawn))
            return false;
    return true;
}

bool isTabStop(const QWidget *widget)
{
    // Both Qt::TabFocus and Qt::StrongFocus carry the Tab bit.
    return widget && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

int tabOrderOf(const QWidget *widget)
{
    if (!isTabStop(widget) || !widget->parentWidget())
        return -1;
    // Also -1 when the focus chain does not reach the widget among its parent's stops.
    return int(tabStopsOf(widget->parentWidget()).indexOf(const_cast<QWidget *>(widget)));
}

void setTabOrderOf(QWidget *widget, int index)
{
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent || !isTabStop(widget))
        return;
    QList<QWidget *> stops = tabStopsOf(parent);
    stops.removeAll(widget);
    // 0 or less puts the widget first, and an index past the end puts it last.
    stops.insert(qBound(0, index, int(stops.size())), widget);
    chain(parent, stops);
}

} // namespace core
