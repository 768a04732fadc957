// The named edits of the run-time designer: everything that changes the designed form.
#include "formtools/designer/tedesigner.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/designrow.h"
#include "core/formdesign/moravindesigner.h"
#include "core/forms/captions.h"
#include "core/forms/formopen.h"
#include "core/script/hostmembers.h"
#include "formtools/designer/designclipboard.h"
#include "formtools/designer/designdialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>

namespace {

// The size a control of the palette starts with.
QSize startSize(const QString &className, const QWidget *control)
{
    // Class names are matched case-insensitively, so the loop walks the hash instead of looking
    // the name up; an unlisted class falls back to its size hint.
    static const QHash<QString, QSize> sizes = {
        {QStringLiteral("TcxLabel"), {48, 17}},         {QStringLiteral("TcxDBLabel"), {121, 21}},
        {QStringLiteral("TcxDBTextEdit"), {121, 21}},   {QStringLiteral("TcxDBMemo"), {185, 89}},
        {QStringLiteral("TcxDBCheckBox"), {121, 21}},   {QStringLiteral("TcxDBRadioGroup"), {185, 105}},
        {QStringLiteral("TcxDBMaskEdit"), {121, 21}},   {QStringLiteral("TcxDBComboBox"), {121, 21}},
        {QStringLiteral("TcxDBCurrencyEdit"), {121, 21}}, {QStringLiteral("TcxDBLookupComboBox"), {145, 21}},
        {QStringLiteral("TBitBtn"), {75, 25}},          {QStringLiteral("TSpeedButton"), {23, 22}},
        {QStringLiteral("TMaskEdit"), {121, 21}},       {QStringLiteral("TImage"), {105, 105}},
        {QStringLiteral("TShape"), {65, 65}},           {QStringLiteral("TBevel"), {50, 50}},
        {QStringLiteral("TStaticText"), {48, 17}},      {QStringLiteral("TDBEdit"), {121, 21}},
        {QStringLiteral("TDBMemo"), {185, 89}},
    };
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        if (it.key().compare(className, Qt::CaseInsensitive) == 0)
            return it.value();
    // The hint is raised to at least 24 by 16: a hint of 10x30 gives 24x30.
    return control->sizeHint().expandedTo(QSize(24, 16));
}

// Controls that show their name until the user gives them a caption.
bool showsItsName(const QWidget *control)
{
    // inherits also matches subclasses, so a class derived from one of these shows its name as
    // well.
    for (const char *c : {"TcxLabel", "TStaticText", "TBitBtn", "TSpeedButton", "TcxDBCheckBox", "TcxDBRadioGroup"})
        if (control->inherits(c))
            return true;
    return false;
}

int toGrid(int v)
{
    // Rounds to the nearest multiple of GridSize: 13/8 = 1.625 rounds to 2, giving 16, and 12/8 =
    // 1.5 also rounds to 2, giving 16.
    return qRound(v / double(TEDesigner::GridSize)) * TEDesigner::GridSize;
}

} // namespace

QWidget *TEDesigner::insertControl(const QString &className, QWidget *container, const QPoint &pos)
{
    // A null container means Root.
    if (!container)
        container = Root();
    // Made with the form as owner, then reparented into the container below.
    QObject *made = core::CreateDesignComponent(className, form());
    auto *control = qobject_cast<QWidget *>(made);
    // An unregistered class or a non-widget: whatever was made is freed and null is returned, with
    // no signal.
    if (!control) {
        delete made;
        return nullptr;
    }
    // Named before the caption is set, so labels and buttons show their new unique name.
    if (m_component)
        m_component->MakeUniqueName(control);
    if (showsItsName(control))
        core::setCaption(control, control->objectName());
    // Parented, sized and shown before select, so the handles go on the container around the final
    // bounds.
    control->setParent(container);
    control->setGeometry(QRect(pos, startSize(className, control)));
    control->show();
    select(control);
    // addControl comes after the selection signal, so listeners see the new control already
    // selected.
    emit addControl(control);
    return control;
}

void TEDesigner::setControlBounds(QWidget *control, const QRect &bounds)
{
    // Locked controls are silently left as they are, which is also how drags, grid alignment and
    // sizing skip them.
    if (!control || isLocked(control))
        return;
    control->setGeometry(bounds);
    // Handles follow the new bounds at once, on every drag step.
    placeHandles();
}

