// PageCanvas: the mouse, the keys and fields dropped from the data tree.
#include "reports/banddesigner/pagecanvas.h"

#include "platform/dialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace reports::design {

namespace {

// Handles from the top-left clockwise: which edges each one moves.
struct HandleEdges {
    // Which of the rectangle's edges the handle drags: a corner moves two, an edge midpoint one.
    bool left, top, right, bottom;
};
// Indexed by the handle number from handleAt, in the order the canvas builds its handles:
// top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
constexpr HandleEdges kHandleEdges[] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false}, {false, false, true, false},
    {false, false, true, true},  {false, false, false, true}, {true, false, false, true}, {true, false, false, false},
};

} // namespace

// A left press starts at most one thing, tried in this order: placing the palette's tool, resizing
// by a handle, dragging a band's lower edge, selecting or moving an object, and otherwise a rubber
// band.
void PageCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Focus is taken so the arrow keys nudge the selection afterwards.
    setFocus();
    const QPointF p = toReport(event->position());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    m_start = m_current = p;
    // With a tool, a press outside every band body does nothing and keeps the tool; inside, the
    // tool is cleared and toolDone emitted before the insertion runs.
    if (m_tool) {
        const BandArea *a = areaAt(p, true);
        if (!a)
            return;
        // Band and position are copied out first: the insertion changes the document, whose
        // changed signal relayouts and rebuilds m_areas, leaving the area pointer dangling.
        const ObjectKind kind = *m_tool;
        const QString band = a->band;
        const QPointF at = p - a->body.topLeft();
        setTool(std::nullopt);
        emit toolDone();
        nvx::guarded([&] { m_doc.insertObject(kind, band, at); });
        return;
    }
    m_handle = handleAt(p);
    // Handles are tested before objects, so a handle lying over a neighbour still resizes the
    // selection.
    if (m_handle >= 0) {
        m_drag = Drag::Resize;
        return;
    }
    const QString edge = bandEdgeAt(p);
    if (!edge.isEmpty()) {
        m_drag = Drag::BandHeight;
        m_dragBand = edge;
        // The drag starts from the stored height, and relayout uses m_dragHeight for this band
        // while it lasts.
        m_dragHeight = m_doc.band(edge)->height;
        return;
    }
    const QString hit = objectAt(p);
    if (!hit.isEmpty()) {
        // Shift-click toggles the object in the selection and starts no drag.
        if (shift) {
            m_doc.toggle(hit);
            return;
        }
        // Pressing an object that is already selected keeps a multiple selection, so the whole
        // selection moves together.
        if (!m_doc.selection().contains(hit, Qt::CaseInsensitive))
            m_doc.select({hit});
        m_drag = Drag::Move;
        return;
    }
    // A press on empty space remembers the band under it, strip included, so that a plain click
    // can select that band on release.
    const BandArea *a = areaAt(p, false);
    m_dragBand = a ? a->band : QString();
    m_additive = shift;
    m_drag = Drag::Rubber;
    update();
}

void PageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = toReport(event->position());
    if (m_drag == Drag::None) {
        if (m_tool)
            return;
        const int h = handleAt(p);
        // Cursors follow the handle index: 0 and 4 share one diagonal, 2 and 6 the other, 1 and 5
        // are vertical and 3 and 7 horizontal; a band's lower edge also gives the vertical cursor.
        if (h == 0 || h == 4)
            setCursor(Qt::SizeFDiagCursor);
        else if (h == 2 || h == 6)
            setCursor(Qt::SizeBDiagCursor);
        else if (h == 1 || h == 5 || !bandEdgeAt(p).isEmpty())
            setCursor(Qt::SizeVerCursor);
        else if (h == 3 || h == 7)
            setCursor(Qt::SizeHorCursor);
        else
            setCursor(Qt::ArrowCursor);
        return;
    }
    // During a drag every move updates the preview; hovering without a button reaches here because
    // mouse tracking is on.
    dragTo(p);
}

void PageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    // The release point is applied first so the final preview matches where the button came up.
    dragTo(toReport(event->position()));
    nvx::guarded([this] { finishDrag(); });
    // The drag state and preview are reset and the layout rebuilt after finishDrag returns.
    m_drag = Drag::None;
    m_preview.clear();
    relayout();
    update();
}

// One Placement per selected object for a move by delta; every selected name must resolve to an
// object whose band has an area, since none of them is checked.
QList<Placement> PageCanvas::movedPlacements(const QPointF &delta) const
{
    QList<Placement> out;
    const QStringList selected = m_doc.selection();
    if (selected.isEmpty())
        return out;
    // The first object lands on the grid; the others keep their distance to it.
    const QRectF first = m_doc.object(selected.first())->rect;
    // The offset is the snapped position of the first object minus its old one, so every object
    // moves by the same amount and only the first is sure to sit on the grid.
    const QPointF moved = m_doc.snap(first.topLeft() + delta) - first.topLeft();
    for (const QString &name : selected) {
        const ReportObject *o = m_doc.object(name);
        const Band *b = m_doc.bandOf(name);
        const BandArea *from = areaOf(b->name);
        Placement pl{o->name, b->name, o->rect.translated(moved)};
        // An object whose middle is dropped on another band moves into it.
        const BandArea *to = areaAt(pl.rect.translated(from->body.topLeft()).center(), true);
        if (to && to != from) {
            pl.band = to->band;
            // The rectangle is rebased from the old band's origin to the new one's, so it stays at
            // the same place on the page.
            pl.rect.translate(from->body.topLeft() - to->body.topLeft());
        }
        out << pl;
    }
    return out;
}

