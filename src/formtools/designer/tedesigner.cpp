/*
 * Implements the designer's event capture, the rules for which widgets count as design controls,
 * and the selection with its grab handles. While active, an application-wide event filter passes
 * every mouse press, move and release inside Root to mousePress, mouseMove and mouseRelease. Those
 * pick a control with controlAt, then change the selection or drag it. The selection is a list of
 * guarded pointers in m_selection, and each selected control has eight handles in m_handles,
 * placed on its parent; addHandles and removeHandles keep the two lists in step. After every
 * change, selectionChanged re-places the handles and emits selectControl, and forget drops any
 * selected control that is destroyed elsewhere.
 */
#include "formtools/designer/tedesigner.h"

#include "core/formdesign/designproperties.h"
#include "core/formdesign/moravindesigner.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>

const QString TEDesigner::ClipboardFormat = QStringLiteral("application/x-nuvrex-formdetay");

// The form is the QObject parent, so the designer is freed with it; m_form and m_component are
// guarded pointers and read as null once their objects are gone.
TEDesigner::TEDesigner(QWidget *form, TMoravinDesigner *component)
    : QObject(form)
    , m_form(form)
    , m_component(component)
{
}

TEDesigner::~TEDesigner()
{
    // Going inactive removes the application filter, deletes every handle and emits a null
    // selectControl when something was selected, all before the designer itself goes.
    setActive(false);
}

QWidget *TEDesigner::form() const
{
    return m_form;
}

TMoravinDesigner *TEDesigner::component() const
{
    return m_component;
}

QWidget *TEDesigner::Root() const
{
    // m_root is guarded: when none was set, or the set root has been freed, the form is what is
    // designed.
    return m_root ? m_root.data() : m_form.data();
}

void TEDesigner::setActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    // Any drag in progress is dropped on both switches, so a release after reactivation moves
    // nothing.
    m_drag = Drag();
    if (on) {
        // One filter before every other: the controls' own filters and handlers never see the
        // events it takes.
        qApp->installEventFilter(this);
        // Keys of the design go to Root, which is never deleted while it is designed.
        if (QWidget *root = Root())
            root->setFocus(Qt::OtherFocusReason);
        return;
    }
    qApp->removeEventFilter(this);
    m_insertClass.clear();
    // Read before the loop below, through selection(), which skips freed pointers, so only a live
    // selected control causes the null selectControl.
    const bool hadSelection = !selection().isEmpty();
    for (const QPointer<QWidget> &c : std::as_const(m_selection))
        if (c)
            removeHandles(c);
    m_selection.clear();
    if (hadSelection)
        emit selectControl(nullptr);
}

// --- what is designed ---

bool TEDesigner::isGrabHandle(const QObject *object)
{
    return qobject_cast<const TGrabHandle *>(object) != nullptr;
}

bool TEDesigner::inDesign(const QWidget *widget) const
{
    const QWidget *root = Root();
    // Root itself counts as in design; handles are excluded even though they sit on designed
    // widgets, so the filter lets their own mouse handlers work.
    return root && widget && (widget == root || root->isAncestorOf(widget)) && !isGrabHandle(widget);
}

bool TEDesigner::isDesignable(const QWidget *w) const
{
    return core::isDesignedControl(w) && !isGrabHandle(w);
}

QWidget *TEDesigner::controlAt(QWidget *widget) const
{
    QWidget *root = Root();
    if (!inDesign(widget))
        return nullptr;
    QList<QWidget *> chain;
    // The chain runs from the topmost widget under Root down to widget: for Root > panel > edit >
    // inner part it is [panel, edit, part]. It is empty when widget is Root.
    for (QWidget *w = widget; w != root; w = w->parentWidget())
        chain.prepend(w);
    QWidget *found = root;
    for (QWidget *w : std::as_const(chain)) {
        // Descent stops at the first non-container or non-designable widget: for [panel, edit,
        // part] found becomes panel, then edit, and stops there because an edit is not a
        // container, so a click on the part returns the edit.
        if (!isContainer(found) || !isDesignable(w))
            break;
        found = w;
    }
    return found;
}

bool TEDesigner::isDesignControl(const QWidget *widget) const
{
    // A design control is a widget that controlAt maps to itself, so Root and any part inside a
    // control are not.
    return widget && widget != Root() && controlAt(const_cast<QWidget *>(widget)) == widget;
}

