#pragma once
// PageCanvas: the page under design at a zoom, its bands stacked below caption strips. Click,
// Shift-click and a rubber band select; objects move by dragging and by the arrow keys and size
// by their handles and Shift with the arrows; a band's lower edge sets its height; the palette's
// tool places an object at the next click; a field dropped from the data tree becomes a memo.
// Every change goes through the document's named edits.
#include "reports/banddesigner/designdocument.h"

#include <QHash>
#include <QWidget>

#include <optional>

namespace reports::design {

// A band on the canvas, in report pixels of the canvas page.
struct BandArea {
    QString band;
    QRectF strip;
    QRectF body;
};

// The mime type of a field dragged from the data tree: "slot\nfield\nwidth in characters".
QString fieldMimeType();
// How wide a memo for a field of that many characters is drawn (Arial 10, on the grid).
double fieldMemoWidth(int characters);

class PageCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit PageCanvas(DesignDocument &document, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // The object the next click on a band places; none: selecting.
    void setTool(std::optional<ObjectKind> tool);
    std::optional<ObjectKind> tool() const { return m_tool; }

    QList<BandArea> bandAreas() const;
    // Where a point of a band (its own coordinates) is on the widget.
    QPoint widgetPoint(const QString &band, const QPointF &inBand) const;
    QPointF toReport(const QPointF &widget) const;
    QPointF toWidget(const QPointF &report) const;

signals:
    void toolDone();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };

    void relayout();
    const BandArea *areaAt(const QPointF &report, bool bodyOnly) const;
    const BandArea *areaOf(const QString &band) const;
    QString objectAt(const QPointF &report) const;
    QRectF objectRect(const QString &object) const; // report pixels of the canvas page
    int handleAt(const QPointF &report) const;
    QList<QRectF> handles(const QRectF &r) const;
    QString bandEdgeAt(const QPointF &report) const;
    void dragTo(const QPointF &report);
    void finishDrag();
    QList<Placement> movedPlacements(const QPointF &delta) const;
    QRectF resized(const QRectF &r, const QPointF &delta) const;
    void nudge(int dx, int dy, bool size);

    DesignDocument &m_doc;
    double m_zoom = 1;
    std::optional<ObjectKind> m_tool;
    QList<BandArea> m_areas;
    QSizeF m_pageSize;

    Drag m_drag = Drag::None;
    QPointF m_start;
    QPointF m_current;
    int m_handle = -1;
    QString m_dragBand;
    double m_dragHeight = 0;
    bool m_additive = false;
    QHash<QString, Placement> m_preview; // objects as they are being dragged
};

} // namespace reports::design