QRectF PageCanvas::resized(const QRectF &r, const QPointF &delta) const
{
    // m_handle must be 0 to 7, as set by the press that started the resize.
    const HandleEdges e = kHandleEdges[m_handle];
    double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    if (e.left)
        left = m_doc.snap(left + delta.x());
    if (e.right)
        right = m_doc.snap(right + delta.x());
    if (e.top)
        top = m_doc.snap(top + delta.y());
    if (e.bottom)
        bottom = m_doc.snap(bottom + delta.y());
    // Only the edges the handle owns move, each snapped on its own; normalized() keeps a rectangle
    // dragged past its opposite edge valid, so, before snapping, moving the right edge of a
    // 20-wide object 30 pixels left gives a 10-wide rectangle on the other side.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

void PageCanvas::dragTo(const QPointF &p)
{
    m_current = p;
    const QPointF delta = p - m_start;
    switch (m_drag) {
    case Drag::Move:
        m_preview.clear();
        // A move shorter than 2 widget pixels, measured as a Manhattan length, shows no preview,
        // so a plain click does not snap an object onto the grid.
        if (delta.manhattanLength() * m_zoom >= 2)
            for (const Placement &pl : movedPlacements(delta))
                m_preview.insert(pl.object, pl);
        break;
    case Drag::Resize: {
        // A resize starts only with exactly one object selected, the one whose handle was hit.
        const QString name = m_doc.selection().value(0);
        if (const ReportObject *o = m_doc.object(name))
            m_preview.insert(o->name, {o->name, m_doc.bandOf(name)->name, resized(o->rect, delta)});
        break;
    }
    case Drag::BandHeight:
        if (const Band *b = m_doc.band(m_dragBand))
            m_dragHeight = qMax(0.0, m_doc.snap(b->height + delta.y()));
        relayout();
        break;
    default:
        break;
    }
    update();
}

// Commits what the drag previewed through the document's edits; the release handler calls it
// before clearing the drag state.
void PageCanvas::finishDrag()
{
    switch (m_drag) {
    case Drag::Move:
    case Drag::Resize: {
        QList<Placement> changed;
        // Only placements that differ from the document in rectangle or band are passed on.
        for (const Placement &pl : std::as_const(m_preview)) {
            const ReportObject *o = m_doc.object(pl.object);
            if (o && (o->rect != pl.rect || m_doc.bandOf(pl.object)->name != pl.band))
                changed << pl;
        }
        m_preview.clear();
        m_doc.place(changed);
        break;
    }
    case Drag::BandHeight: {
        const Band *b = m_doc.band(m_dragBand);
        const double height = m_dragHeight;
        // m_drag is reset before the edit, so the relayout run by the document's changed signal
        // uses the band's new stored height instead of m_dragHeight.
        m_drag = Drag::None;
        if (b && b->height != height)
            m_doc.setBandHeight(m_dragBand, height);
        break;
    }
    case Drag::Rubber: {
        const QRectF area = QRectF(m_start, m_current).normalized();
        // Less than 3 widget pixels in both directions counts as a click: without Shift it selects
        // the band under the press, which is empty when the press hit no band.
        if (area.width() * m_zoom < 3 && area.height() * m_zoom < 3) {
            // A click: the band under it.
            if (!m_additive)
                m_doc.selectBand(m_dragBand);
            break;
        }
        // With Shift the rubber band adds to the current selection; every object whose rectangle
        // touches the area is picked, not only those fully inside, and none twice.
        QStringList picked = m_additive ? m_doc.selection() : QStringList();
        for (const BandArea &a : std::as_const(m_areas))
            for (const auto &o : m_doc.band(a.band)->objects)
                if (objectRect(o->name).intersects(area) && !picked.contains(o->name))
                    picked << o->name;
        m_doc.select(picked);
        break;
    }
    default:
        break;
    }
}

// Arrows move the selection a grid step (a pixel without the grid); with Shift they size it.
void PageCanvas::nudge(int dx, int dy, bool size)
{
    // Arrow steps are a grid step with snapping on and one report pixel otherwise.
    const double step = m_doc.snapToGrid ? DesignDocument::kGrid : 1;
    QList<Placement> placements;
    for (const QString &name : m_doc.selection()) {
        const ReportObject *o = m_doc.object(name);
        QRectF r = o->rect;
        // Sizing keeps the top-left and never goes below zero width or height; positions are not
        // snapped, so an object off the grid stays off it by the same amount.
        if (size)
            r.setSize(QSizeF(qMax(0.0, r.width() + dx * step), qMax(0.0, r.height() + dy * step)));
        else
            r.translate(dx * step, dy * step);
        placements << Placement{o->name, m_doc.bandOf(name)->name, r};
    }
    // The whole selection goes through one place call, even when nothing is selected.
    m_doc.place(placements);
}

void PageCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool size = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        nudge(-1, 0, size);
        break;
    case Qt::Key_Right:
        nudge(1, 0, size);
        break;
    case Qt::Key_Up:
        nudge(0, -1, size);
        break;
    case Qt::Key_Down:
        nudge(0, 1, size);
        break;
    case Qt::Key_Escape:
        if (m_tool) {
            setTool(std::nullopt);
            emit toolDone();
        } else {
            // Escape without a tool is ignored so a parent widget can handle it; keys not listed
            // go to QWidget's default.
            event->ignore();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PageCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering accepts any drag carrying the field format, and moving then refuses points outside
    // the band bodies, so the drop cursor shows only where a drop will insert.
    if (event->mimeData()->hasFormat(fieldMimeType()))
        event->acceptProposedAction();
}

void PageCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(fieldMimeType()) && areaAt(toReport(event->position()), true))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PageCanvas::dropEvent(QDropEvent *event)
{
    // The payload is split on newlines into slot, field and width in characters; fewer than three
    // parts, or a drop outside any body, is ignored and not accepted.
    const QStringList parts = QString::fromUtf8(event->mimeData()->data(fieldMimeType())).split(QLatin1Char('\n'));
    const QPointF p = toReport(event->position());
    const BandArea *a = areaAt(p, true);
    if (parts.size() < 3 || !a)
        return;
    const QString band = a->band;
    // Copied out before the insertion for the same reason as in the mouse press; a width that is
    // not a number reads as 0 and gives a one-character memo.
    const QPointF at = p - a->body.topLeft();
    nvx::guarded([&] { m_doc.insertField(band, at, parts.at(0), parts.at(1), fieldMemoWidth(parts.at(2).toInt())); });
    event->acceptProposedAction();
}

} // namespace reports::design