bool TEDesigner::isContainer(const QWidget *widget) const
{
    if (!widget)
        return false;
    if (widget == Root())
        return true;
    const QMetaObject *mo = widget->metaObject();
    // An exact class match: subclasses of QWidget, QFrame or QGroupBox are not containers, so
    // their children are never selected on their own.
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject || mo == &QGroupBox::staticMetaObject;
}

QList<QWidget *> TEDesigner::controlsIn(const QWidget *container) const
{
    QList<QWidget *> controls;
    if (!isContainer(container))
        return controls;
    // Only direct children are taken, in children() order; deeper controls are reached by calling
    // this again on each container.
    for (QObject *o : container->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && isDesignControl(w))
            controls << w;
    return controls;
}

QWidget *TEDesigner::containerFor(QWidget *control) const
{
    // Null or Root gives Root; a container holds new controls itself; any other control passes
    // them to its parent widget.
    if (!control || control == Root())
        return Root();
    if (isContainer(control))
        return control;
    return control->parentWidget();
}

// --- selection ---

QList<QWidget *> TEDesigner::selection() const
{
    QList<QWidget *> controls;
    // m_selection may still hold nulled pointers; readers use this filtered copy, which keeps the
    // selection order.
    for (const QPointer<QWidget> &c : m_selection)
        if (c)
            controls << c;
    return controls;
}

bool TEDesigner::isSelected(const QWidget *control) const
{
    for (const QPointer<QWidget> &c : m_selection)
        if (c == control)
            return true;
    return false;
}

void TEDesigner::select(QWidget *control)
{
    if (!isDesignControl(control)) {
        clearSelection();
        return;
    }
    // Already the only selected control: nothing changes and no signal is emitted.
    if (selection() == QList<QWidget *>{control})
        return;
    for (const QPointer<QWidget> &c : std::as_const(m_selection))
        if (c && c != control)
            removeHandles(c);
    // A control already in a multi-selection keeps its handles; only a newly selected one gets a
    // set, so no control ends up with two.
    const bool had = isSelected(control);
    m_selection = {control};
    if (!had)
        addHandles(control);
    selectionChanged(control);
}

void TEDesigner::toggleSelected(QWidget *control)
{
    if (!isDesignControl(control))
        return;
    if (isSelected(control)) {
        removeHandles(control);
        m_selection.removeAll(control);
        // Null lets selectionChanged report the last control still selected, or null when none is
        // left.
        selectionChanged(nullptr);
        return;
    }
    m_selection << control;
    addHandles(control);
    selectionChanged(control);
}

void TEDesigner::clearSelection()
{
    // An empty filtered selection can still hide nulled pointers; they are dropped without a
    // signal.
    if (selection().isEmpty()) {
        m_selection.clear();
        return;
    }
    for (const QPointer<QWidget> &c : std::as_const(m_selection))
        if (c)
            removeHandles(c);
    m_selection.clear();
    selectionChanged(nullptr);
}

void TEDesigner::selectAll()
{
    const QList<QWidget *> all = controlsIn(Root());
    if (all.isEmpty()) {
        clearSelection();
        return;
    }
    // Controls already selected keep their place and handles; the last control on Root is then
    // reported as the newly selected one.
    for (QWidget *c : all)
        if (!isSelected(c)) {
            m_selection << c;
            addHandles(c);
        }
    selectionChanged(all.last());
}

void TEDesigner::selectionChanged(QWidget *newlySelected)
{
    placeHandles();
    // Handles are placed before the signal, so listeners see them already active or grey.
    emit selectControl(newlySelected ? newlySelected : (selection().isEmpty() ? nullptr : selection().constLast()));
}

bool TEDesigner::isLocked(const QWidget *control) const
{
    // Locks go by objectName, so a rename has to carry the entry in LockedControls along, as
    // changeProperty does.
    return control && LockedControls.contains(control->objectName());
}

// --- grab handles ---

void TEDesigner::addHandles(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    // A control without a parent gets no handles but still counts as selected.
    if (!parent)
        return;
    for (int p = TGrabHandle::TopLeft; p <= TGrabHandle::Left; ++p) {
        // Made without a parent first, so the container never sees a half-made handle arrive.
        auto *h = new TGrabHandle(this, control, TGrabHandle::Position(p));
        h->setParent(parent);
        m_handles << h;
        h->show();
    }
    // UniqueConnection keeps a single forget connection per control, however often it is
    // reselected.
    connect(control, &QObject::destroyed, this, &TEDesigner::forget, Qt::UniqueConnection);
}

void TEDesigner::removeHandles(QWidget *control)
{
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        // Handles that are already freed are swept out along with this control's.
        if (!*it || (*it)->control() == control) {
            delete it->data();
            it = m_handles.erase(it);
        } else {
            ++it;
        }
    }
}

