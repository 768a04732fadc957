#pragma once
// The small squares the run-time designer draws around a selected control. They sit on the
// control's parent, above its siblings, and are no part of the design: they have no name, the
// designer lets their events through, and the save skips them. Dragging one sizes its control.
#include <QPointer>
#include <QRect>
#include <QWidget>

class TEDesigner;

class TGrabHandle : public QWidget
{
    Q_OBJECT
public:
    // Where on the control's bounds the handle sits.
    enum Position { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
    static constexpr int Size = 6;

    TGrabHandle(TEDesigner *designer, QWidget *control, Position position);

    QWidget *control() const { return m_control; }
    Position position() const { return m_position; }
    // Back beside the control's bounds, on top of its siblings; grey when it cannot size (locked
    // or one of several selected).
    void place(bool active);
    // The bounds a drag of this handle by delta makes of the control's start bounds.
    static QRect resized(const QRect &start, Position position, const QPoint &delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<TEDesigner> m_designer;
    QPointer<QWidget> m_control;
    Position m_position;
    bool m_active = true;
    bool m_dragging = false;
    bool m_sized = false;
    QPoint m_start;
    QRect m_startBounds;
};