void TEDesigner::controlMovedOrSized(QWidget *control)
{
    if (control)
        emit moveSizeControl(control);
}

void TEDesigner::deleteControl(QWidget *control)
{
    // Only design controls are deleted; Root and parts inside a control are ignored.
    if (!control || !isDesignControl(control))
        return;
    // Emitted while the control and its children still exist, so listeners can still read their
    // names.
    emit deletingControl(control);
    const bool selected = isSelected(control);
    removeHandles(control);
    m_selection.removeAll(control);
    // Selected controls inside it are freed as its children, and forget drops them through their
    // destroyed signal.
    delete control;
    if (selected)
        selectionChanged(nullptr);
}

void TEDesigner::deleteSelection()
{
    // The selection is read again after each delete, since deleting a container also frees
    // selected controls inside it.
    for (QList<QWidget *> sel = selection(); !sel.isEmpty(); sel = selection())
        deleteControl(sel.first());
}

void TEDesigner::copySelection()
{
    QList<QVariantMap> rows;
    // A control inside another selected one goes with it.
    const QList<QWidget *> sel = selection();
    // Recursive and depth first: each control's row is followed by the rows of every design
    // control inside it, so a parent's row always comes before its children's.
    std::function<void(QWidget *)> add = [&](QWidget *c) {
        rows << core::DesignRowColumns(c);
        for (QWidget *inner : controlsIn(c))
            add(inner);
    };
    for (QWidget *c : sel) {
        // A control with a selected ancestor is skipped, because add reaches it from that
        // ancestor, so its row is not written twice.
        bool inside = false;
        for (QWidget *other : sel)
            inside = inside || (other != c && other->isAncestorOf(c));
        if (!inside)
            add(c);
    }
    // With nothing to copy the clipboard is left as it was.
    if (rows.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(ClipboardFormat, formtools::encodeDesignRows(rows));
    // The clipboard takes ownership of mime.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TEDesigner::cutSelection()
{
    copySelection();
    // Copy comes first, because the delete frees the controls the rows are read from.
    deleteSelection();
}

QList<QWidget *> TEDesigner::paste()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // No data in ClipboardFormat, or nothing decodable, pastes nothing.
    const QList<QVariantMap> rows = mime ? formtools::decodeDesignRows(mime->data(ClipboardFormat)) : QList<QVariantMap>();
    if (rows.isEmpty() || !form())
        return {};
    const QList<QWidget *> sel = selection();
    // A single selected container receives the paste itself; no selection means Root; otherwise
    // the paste goes to the container of the first selected control's parent.
    QWidget *container = sel.size() == 1 && isContainer(sel.first()) ? sel.first()
                         : sel.isEmpty()                              ? Root()
                                                                      : containerFor(sel.first()->parentWidget());
    QHash<QString, QWidget *> made; // copied name (upper case) -> pasted control
    QList<QWidget *> top;
    for (const QVariantMap &row : rows) {
        const QString name = row.value(QStringLiteral("OBJEADI")).toString();
        QObject *o = core::CreateDesignComponent(row.value(QStringLiteral("CLASSNAME")).toString(), form());
        auto *control = qobject_cast<QWidget *>(o);
        if (!control) {
            delete o;
            continue;
        }
        // The copied name while the form has none of it (a cut), else a fresh one.
        const bool taken = script::findNamedChild(form(), name) != nullptr;
        if (!taken && !name.isEmpty())
            control->setObjectName(name);
        else if (m_component)
            m_component->MakeUniqueName(control);
        // A row whose PARENT names a control pasted earlier in this loop goes inside that copy;
        // any other row goes into the target container. This relies on parents' rows coming first,
        // as copySelection writes them.
        QWidget *parent = made.value(row.value(QStringLiteral("PARENT")).toString().toUpper());
        control->setParent(parent ? parent : container);
        formtools::applyPastedRow(control, row, form());
        if (!parent) {
            // A copy beside its original stays visible.
            if (taken)
                control->move(control->pos() + QPoint(GridSize, GridSize));
            top << control;
        }
        // Keyed by the copied name rather than the new one, because children's rows name their old
        // parent.
        made.insert(name.toUpper(), control);
    }
    if (top.isEmpty())
        return top;
    // The pasted top controls replace the selection; controls made inside them are not selected.
    clearSelection();
    for (QWidget *c : std::as_const(top)) {
        m_selection << c;
        addHandles(c);
    }
    selectionChanged(top.last());
    for (QWidget *c : std::as_const(top))
        emit addControl(c);
    return top;
}

void TEDesigner::alignToGrid()
{
    for (QWidget *c : selection()) {
        if (isLocked(c))
            continue;
        const QRect r = c->geometry();
        const QPoint to(toGrid(r.x()), toGrid(r.y()));
        // A control already on the grid gets no move and no signal.
        if (to == r.topLeft())
            continue;
        setControlBounds(c, QRect(to, r.size()));
        emit moveSizeControl(c);
    }
}

void TEDesigner::applySizes(const formtools::SizeChoice &width, const formtools::SizeChoice &height)
{
    const QList<QWidget *> sel = selection();
    // Current sizes in selection order; the loop below reads the chosen sizes back by the same
    // index, so it expects one size per selected control.
    QList<int> widths, heights;
    for (QWidget *c : sel) {
        widths << c->width();
        heights << c->height();
    }
    widths = formtools::chosenSizes(widths, width);
    heights = formtools::chosenSizes(heights, height);
    for (int i = 0; i < sel.size(); ++i) {
        QWidget *c = sel[i];
        const QSize to(widths[i], heights[i]);
        // Locked or unchanged controls are skipped without a signal.
        if (isLocked(c) || to == c->size())
            continue;
        setControlBounds(c, QRect(c->pos(), to));
        emit moveSizeControl(c);
    }
}

void TEDesigner::applyTabOrder(QWidget *container, const QList<QWidget *> &order)
{
    if (!container)
        return;
    // The design controls take the places they had among the stops in the new order; other
    // stops keep theirs.
    const QList<QWidget *> stops = core::tabStopsOf(container);
    // wanted starts as the current stops, and each slot that holds a reordered control is refilled
    // from order in turn: stops [A, x, B] with order [B, A] give [B, x, A].
    QList<QWidget *> wanted = stops;
    int next = 0;
    for (QWidget *&w : wanted)
        if (order.contains(w))
            w = order.value(next++);
    // Same order: nothing is arranged or announced.
    if (wanted == stops)
        return;
    QList<std::pair<QWidget *, int>> placed;
    for (int i = 0; i < wanted.size(); ++i)
        placed << std::make_pair(wanted[i], i);
    core::arrangeTabOrder(container, placed);
    // Each reordered control's tab order after arranging is compared with its old index among the
    // stops, and only those that differ are announced.
    for (int i = 0; i < stops.size(); ++i)
        if (order.contains(stops[i]) && core::tabOrderOf(stops[i]) != i)
            emit moveSizeControl(stops[i]);
}

bool TEDesigner::changeProperty(QWidget *control, const QString &path, const QVariant &value)
{
    if (!control)
        return false;
    // Read before the set, so a change of Name can be detected afterwards.
    const QString oldName = control->objectName();
    if (!core::setDesignProperty(control, path, value))
        return false;
    if (control->objectName() != oldName) {
        // A lock follows its control.
        for (QString &locked : LockedControls)
            if (locked == oldName)
                locked = control->objectName();
        emit renamedControl(control, oldName);
    }
    // Handles are placed again, since the property may have changed the control's bounds.
    placeHandles();
    emit propertyChanged(control);
    return true;
}

QWidget *TEDesigner::tabOrderContainer() const
{
    const QList<QWidget *> sel = selection();
    // Uses the first selected control's parent, even when other selected controls sit elsewhere.
    return sel.isEmpty() ? Root() : sel.first()->parentWidget();
}

void TEDesigner::showSizeDialog()
{
    if (selection().isEmpty())
        return;
    formtools::DesignSizeDialog dialog;
    // Sizes apply only when the dialog is accepted.
    if (core::RunModal(&dialog) == QDialog::Accepted)
        applySizes(dialog.widthChoice(), dialog.heightChoice());
}

void TEDesigner::showTabOrderDialog()
{
    QWidget *container = tabOrderContainer();
    if (!container)
        return;
    QList<QWidget *> controls;
    // Only design controls are offered; the other tab stops keep their places in applyTabOrder.
    for (QWidget *w : core::tabStopsOf(container))
        if (isDesignControl(w))
            controls << w;
    formtools::DesignTabOrderDialog dialog(controls);
    if (core::RunModal(&dialog) == QDialog::Accepted)
        applyTabOrder(container, dialog.order());
}
