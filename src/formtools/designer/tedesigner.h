#pragma once
// TEDesigner: the run-time form designer. While active it takes the mouse and the keys of Root
// and all its descendants, so the designed controls' own handlers never see them: a click
// selects (Shift+click adds or takes away), a drag moves the selection, the grab handles size,
// and with a class to insert the next click makes that class in the container under it. Keys are
// passed on as keyDown for the tool window to act on.
//
// The form changes only through a few named edits (insertControl, setControlBounds,
// deleteControl, paste, alignToGrid, applySizes, applyTabOrder), which announce what they did
// through the signals; the tool window keeps its list of changed controls from them.
#include "formtools/designer/grabhandle.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QMouseEvent;
class TMoravinDesigner;

namespace formtools {
struct SizeChoice;
}

class TEDesigner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE setActive)

public:
    static constexpr int GridSize = 8;
    // The clipboard format of copied controls: their FORMDETAY column values.
    static const QString ClipboardFormat;

    // Owned by the designed form; names come from the form's TMoravinDesigner.
    TEDesigner(QWidget *form, TMoravinDesigner *component);
    ~TEDesigner() override;

    QWidget *form() const;
    TMoravinDesigner *component() const;
    // The container whose controls are designed; the form when unset.
    QWidget *Root() const;
    void setRoot(QWidget *root) { m_root = root; }
    bool Active() const { return m_active; }
    void setActive(bool on);

    // --- what is designed ---
    static bool isGrabHandle(const QObject *object);
    // The design control a widget of Root's belongs to (itself, or the control it is a part
    // of); Root for Root's own area; null outside Root. Controls inside a designed control are
    // reached only through containers (plain panels and group boxes).
    QWidget *controlAt(QWidget *widget) const;
    bool isDesignControl(const QWidget *widget) const;
    // Root, or a design control that holds controls.
    bool isContainer(const QWidget *widget) const;
    // The design controls directly inside a container, in child order.
    QList<QWidget *> controlsIn(const QWidget *container) const;

    // --- selection ---
    QList<QWidget *> selection() const;
    bool isSelected(const QWidget *control) const;
    void select(QWidget *control);
    // Shift+click: a selected control leaves the selection, another joins it.
    void toggleSelected(QWidget *control);
    void clearSelection();
    // Every control directly on Root.
    void selectAll();

    // --- insertion ---
    // The class the next click on the form creates; empty: none (the palette's arrow).
    void setInsertClass(const QString &className) { m_insertClass = className; }
    QString insertClass() const { return m_insertClass; }

    // --- locking: locked controls are neither moved nor sized ---
    QStringList LockedControls;
    bool isLocked(const QWidget *control) const;
    // Puts the grab handles back around the selection: black where they size, grey where not.
    void placeHandles();

    // --- the edits ---
    // A control of a registered class at pos in the container, named by MakeUniqueName,
    // selected; addControl follows. Null for a class that is not registered.
    QWidget *insertControl(const QString &className, QWidget *container, const QPoint &pos);
    // Moves or sizes a control (no signal: a drag announces its end through controlMovedOrSized).
    void setControlBounds(QWidget *control, const QRect &bounds);
    void controlMovedOrSized(QWidget *control);
    // Takes the control out of the selection and frees it; deletingControl comes first.
    void deleteControl(QWidget *control);
    void deleteSelection();
    // The selected controls with the controls inside them, as FORMDETAY column values under
    // ClipboardFormat.
    void copySelection();
    void cutSelection();
    // Makes the copied controls again in the selected container (or the selection's container,
    // or Root); each top control pasted counts as added. Returns them.
    QList<QWidget *> paste();
    // Every selected, unlocked control to the nearest point of the grid.
    void alignToGrid();
    void applySizes(const formtools::SizeChoice &width, const formtools::SizeChoice &height);
    // The container's tab stops in this order; the controls whose place changed count as moved.
    void applyTabOrder(QWidget *container, const QList<QWidget *> &order);
    // A property set through the object inspector (core::setDesignProperty); the control counts as
    // changed. False when the control refuses the value. A new Name is the caller's to check; the
    // old one is announced, since a row stored under it must go.
    bool changeProperty(QWidget *control, const QString &path, const QVariant &value);

    // --- the dialogs ---
    void showSizeDialog();
    void showTabOrderDialog();
    // The container whose tab order the dialog shows: the selection's, else Root.
    QWidget *tabOrderContainer() const;

signals:
    // The selection changed; control is the one newly selected (null when none is).
    void selectControl(QWidget *control);
    void addControl(QWidget *control);
    void moveSizeControl(QWidget *control);
    void deletingControl(QWidget *control);
    void propertyChanged(QWidget *control);
    void renamedControl(QWidget *control, const QString &oldName);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inDesign(const QWidget *widget) const;
    bool isDesignable(const QWidget *widget) const;
    QWidget *containerFor(QWidget *control) const;
    void mousePress(QWidget *target, QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease();
    void selectionChanged(QWidget *newlySelected);
    void addHandles(QWidget *control);
    void removeHandles(QWidget *control);
    void forget(QObject *control);

    struct DragItem {
        QPointer<QWidget> control;
        QRect start;
    };
    struct Drag {
        bool pressed = false;
        bool moved = false;
        QPoint start;
        QList<DragItem> items;
        QPointer<QWidget> narrowTo;
    };

    QPointer<QWidget> m_form;
    QPointer<TMoravinDesigner> m_component;
    QPointer<QWidget> m_root;
    bool m_active = false;
    QString m_insertClass;
    QList<QPointer<QWidget>> m_selection;
    QList<QPointer<TGrabHandle>> m_handles;
    Drag m_drag;
};
