/*
 * Implements the resize handles around a selected control in the designer. place puts a handle at
 * a corner or edge midpoint of the control's geometry and greys it when inactive. A left-button
 * drag on an active handle computes new bounds with resized, from the press point and the bounds
 * at the press, and applies them through the designer on each change. On release the finished
 * change is reported to the designer once, but only if the bounds changed.
 */
#include "formtools/designer/grabhandle.h"

#include "formtools/designer/tedesigner.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

Qt::CursorShape cursorFor(TGrabHandle::Position p)
{
    switch (p) {
    case TGrabHandle::TopLeft:
    case TGrabHandle::BottomRight: return Qt::SizeFDiagCursor;
    case TGrabHandle::TopRight:
    case TGrabHandle::BottomLeft: return Qt::SizeBDiagCursor;
    case TGrabHandle::Top:
    case TGrabHandle::Bottom: return Qt::SizeVerCursor;
    // The default covers the Left and Right handles.
    default: return Qt::SizeHorCursor;
    }
}

} // namespace

TGrabHandle::TGrabHandle(TEDesigner *designer, QWidget *control, Position position)
    : m_designer(designer)
    , m_control(control)
    , m_position(position)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setCursor(cursorFor(position));
    resize(Size, Size);
}

void TGrabHandle::place(bool active)
{
    if (!m_control)
        return;
    m_active = active;
    setCursor(active ? cursorFor(m_position) : Qt::ArrowCursor);
    const QRect r = m_control->geometry();
    // QRect's right and bottom are inclusive, so one is added: a control at x 10 with width 100
    // has its right edge at 110. Subtracting half of Size centres the handle on that point.
    const int xs[] = {r.left(), r.center().x(), r.right() + 1};
    const int ys[] = {r.top(), r.center().y(), r.bottom() + 1};
    // Indexed by position: each entry pairs a column (left, centre, right) with a row (top,
    // middle, bottom).
    static const int column[] = {0, 1, 2, 2, 2, 1, 0, 0};
    static const int row[] = {0, 0, 0, 1, 2, 2, 2, 1};
    move(xs[column[m_position]] - Size / 2, ys[row[m_position]] - Size / 2);
    raise();
    update();
}

QRect TGrabHandle::resized(const QRect &start, Position position, const QPoint &delta)
{
    int left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    // Each edge moves by the delta but cannot pass the opposite edge. With left 10 and right 60, a
    // delta of 80 on a left handle gives left 60, a rectangle one pixel wide.
    if (position == TopLeft || position == Left || position == BottomLeft)
        left = qMin(left + delta.x(), right);
    if (position == TopRight || position == Right || position == BottomRight)
        right = qMax(right + delta.x(), left);
    if (position == TopLeft || position == Top || position == TopRight)
        top = qMin(top + delta.y(), bottom);
    if (position == BottomLeft || position == Bottom || position == BottomRight)
        bottom = qMax(bottom + delta.y(), top);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TGrabHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_active ? Qt::black : Qt::gray);
}

void TGrabHandle::mousePressEvent(QMouseEvent *event)
{
    // The event is accepted even when it is ignored, so presses on a handle do not reach the
    // widgets beneath it.
    event->accept();
    if (!m_active || !m_control || event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_sized = false;
    // Global coordinates keep the delta independent of the handle itself moving while the control
    // resizes.
    m_start = event->globalPosition().toPoint();
    m_startBounds = m_control->geometry();
}

void TGrabHandle::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_dragging || !m_control || !m_designer)
        return;
    const QRect r = resized(m_startBounds, m_position, event->globalPosition().toPoint() - m_start);
    // A move that gives the same bounds makes no call to the designer.
    if (r == m_control->geometry())
        return;
    m_sized = true;
    m_designer->setControlBounds(m_control, r);
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Only a drag that changed the bounds is reported, so a plain click tells the designer
    // nothing.
    const bool sized = m_dragging && m_sized;
    m_dragging = false;
    if (sized && m_control && m_designer)
        m_designer->controlMovedOrSized(m_control);
}
