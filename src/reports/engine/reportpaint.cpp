/*
 * Turns a prepared report into paint calls. paintPage draws one page's items in units of 1/96
 * inch. paintAll walks the pages of a paged device, setting each page's layout before starting it
 * and scaling the painter to the device's resolution. writePdf runs paintAll on a PDF writer at 96
 * dpi over a QSaveFile and commits the file only when painting succeeds. printPrepared checks the
 * named printer, then runs paintAll on a high-resolution QPrinter with a scale of resolution/96.
 */
#include "reports/engine/reportpaint.h"

#include "platform/print/printers.h"
#include "reports/engine/reportmodel.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace reports {

namespace {

// The margins are zero, so the painter's origin is the paper's corner and item coordinates are
// used as they are.
QPageLayout layoutOf(const PreparedPage &page)
{
    // The paper is kept portrait-sized with the orientation beside it, as printers expect.
    const QSizeF px = page.landscape ? page.size.transposed() : page.size;
    // Page sizes are in 1/96-inch pixels, and 72/96 turns them into points: a width of 794 px
    // becomes 595.5 pt. ExactMatch keeps that size instead of snapping it to a nearby standard
    // paper.
    const QPageSize size(QSizeF(px.width() * 72.0 / 96.0, px.height() * 72.0 / 96.0), QPageSize::Point,
                         QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// An unset (invalid) colour falls back to black. Flat caps end a line exactly at its points
// instead of extending it by half its width.
QPen penOf(const DrawItem &it)
{
    QPen pen(it.color().isValid() ? it.color() : QColor(Qt::black));
    pen.setWidthF(it.width());
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Texts of one style follow each other by the hundred: their font is sized for the device and
// set on the painter once, not for every text.
class TextPainter
{
public:
    // fontScale multiplies each font's point size. The painter is held by reference, so it must
    // outlive this object.
    TextPainter(QPainter &p, double fontScale) : m_p(p), m_fontScale(fontScale) {}

    void draw(const PreparedPage &page, const DrawItem &it)
    {
        const DrawStyle *style = &it.style();
        // The style is compared by address as a cheap first check. Only for a new style is the
        // scaled font built and compared by value, so two styles with equal fonts still share one
        // setFont call.
        if (style != m_style) {
            QFont f = it.font();
            f.setPointSizeF(it.font().pointSizeF() * m_fontScale);
            // m_fontSet covers the first text, when m_font is still a default QFont that could
            // compare equal to the item's font.
            if (!m_fontSet || !(f == m_font)) {
                m_p.setFont(f);
                m_font = f;
                m_fontSet = true;
            }
            m_style = style;
        }
        // The pen is set for every text because fills, lines and frames painted between texts
        // change it.
        m_p.setPen(it.color().isValid() ? it.color() : QColor(Qt::black));
        // The text is laid out kTextGap inside the item's left and right edges and uses the
        // rectangle's full height.
        const QRectF inner = it.rect().adjusted(kTextGap, 0, -kTextGap, 0);
        m_p.drawText(inner, it.flags(), page.text(it));
    }

private:
    QPainter &m_p;
    double m_fontScale;
    // Only compared by address, never dereferenced.
    const DrawStyle *m_style = nullptr;
    QFont m_font;
    bool m_fontSet = false;
};

// Pages to any paged device whose painter works in 1/96 inch after scaling.
bool paintAll(QPagedPaintDevice &device, const PreparedReport &report, double scale)
{
    // One painter serves all pages: begin() on the first page and newPage() on each later one.
    // Each page's layout is set just before that call so it applies to that page.
    QPainter p;
    for (int i = 0; i < report.pages.size(); ++i) {
        const PreparedPage &page = report.pages.at(i);
        device.setPageLayout(layoutOf(page));
        if (i == 0 ? !p.begin(&device) : !device.newPage())
            return false;
        // save/restore keeps the scale from compounding; without it the second page would be
        // scaled by scale squared.
        p.save();
        p.scale(scale, scale);
        paintPage(p, page);
        p.restore();
    }
    // When no page was painted, the painter never began and there is nothing to end.
    return !p.isActive() || p.end();
}

} // namespace

void paintPage(QPainter &painter, const PreparedPage &page)
{
    // Render hints, clip, pen, brush and font set below are undone at the end, so the caller's
    // painter state is left as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // QFont points are turned into device pixels by the device's resolution; the painter's
    // units are 1/96 inch whatever the device, so the points are brought to that scale.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // A QPrinter at 600 dpi gives 96/600 = 0.16, so a 10 pt font is set as 1.6 pt. paintAll's
    // scale of 600/96 = 6.25 then brings the text back to 10 pt on paper. A dpi of zero or less
    // leaves fonts unscaled.
    const double fontScale = dpi > 0 ? 96.0 / dpi : 1.0;
    TextPainter texts(painter, fontScale);
    for (const DrawItem &it : page.items()) {
        const QRectF &clip = it.clip();
        // A null rectangle means the item is not clipped. A set clip is switched off after the
        // item so it does not carry over to the next one.
        if (!clip.isNull())
            painter.setClipRect(clip);
        switch (it.kind) {
        case DrawItem::Kind::Text:
            texts.draw(page, it);
            break;
        case DrawItem::Kind::Fill:
            painter.fillRect(it.rect(), it.fill());
            break;
        case DrawItem::Kind::Line:
            painter.setPen(penOf(it));
            painter.drawLine(it.line());
            break;
        case DrawItem::Kind::Image:
            // An image item without an image draws nothing.
            if (it.image())
                painter.drawImage(it.rect(), *it.image());
            break;
        case DrawItem::Kind::Frame:
        case DrawItem::Kind::Ellipse:
        case DrawItem::Kind::RoundRect:
            painter.setPen(penOf(it));
            // An invalid fill colour means only the outline is drawn.
            painter.setBrush(it.fill().isValid() ? QBrush(it.fill()) : QBrush(Qt::NoBrush));
            if (it.kind == DrawItem::Kind::Ellipse)
                painter.drawEllipse(it.rect());
            else if (it.kind == DrawItem::Kind::RoundRect)
                painter.drawRoundedRect(it.rect(), 8, 8);
            else
                painter.drawRect(it.rect());
            painter.setBrush(Qt::NoBrush);
            break;
        }
        if (!clip.isNull())
            painter.setClipping(false);
    }
    painter.restore();
}

bool writePdf(const PreparedReport &report, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file, and commit() moves it into place, so the target
    // changes only after a full write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = path + QStringLiteral(" yazılamadı: ") + file.errorString();
        return false;
    }
    {
        // The writer lives in its own block so it is destroyed before commit(). On a painting
        // failure, cancelWriting() drops the temporary file and leaves the target as it was.
        QPdfWriter pdf(&file);
        // At 96 dpi one painter unit is one device unit, so paintAll runs with scale 1.0 and
        // paintPage's font scale is 1.
        pdf.setResolution(96);
        pdf.setCreator(QStringLiteral("Nuvrex"));
        if (!paintAll(pdf, report, 1.0)) {
            if (error)
                *error = path + QStringLiteral(" yazılamadı.");
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = path + QStringLiteral(" yazılamadı: ") + file.errorString();
        return false;
    }
    return true;
}

bool printPrepared(const PreparedReport &report, const QString &printerName, const QString &jobName, QString *error)
{
    nvx::detail::syncCupsServer();
    // An empty name gets a message without a printer name.
    if (printerName.isEmpty() || !nvx::printerExists(printerName)) {
        if (error)
            *error = printerName.isEmpty() ? QStringLiteral("Yazıcı bulunamadı.")
                                           : printerName + QStringLiteral(" yazıcısı bulunamadı.");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setCopyCount(1);
    printer.setDocName(jobName);
    // Full-page mode puts the painter's origin at the paper's corner, matching the zero-margin
    // layouts set for each page.
    printer.setFullPage(true);
    if (!printer.isValid()) {
        if (error)
            *error = printerName + QStringLiteral(" yazıcısı bulunamadı.");
        return false;
    }
    // The scale follows the printer's resolution: 600 dpi gives 6.25. An error state after
    // painting also counts as a failed job.
    if (!paintAll(printer, report, printer.resolution() / 96.0) || printer.printerState() == QPrinter::Error) {
        if (error)
            *error = printerName + QStringLiteral(" yazıcısına gönderilemedi.");
        return false;
    }
    return true;
}

} // namespace reports