void TEDesigner::placeHandles()
{
    // With more than one control selected, every handle is inactive, so only a single unlocked
    // control can be sized.
    const bool several = selection().size() > 1;
    for (const QPointer<TGrabHandle> &h : std::as_const(m_handles))
        if (h)
            h->place(!several && !isLocked(h->control()));
}

// A selected control freed by anyone leaves the selection; its handles sit on its parent, which
// may stay, so they go here.
void TEDesigner::forget(QObject *control)
{
    bool was = false;
    for (auto it = m_selection.begin(); it != m_selection.end();) {
        // Null entries go too, together with the freed control, and any removal counts as a
        // selection change.
        if (!*it || it->data() == control) {
            was = true;
            it = m_selection.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        // Only handles whose control is gone are freed; the handles of other controls stay.
        if (!*it || !(*it)->control()) {
            delete it->data();
            it = m_handles.erase(it);
        } else {
            ++it;
        }
    }
    if (was)
        selectionChanged(nullptr);
}

// --- events ---

bool TEDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // Events of widgets outside Root, and of handles, pass on untouched.
    if (!m_active || !watched->isWidgetType() || !inDesign(static_cast<QWidget *>(watched)))
        return false;
    auto *target = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Mouse events are consumed whatever the designer does with them, so the designed controls
        // never react to clicks.
        mousePress(target, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseRelease();
        return true;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        emit keyDown(key->key(), key->modifiers());
        return true;
    }
    case QEvent::ShortcutOverride:
        // Taken as a key press, so the form's shortcuts stay quiet while it is designed.
        event->accept();
        return true;
    // Consumed with no designer action.
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    // Every other event, such as paint or resize, reaches the widget as usual.
    default:
        return false;
    }
}

void TEDesigner::mousePress(QWidget *target, QMouseEvent *event)
{
    // Other buttons are still consumed by the filter but do nothing.
    if (event->button() != Qt::LeftButton)
        return;
    // Root takes focus, so later key presses land inside Root and reach the filter as keyDown.
    if (QWidget *root = Root(); root && !root->hasFocus())
        root->setFocus(Qt::MouseFocusReason);
    QWidget *hit = controlAt(target);
    // Insert mode: the class is cleared before insertControl runs, so the addControl listener
    // already sees an empty insertClass, and the next click selects again.
    if (!m_insertClass.isEmpty()) {
        QWidget *container = containerFor(hit);
        // Mapped from the pressed widget to the container, so the new control's top-left corner is
        // where the click landed.
        const QPoint pos = target->mapTo(container, event->position().toPoint());
        const QString className = m_insertClass;
        m_insertClass.clear();
        insertControl(className, container, pos);
        return;
    }
    // hit cannot be null here, since the filter only passes widgets inside Root.
    if (hit == Root()) {
        clearSelection();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        toggleSelected(hit);
        return;
    }
    const bool wasSelected = isSelected(hit);
    if (!wasSelected)
        select(hit);
    m_drag = Drag();
    m_drag.pressed = true;
    // A click that does not move the group makes the clicked control the only one selected.
    m_drag.narrowTo = wasSelected ? hit : nullptr;
    m_drag.start = event->globalPosition().toPoint();
    // Locked controls stay selected but get no drag item, so a drag leaves them where they are.
    for (QWidget *c : selection())
        if (!isLocked(c))
            m_drag.items << DragItem{c, c->geometry()};
}

void TEDesigner::mouseMove(QMouseEvent *event)
{
    if (!m_drag.pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // The offset is measured in global coordinates, so crossing other widgets does not change it.
    // Nothing moves until manhattanLength reaches startDragDistance; after that every move counts,
    // even one back inside that distance.
    const QPoint delta = event->globalPosition().toPoint() - m_drag.start;
    if (!m_drag.moved && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    m_drag.moved = true;
    for (const DragItem &item : std::as_const(m_drag.items))
        if (item.control)
            setControlBounds(item.control, item.start.translated(delta));
}

void TEDesigner::mouseRelease()
{
    // The drag is copied and reset first, so a handler of the signals below sees no drag in
    // progress.
    const Drag drag = m_drag;
    m_drag = Drag();
    // A press with no move on a control that was already selected narrows the selection to it.
    if (!drag.moved) {
        if (drag.narrowTo)
            select(drag.narrowTo);
        return;
    }
    for (const DragItem &item : drag.items)
        if (item.control && item.control->geometry() != item.start)
            emit moveSizeControl(item.control);
}
