/*
 * Lays out and draws the page under design. relayout stacks each band's caption strip and body
 * from the printable top into m_areas, and every hit test and object rectangle is then read from
 * those areas in report pixels. Widget and report coordinates differ by the fixed kPad border and
 * the zoom, so toReport and toWidget are needed at every crossing. A document change drops the
 * drag preview and relayouts, while a selection change only repaints. Painting skips bands and
 * objects outside the exposed rectangle and draws bands, objects, previews, handles and the rubber
 * band in that order, so later ones sit on top.
 */
#include "reports/banddesigner/pagecanvas.h"

#include "reports/banddesigner/designpainter.h"
#include "reports/engine/prepared.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace reports::design {

namespace {

constexpr double kPad = 12; // widget pixels around the page

} // namespace

QString fieldMimeType()
{
    return QStringLiteral("application/x-nuvrex-report-field");
}

double fieldMemoWidth(int characters)
{
    // Measured once per process on a 1x1 image rather than the screen, so the width does not
    // depend on the monitor's resolution.
    static const double average = [] {
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(3780); // 96 dpi, as reports are laid out
        device.setDotsPerMeterY(3780);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(10);
        return QFontMetricsF(f, &device).averageCharWidth();
    }();
    // Zero or negative counts are treated as one character, the text gap is added on both sides,
    // and the sum is rounded up to the next multiple of kGrid; a sum that is already a multiple
    // stays as it is.
    const double w = qMax(1, characters) * average + 2 * kTextGap;
    return std::ceil(w / DesignDocument::kGrid) * DesignDocument::kGrid;
}

