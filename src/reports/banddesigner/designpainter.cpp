/*
 * Draws the design canvas: band caption strips, white band bodies with grid dots, and each report
 * object as the designer shows it. paintDesignObject picks a painter by node type and wraps it in
 * save and restore, so the pen, brush, font and clip one object sets do not reach the next. An
 * unset colour paints black, and a memo with no frame side gets a light dotted outline so its
 * extent stays visible. Picture bytes are decoded through one cache shared by the whole program
 * and keyed by the raw data.
 */
#include "reports/banddesigner/designpainter.h"

#include "reports/engine/prepared.h"

#include <QCache>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace reports::design {

namespace {

QColor orBlack(const QColor &c)
{
    return c.isValid() ? c : QColor(Qt::black);
}

// Point sizes as printed: 1/72 inch on a page of 96 pixels per inch.
QFont designFont(const QPainter &painter, const FontStyle &style)
{
    QFont f(style.family);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Scales to a 96 dpi page: a 10 pt font on a 120 dpi device is set as 8 pt; a device reporting
    // 0 dpi is treated as 96.
    f.setPointSizeF(style.size * 96.0 / (dpi > 0 ? dpi : 96));
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    return f;
}

void paintFrame(QPainter &p, const FrameStyle &f, const QRectF &r)
{
    // A frame with no side set gets a grey dotted outline, so an unframed object still shows on
    // the canvas.
    if (!f.any()) {
        p.setPen(QPen(QColor(170, 170, 170), 0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    // Each side is drawn on its own, so a frame of only top and bottom draws two lines.
    p.setPen(QPen(orBlack(f.color), f.width));
    if (f.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (f.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.right)
        p.drawLine(r.topRight(), r.bottomRight());
}

int alignment(const Memo &m)
{
    int flags = m.hAlign == HAlign::Center ? Qt::AlignHCenter : m.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
    flags |= m.vAlign == VAlign::Center ? Qt::AlignVCenter : m.vAlign == VAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
    if (m.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void paintMemo(QPainter &p, const Memo &m, const QRectF &r)
{
    if (m.fill.isValid())
        p.fillRect(r, m.fill);
    paintFrame(p, m.frame, r);
    p.save();
    // The text is clipped to the memo; the restore below undoes the clip, font and pen.
    p.setClipRect(r);
    p.setFont(designFont(p, m.font));
    p.setPen(orBlack(m.font.color));
    // kTextGap insets the text on the left and right only.
    p.drawText(r.adjusted(kTextGap, 0, -kTextGap, 0), alignment(m), m.text);
    p.restore();
}

// The canvas repaints on every mouse move of a drag: pictures are decoded once per content,
// not once per paint.
QImage decoded(const QByteArray &data)
{
    // Costs are in KB, so the cache holds about 64 MB of decoded images; each image counts at
    // least 1.
    static QCache<QByteArray, QImage> cache(64 * 1024); // cost in KB
    if (data.isEmpty())
        return QImage();
    if (const QImage *hit = cache.object(data))
        return *hit;
    auto *image = new QImage(QImage::fromData(data));
    // The copy is taken before insert because QCache deletes an object at once if its cost exceeds
    // the limit.
    const QImage out = *image;
    cache.insert(data, image, qMax<qsizetype>(1, image->sizeInBytes() / 1024));
    return out;
}

void paintPicture(QPainter &p, const Picture &pic, const QRectF &r)
{
    const QImage image = decoded(pic.data);
    // Empty or undecodable data draws a grey "Resim" placeholder instead.
    if (image.isNull()) {
        p.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Resim"));
    } else {
        QRectF target = r;
        if (pic.keepAspect) {
            // A 200 by 100 image in a 100 by 100 rectangle becomes 100 by 50, centred 25 pixels
            // below the top.
            const QSizeF s = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
        }
        p.drawImage(target, image);
    }
    // A picture gets a frame only when a side is set; it never gets the dotted outline.
    if (pic.frame.any())
        paintFrame(p, pic.frame, r);
}

void paintShape(QPainter &p, const Shape &s, const QRectF &r)
{
    p.setPen(QPen(orBlack(s.penColor), s.penWidth));
    p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    if (s.kind == ShapeKind::Ellipse)
        p.drawEllipse(r);
    else if (s.kind == ShapeKind::RoundRect)
        p.drawRoundedRect(r, qMin(r.width(), r.height()) / 4, qMin(r.width(), r.height()) / 4);
    else
        p.drawRect(r);
}

void paintCheckBox(QPainter &p, const CheckBox &c, const QRectF &r)
{
    // The box is square at the top-left corner, its side the shorter of width and height, with the
    // tick drawn at fixed fractions of it.
    const double side = qMin(r.width(), r.height());
    const QRectF box(r.topLeft(), QSizeF(side, side));
    p.setPen(QPen(orBlack(c.color), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.55), QPointF(box.left() + side * 0.42, box.top() + side * 0.78));
    p.drawLine(QPointF(box.left() + side * 0.42, box.top() + side * 0.78), QPointF(box.left() + side * 0.8, box.top() + side * 0.22));
}

} // namespace

QString bandCaption(const Band &band)
{
    // Name, kind name, then slot and condition when set, all joined by " : ".
    QString caption = band.name + QStringLiteral(" : ") + bandKindName(band.kind);
    if (!band.slot.isEmpty())
        caption += QStringLiteral(" : ") + band.slot;
    if (!band.condition.isEmpty())
        caption += QStringLiteral(" : ") + band.condition;
    return caption;
}

void paintDesignObject(QPainter &p, const ReportObject &o, const QRectF &r)
{
    p.save();
    switch (o.type()) {
    case NodeType::Memo:
        paintMemo(p, static_cast<const Memo &>(o), r);
        break;
    case NodeType::Picture:
        paintPicture(p, static_cast<const Picture &>(o), r);
        break;
    case NodeType::Line: {
        const auto &l = static_cast<const LineObject &>(o);
        p.setPen(QPen(orBlack(l.color), l.width));
        // The line runs corner to corner, so a rectangle of height 0, the line default, gives a
        // horizontal line.
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
    case NodeType::Shape:
        paintShape(p, static_cast<const Shape &>(o), r);
        break;
    case NodeType::CheckBox:
        paintCheckBox(p, static_cast<const CheckBox &>(o), r);
        break;
    // Other node types draw nothing.
    default:
        break;
    }
    p.restore();
}

void paintBandStrip(QPainter &p, const Band &band, const QRectF &strip, bool selected)
{
    p.save();
    p.fillRect(strip, selected ? QColor(160, 180, 220) : QColor(225, 228, 238));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(QColor(40, 40, 60));
    p.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, bandCaption(band));
    p.restore();
}

void paintBandBody(QPainter &p, const QRectF &part, bool grid, const QPointF &origin)
{
    if (part.isEmpty())
        return;
    p.save();
    p.fillRect(part, Qt::white);
    if (grid) {
        constexpr double step = 8;
        QList<QPointF> dots;
        // Dots are aligned to origin, not to the part's edge: with origin x 10 and part left 13,
        // x0 = 10 + ceil(3 / 8) × 8 = 18.
        const double x0 = origin.x() + std::ceil((part.left() - origin.x()) / step) * step;
        const double y0 = origin.y() + std::ceil((part.top() - origin.y()) / step) * step;
        for (double y = y0; y < part.bottom(); y += step)
            for (double x = x0; x < part.right(); x += step)
                dots.append(QPointF(x, y));
        p.setPen(QPen(QColor(200, 200, 200), 0));
        // All dots go out in one drawPoints call rather than one call per dot.
        p.drawPoints(dots.constData(), int(dots.size()));
    }
    p.restore();
}

} // namespace reports::design