PageCanvas::PageCanvas(DesignDocument &document, QWidget *parent) : QWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("Canvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    // Any edit may add, remove or resize bands, so the preview is dropped and the areas are
    // rebuilt before the repaint.
    connect(&m_doc, &DesignDocument::changed, this, [this] {
        m_preview.clear();
        relayout();
        update();
    });
    connect(&m_doc, &DesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    // The areas and the widget size must exist before the first paint or hit test.
    relayout();
}

void PageCanvas::setZoom(double zoom)
{
    // The zoom is kept between 0.25 and 4, and relayout resizes the widget because its fixed size
    // scales with the zoom.
    m_zoom = qBound(0.25, zoom, 4.0);
    relayout();
    update();
}

void PageCanvas::setTool(std::optional<ObjectKind> tool)
{
    m_tool = tool;
    setCursor(tool ? Qt::CrossCursor : Qt::ArrowCursor);
}

QPointF PageCanvas::toReport(const QPointF &widget) const
{
    // The inverse of toWidget: the kPad border is removed, then the zoom undone; at zoom 2 the
    // widget point (32, 12) becomes the report point (10, 0).
    return (widget - QPointF(kPad, kPad)) / m_zoom;
}

QPointF PageCanvas::toWidget(const QPointF &report) const
{
    return report * m_zoom + QPointF(kPad, kPad);
}

QList<BandArea> PageCanvas::bandAreas() const
{
    return m_areas;
}

// Bands one below the other from the top margin, each under its caption strip; the page grows
// when they need more than the paper.
void PageCanvas::relayout()
{
    // With no page the canvas keeps a blank 210 × 297 mm sheet and no band areas, so every hit
    // test finds nothing.
    m_areas.clear();
    const ReportPage *page = m_doc.page();
    if (!page) {
        m_pageSize = QSizeF(210 * kPxPerMm, 297 * kPxPerMm);
    } else {
        const QRectF printable = page->printablePx();
        double y = printable.top();
        for (const auto &b : page->bands) {
            // While a band's lower edge is being dragged, its pending height is used, so the bands
            // below move live before the document changes.
            const double height = (m_drag == Drag::BandHeight && b->name == m_dragBand) ? m_dragHeight : b->height;
            BandArea a;
            a.band = b->name;
            a.strip = QRectF(printable.left(), y, printable.width(), kStripHeight);
            a.body = QRectF(printable.left(), y + kStripHeight, printable.width(), height);
            // Each band starts where the previous body ends; the strip is drawn above the body and
            // is not part of the band's height.
            y = a.body.bottom();
            m_areas.append(a);
        }
        const QSizeF paper = page->paperPx();
        // The page is at least the paper's height, and taller when the stacked bands plus the
        // bottom margin go past it.
        m_pageSize = QSizeF(paper.width(), qMax(paper.height(), y + page->marginsMm.bottom() * kPxPerMm));
    }
    // The widget is the zoomed page plus kPad on every side, which gives a scroll area the full
    // page to scroll over.
    setFixedSize((m_pageSize * m_zoom).toSize() + QSize(int(2 * kPad), int(2 * kPad)));
}

const BandArea *PageCanvas::areaOf(const QString &band) const
{
    // Names are compared with sameName, and the first matching area wins.
    for (const BandArea &a : m_areas)
        if (sameName(a.band, band))
            return &a;
    return nullptr;
}

const BandArea *PageCanvas::areaAt(const QPointF &p, bool bodyOnly) const
{
    // Areas are laid out one below the other, so at most one contains the point; with bodyOnly a
    // point on a caption strip finds no band.
    for (const BandArea &a : m_areas)
        if (a.body.contains(p) || (!bodyOnly && a.strip.contains(p)))
            return &a;
    return nullptr;
}

QPoint PageCanvas::widgetPoint(const QString &band, const QPointF &inBand) const
{
    const BandArea *a = areaOf(band);
    // An unknown band gives a null QPoint.
    return a ? toWidget(a->body.topLeft() + inBand).toPoint() : QPoint();
}

QRectF PageCanvas::objectRect(const QString &name) const
{
    // Objects being dragged are reported where the preview puts them, possibly in another band, so
    // handles and hit tests follow the drag.
    if (m_preview.contains(name)) {
        const Placement &pl = m_preview.value(name);
        const BandArea *a = areaOf(pl.band);
        return a ? pl.rect.translated(a->body.topLeft()) : QRectF();
    }
    const ReportObject *o = m_doc.object(name);
    const Band *b = m_doc.bandOf(name);
    const BandArea *a = b ? areaOf(b->name) : nullptr;
    // An empty rectangle when the object or its band is unknown, or the band has no area.
    return (o && a) ? o->rect.translated(a->body.topLeft()) : QRectF();
}

QString PageCanvas::objectAt(const QPointF &p) const
{
    const ReportPage *page = m_doc.page();
    if (!page)
        return QString();
    // Bands and objects are searched from last to first so the one drawn on top wins; the
    // rectangle grows by 3 widget pixels at any zoom, so zero-height lines can still be hit.
    const double slack = 3 / m_zoom; // lines have no height
    for (auto band = page->bands.rbegin(); band != page->bands.rend(); ++band)
        for (auto o = (*band)->objects.rbegin(); o != (*band)->objects.rend(); ++o)
            if (objectRect((*o)->name).adjusted(-slack, -slack, slack, slack).contains(p))
                return (*o)->name;
    return QString();
}

QList<QRectF> PageCanvas::handles(const QRectF &r) const
{
    // Handles stay 6 widget pixels wide at any zoom; their clockwise order from the top-left is
    // what a handle index means in the input code.
    const double s = 6 / m_zoom;
    const QPointF points[] = {r.topLeft(),    QPointF(r.center().x(), r.top()),    r.topRight(),   QPointF(r.right(), r.center().y()),
                              r.bottomRight(), QPointF(r.center().x(), r.bottom()), r.bottomLeft(), QPointF(r.left(), r.center().y())};
    QList<QRectF> out;
    for (const QPointF &c : points)
        out << QRectF(c.x() - s / 2, c.y() - s / 2, s, s);
    return out;
}

int PageCanvas::handleAt(const QPointF &p) const
{
    // Handles are offered only for a single selected object, and each gets one report pixel of
    // slack around it.
    if (m_doc.selection().size() != 1)
        return -1;
    const QList<QRectF> hs = handles(objectRect(m_doc.selection().first()));
    for (int i = 0; i < hs.size(); ++i)
        if (hs.at(i).adjusted(-1, -1, 1, 1).contains(p))
            return i;
    return -1;
}

QString PageCanvas::bandEdgeAt(const QPointF &p) const
{
    const double slack = 3 / m_zoom;
    // Only the lower edge of a band's body counts, within 3 widget pixels vertically and inside
    // the body's horizontal extent.
    for (const BandArea &a : m_areas)
        if (qAbs(p.y() - a.body.bottom()) <= slack && p.x() >= a.body.left() && p.x() <= a.body.right())
            return a.band;
    return QString();
}

// Only what the exposed part of the widget shows is drawn: in the scroll area that is the part
// of the page in view.
void PageCanvas::paintEvent(QPaintEvent *event)
{
    // The exposed widget rectangle in report coordinates, widened by 2 pixels so edges lying on
    // its border are redrawn too.
    const QRectF exposed = QRectF(toReport(QPointF(event->rect().topLeft())), toReport(QPointF(event->rect().bottomRight())))
                               .adjusted(-2, -2, 2, 2);
    QPainter p(this);
    p.fillRect(event->rect(), QColor(128, 128, 128));
    p.translate(kPad, kPad);
    p.scale(m_zoom, m_zoom);
    p.fillRect(QRectF(QPointF(0, 0), m_pageSize), Qt::white);
    const ReportPage *page = m_doc.page();
    // With no page only the grey surround and the blank sheet are drawn.
    if (!page)
        return;
    const QRectF printable = page->printablePx();
    p.setPen(QPen(QColor(190, 190, 220), 0, Qt::DashLine));
    // The dashed frame marks the printable width from the top margin down to the bottom margin of
    // the page, so it follows the page when the bands make it grow.
    p.drawRect(QRectF(printable.left(), printable.top(), printable.width(), m_pageSize.height() - printable.top()
                                                                               - page->marginsMm.bottom() * kPxPerMm));
    for (const BandArea &a : m_areas) {
        if (!a.strip.united(a.body).intersects(exposed))
            continue;
        const Band *b = m_doc.band(a.band);
        paintBandStrip(p, *b, a.strip, sameName(m_doc.selectedBand(), b->name));
        // Only the exposed part of the body is handed over, while the body's own top-left keeps
        // the grid dots aligned to the band.
        paintBandBody(p, a.body.intersected(exposed), m_doc.snapToGrid, a.body.topLeft());
        p.setPen(QPen(QColor(150, 150, 150), 0));
        p.drawLine(a.body.bottomLeft(), a.body.bottomRight());
    }
    for (const BandArea &a : m_areas)
        for (const auto &o : m_doc.band(a.band)->objects) {
            const QRectF r = o->rect.translated(a.body.topLeft());
            // Objects in the preview are skipped here and drawn afterwards at their preview
            // rectangles.
            if (!m_preview.contains(o->name) && r.adjusted(-2, -2, 2, 2).intersects(exposed))
                paintDesignObject(p, *o, r);
        }
    // Preview objects are drawn without the exposed-area test, over every other object.
    for (auto it = m_preview.cbegin(); it != m_preview.cend(); ++it)
        if (const ReportObject *o = m_doc.object(it.key()))
            paintDesignObject(p, *o, objectRect(it.key()));
    p.setPen(QPen(QColor(0, 0, 160), 0));
    p.setBrush(QColor(0, 0, 160));
    // Handles are drawn for every selected object, though only a single selection can be resized
    // by them.
    for (const QString &name : m_doc.selection())
        for (const QRectF &h : handles(objectRect(name)))
            p.drawRect(h);
    if (m_drag == Drag::Rubber) {
        p.setPen(QPen(QColor(0, 0, 160), 0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m_start, m_current).normalized());
    }
}

} // namespace reports::design
