/*
 * Turns a GridTable into pages of positioned primitives in device pixels, and paints them.
 * TableLayout works in one pass: it sizes the columns, starts a page, adds the optional title and
 * the caption row, then places rows from the top down. Whenever the next row would cross the
 * bottom margin it opens a new page and repeats the captions. Only once the page count is known
 * does it stack the header and footer lines on every page. paintGridPage replays one page on any
 * painter, rebuilding each font for that painter's device. printGridTable and previewGrid drive
 * this for a printer and for a modal preview dialog.
 */
#include "core/grid/gridpages.h"

#include "core/forms/formopen.h"
#include "core/grid/gridprint.h"
#include "core/grid/gridview.h"
#include "platform/screen.h"
#include "platform/text/formats.h"
#include "platform/windowkeeper.h"

#include <QActionGroup>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

#include <numeric>
#include <optional>

namespace core::grid {

namespace {

double mmToPx(double mm, double dpi)
{
    // 25.4 mm to the inch: for example, 12.7 mm at 96 dpi is half an inch, or 48 px.
    return mm / 25.4 * dpi;
}

// page is zero-based and shown plus one: page 0 of 3 yields "Sayfa 1 Toplam Sayfa 3".
QString expand(const QString &text, const QDateTime &printed, int page, int pageCount)
{
    QString out = text;
    out.replace(QStringLiteral("[Tarih Basıldı]"), nvx::formatDate(printed.date()));
    out.replace(QStringLiteral("[Saat Basıldı]"), nvx::formatTime(printed.time()));
    out.replace(QStringLiteral("[Sayfa # Toplam Sayfa #]"),
                QStringLiteral("Sayfa %1 Toplam Sayfa %2").arg(page + 1).arg(pageCount));
    return out;
}

QFont deviceFont(const QFont &font, QPaintDevice *device)
{
    // QFont(font, device) scales the font to the device's resolution; with no device the font is
    // used as given.
    return device ? QFont(font, device) : font;
}

// Lays the table's rows out; header and footer parts come afterwards, when the count is known.
class TableLayout
{
public:
    TableLayout(const GridTable &table, const GridPageSetup &setup, QPaintDevice *device)
        : m_table(table), m_setup(setup), m_device(device)
    {
        // Without a device the layout measures at 96 dpi.
        m_dpiX = device ? device->logicalDpiX() : 96;
        m_dpiY = device ? device->logicalDpiY() : 96;
        m_out.setup = setup;
        m_out.pageSize = QSizeF(mmToPx(setup.paperMm.width(), m_dpiX), mmToPx(setup.paperMm.height(), m_dpiY));
        // The printable area inside the margins. For example, A4 at 96 dpi is about 793.7 px wide,
        // and 48 px margins leave x from 48 to about 745.7.
        m_area = QRectF(QPointF(mmToPx(setup.marginsMm.left(), m_dpiX), mmToPx(setup.marginsMm.top(), m_dpiY)),
                        QPointF(m_out.pageSize.width() - mmToPx(setup.marginsMm.right(), m_dpiX),
                                m_out.pageSize.height() - mmToPx(setup.marginsMm.bottom(), m_dpiY)));
        // Kept in optionals because QFontMetricsF has no default constructor; both are built once
        // per layout, here.
        m_bodyMetrics.emplace(deviceFont(setup.bodyFont, device), device);
        m_captionMetrics.emplace(deviceFont(bold(setup.bodyFont), device), device);
        // Rows are 1.4 font heights tall, and each cell's text is inset by half an average
        // character on both sides.
        m_rowHeight = m_bodyMetrics->height() * 1.4;
        m_pad = m_bodyMetrics->averageCharWidth() / 2;
        columnWidths();
    }

    GridPages run()
    {
        // Opens the first page before anything is added, so the result always has at least one
        // page, even for an empty table.
        newPage();
        if (!m_setup.title.isEmpty()) {
            const QFontMetricsF title(deviceFont(m_setup.titleFont, m_device), m_device);
            const QRectF r(m_area.left(), m_y, m_area.width(), title.height() * 1.5);
            add(PagePrimitive::Text, r, m_setup.title, Qt::AlignCenter, PageFont::Title);
            m_y += r.height();
        }
        captions();
        for (const QStringList &row : m_table.rows)
            addRow(row, PageFont::Body, false);
        // The footer row is boxed and set in the bold caption font, like the captions.
        if (!m_table.footer.isEmpty())
            addRow(m_table.footer, PageFont::Caption, true);
        // Comes last because the page-count placeholder needs the final number of pages.
        headersAndFooters();
        return m_out;
    }

private:
    void columnWidths()
    {
        double total = 0;
        for (const ShownColumn &c : m_table.columns)
            total += qMax(c.width, 1);
        // With fitToWidth the widths are scaled to fill the area: widths 100 and 300 on an 800 px
        // area give scale 2, so 200 and 600. Otherwise screen pixels at 96 dpi are converted to
        // the device's dpi. Widths of zero or less count as 1.
        const double scale = (m_setup.fitToWidth && total > 0) ? m_area.width() / total : m_dpiX / 96.0;
        double x = m_area.left();
        for (const ShownColumn &c : m_table.columns) {
            const double w = qMax(c.width, 1) * scale;
            // Only the x position and width are used; each row sets y and height itself.
            m_columns << QRectF(x, 0, w, 0);
            x += w;
        }
    }

    void newPage()
    {
        m_out.pages.append(QList<PagePrimitive>());
        m_y = m_area.top();
    }

    void add(PagePrimitive::Kind kind, const QRectF &r, const QString &text, int align, PageFont font)
    {
        m_out.pages.last().append(PagePrimitive{kind, r, text, align, font});
    }

    void captions()
    {
        QStringList texts;
        for (const ShownColumn &c : m_table.columns)
            texts << c.caption;
        cells(texts, PageFont::Caption, true, true);
    }

    void addRow(const QStringList &row, PageFont font, bool boxed)
    {
        // The 0.01 tolerance keeps a row that ends exactly at the bottom on its page despite
        // rounding. The caption row that opens the new page is not checked itself.
        if (m_y + m_rowHeight > m_area.bottom() + 0.01) {
            newPage();
            captions();
        }
        cells(row, font, boxed, false);
    }

    // One line of cells at m_y; only the part of a column that lies on the page is drawn.
    void cells(const QStringList &texts, PageFont font, bool boxed, bool centred)
    {
        // Measured once per table: a font made for the device costs more than the row it measures.
        const QFontMetricsF &fm = font == PageFont::Caption ? *m_captionMetrics : *m_bodyMetrics;
        for (int i = 0; i < m_columns.size(); ++i) {
            QRectF cell(m_columns[i].left(), m_y, m_columns[i].width(), m_rowHeight);
            // Columns run left to right, so once one starts at or past the right edge, all the
            // rest do too.
            if (cell.left() >= m_area.right())
                break;
            cell.setRight(qMin(cell.right(), m_area.right()));
            if (boxed)
                add(PagePrimitive::Box, cell, QString(), 0, font);
            const QRectF inner = cell.adjusted(m_pad, 0, -m_pad, 0);
            // texts.value gives an empty string for a row shorter than the column list.
            const QString text = cut(fm, texts.value(i), qMax(0.0, inner.width()));
            int align = Qt::AlignVCenter;
            // Captions are centred; otherwise numeric columns align right and the rest align left.
            align |= centred ? Qt::AlignHCenter : (m_table.columns[i].numeric ? Qt::AlignRight : Qt::AlignLeft);
            if (!text.isEmpty())
                add(PagePrimitive::Text, inner, text, align, font);
        }
        // Unboxed rows get a rule along their bottom, ending at the last column or at the area's
        // right edge, whichever comes first.
        if (!boxed) {
            const double right = m_columns.isEmpty() ? m_area.left() : qMin(m_columns.last().right(), m_area.right());
            add(PagePrimitive::Line, QRectF(QPointF(m_area.left(), m_y + m_rowHeight), QPointF(right, m_y + m_rowHeight)),
                QString(), 0, font);
        }
        m_y += m_rowHeight;
    }

    // The cell's text cut to its room with "…" where it is wider. Measured through the advances
    // of its characters, kept per font: shaping a line of this kind only narrows it, and shaping
    // every cell of a long list costs more than the rest of its layout.
    QString cut(const QFontMetricsF &fm, const QString &text, double room)
    {
        // Picks the advance cache by the identity of the metrics object, so caption and body
        // widths never mix.
        QHash<char16_t, double> &advances = &fm == &*m_captionMetrics ? m_captionAdvances : m_bodyAdvances;
        const auto advance = [&](QChar c) {
            auto it = advances.find(c.unicode());
            if (it == advances.end())
                it = advances.insert(c.unicode(), fm.horizontalAdvance(c));
            return *it;
        };
        double width = 0;
        for (const QChar c : text)
            width += advance(c);
        if (width <= room)
            return text;
        // Reserves room for the ellipsis; when even that does not fit, the cell stays empty.
        const double limit = room - advance(QChar(0x2026));
        if (limit < 0)
            return {};
        width = 0;
        qsizetype n = 0;
        // Keeps whole characters while they fit. With advances of 5, room 22 and an ellipsis of 6,
        // the limit is 16, so 3 characters (15) are kept plus "…".
        for (; n < text.size() && width + advance(text[n]) <= limit; ++n)
            width += advance(text[n]);
        // Drops a trailing high surrogate so a surrogate pair is never split before the ellipsis.
        if (n > 0 && text[n - 1].isHighSurrogate())
            --n;
        return text.left(n) + QChar(0x2026);
    }

    static QFont bold(QFont f)
    {
        f.setBold(true);
        return f;
    }

    // A part of lines stacked down from top (header) or up from bottom (footer).
    void part(int page, const QStringList &lines, PageFont font, const QFont &qfont, int hAlign, double edge, bool fromTop)
    {
        const QFontMetricsF fm(deviceFont(qfont, m_device), m_device);
        const double h = fm.height();
        const int count = int(m_out.pages.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Footer lines end at the edge: 2 lines of height 10 at edge 1000 start at 980 and
            // 990.
            const double y = fromTop ? edge + i * h : edge - (lines.size() - i) * h;
            const QRectF r(m_area.left(), y, m_area.width(), h);
            m_out.pages[page].append(
                PagePrimitive{PagePrimitive::Text, r, expand(lines[i], m_setup.printed, page, count), hAlign | int(Qt::AlignVCenter), font});
        }
    }

    void headersAndFooters()
    {
        const double headerTop = mmToPx(m_setup.headerMarginMm, m_dpiY);
        // The footer margin is measured up from the bottom of the paper, not from the table area.
        const double footerBottom = m_out.pageSize.height() - mmToPx(m_setup.footerMarginMm, m_dpiY);
        for (int p = 0; p < m_out.pages.size(); ++p) {
            part(p, m_setup.headerLeft, PageFont::Header, m_setup.headerFont, Qt::AlignLeft, headerTop, true);
            part(p, m_setup.headerCenter, PageFont::HeaderCenter, m_setup.headerCenterFont, Qt::AlignHCenter, headerTop, true);
            part(p, m_setup.headerRight, PageFont::Header, m_setup.headerFont, Qt::AlignRight, headerTop, true);
            part(p, m_setup.footerLeft, PageFont::Footer, m_setup.footerFont, Qt::AlignLeft, footerBottom, false);
            part(p, m_setup.footerCenter, PageFont::Footer, m_setup.footerFont, Qt::AlignHCenter, footerBottom, false);
            part(p, m_setup.footerRight, PageFont::Footer, m_setup.footerFont, Qt::AlignRight, footerBottom, false);
        }
    }

    const GridTable &m_table;
    const GridPageSetup &m_setup;
    QPaintDevice *m_device;
    GridPages m_out;
    QRectF m_area;
    QList<QRectF> m_columns;
    double m_dpiX = 96, m_dpiY = 96;
    double m_rowHeight = 0;
    double m_pad = 0;
    double m_y = 0;
    std::optional<QFontMetricsF> m_bodyMetrics, m_captionMetrics;
    QHash<char16_t, double> m_bodyAdvances, m_captionAdvances;
};

// Rebuilds at paint time the same fonts TableLayout measured with; Caption is the bold body font.
QFont fontOf(const GridPageSetup &s, PageFont f)
{
    switch (f) {
    case PageFont::Body:
        return s.bodyFont;
    case PageFont::Caption: {
        QFont b = s.bodyFont;
        b.setBold(true);
        return b;
    }
    case PageFont::Header:
        return s.headerFont;
    case PageFont::HeaderCenter:
        return s.headerCenterFont;
    case PageFont::Footer:
        return s.footerFont;
    case PageFont::Title:
        return s.titleFont;
    }
    return s.bodyFont;
}

} // namespace

QStringList GridPages::texts(int page) const
{
    QStringList out;
    // pages.value gives an empty list for a page out of range, so the result is then empty.
    for (const PagePrimitive &p : pages.value(page))
        if (p.kind == PagePrimitive::Text)
            out << p.text;
    return out;
}

GridPageSetup pageSetupOf(const GridReportLink &link)
{
    GridPageSetup s;
    // QPageSize::id(int) reads PaperKind as a Windows paper id; an unknown one gives an invalid
    // size, and the default paperMm stays.
    const QPageSize size(QPageSize::id(link.PaperKind));
    if (size.isValid())
        s.paperMm = size.size(QPageSize::Millimeter);
    s.marginsMm = QMarginsF(link.MarginLeft, link.MarginTop, link.MarginRight, link.MarginBottom);
    s.headerMarginMm = link.HeaderMargin;
    s.footerMarginMm = link.FooterMargin;
    s.headerRight = link.PageHeaderRight;
    s.footerRight = link.PageFooterRight;
    s.headerFont = link.PageHeaderFont;
    // The centre header uses the header font too. The left and centre header lists and the left
    // and centre footer lists stay empty.
    s.headerCenterFont = link.PageHeaderFont;
    s.footerFont = link.PageFooterFont;
    s.fitToWidth = link.FitToPageWidth;
    s.title = link.ReportTitle;
    s.titleFont = link.TitleFont;
    return s;
}

GridPages layoutGridPages(const GridTable &table, const GridPageSetup &setup, QPaintDevice *device)
{
    return TableLayout(table, setup, device).run();
}

void paintGridPage(QPainter &painter, const GridPages &pages, int page)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    for (const PagePrimitive &p : pages.pages.value(page)) {
        switch (p.kind) {
        case PagePrimitive::Text:
            // The font is rebuilt for the painter's device on every text, so one layout paints on
            // any device.
            painter.setFont(QFont(fontOf(pages.setup, p.font), painter.device()));
            painter.drawText(p.rect, p.align | Qt::TextSingleLine, p.text);
            break;
        case PagePrimitive::Line:
            painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            break;
        case PagePrimitive::Box:
            // Filled first, then outlined, so the border stays visible over the fill.
            painter.fillRect(p.rect, QColor(235, 235, 235));
            painter.drawRect(p.rect);
            break;
        }
    }
    painter.restore();
}

bool printGridTable(const GridTable &table, const GridPageSetup &setup, QPrinter *printer)
{
    // The whole paper with zero printer margins puts the layout's origin at the paper's corner;
    // the setup's margins are already inside the layout.
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(setup.paperMm, QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Laid out against the printer for its dpi and fonts.
    const GridPages pages = layoutGridPages(table, setup, printer);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    for (int i = 0; i < pages.pages.size(); ++i) {
        // newPage only between pages; QPainter::begin already started the first.
        if (i > 0)
            printer->newPage();
        paintGridPage(painter, pages, i);
    }
    return painter.end();
}

namespace {

// The dialog's own "Fit width" command, so that its tool bar shows the zoom it has.
void zoomToPageWidth(QPrintPreviewDialog *dialog)
{
    // Compares against the dialog's own translation of the text. If no such action is found, the
    // preview widget's zoom mode is set directly instead.
    const QString fitWidth = QPrintPreviewDialog::tr("Fit width");
    for (QActionGroup *group : dialog->findChildren<QActionGroup *>())
        for (QAction *action : group->actions())
            if (action->text() == fitWidth) {
                action->trigger();
                return;
            }
    if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
        preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
}

// The dialog has no close command of its own: the platform's goes at the right of its tool bar.
void addCloseTarget(QPrintPreviewDialog *dialog)
{
    // Uses the first tool bar found; without one no close button is added.
    auto *bar = dialog->findChild<QToolBar *>();
    if (!bar)
        return;
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addWidget(nvx::closeButton(dialog));
}

} // namespace

void previewGrid(const GridView &view, const GridPageSetup &setup, QWidget *parent)
{
    const GridTable table = gridTable(view, true);
    // A QPointer, so the Free guard below sees null if the dialog is deleted while it runs.
    QPointer<QPrintPreviewDialog> dialog = new QPrintPreviewDialog(parent);
    dialog->setObjectName(QStringLiteral("GridPreview"));
    // The whole screen by its own geometry too: without a window manager nothing maximises it.
    dialog->setGeometry(nvx::availableArea(parent ? parent->window() : dialog.data()));
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
    dialog->setWindowModality(Qt::ApplicationModal);
    zoomToPageWidth(dialog);
    addCloseTarget(dialog);
    // Captures table and setup by value: each regeneration of the preview lays the same data out
    // again for the printer the dialog hands over.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [table, setup](QPrinter *printer) { printGridTable(table, setup, printer); });
    // Its destructor deletes the dialog when previewGrid leaves, by return or by exception;
    // deleting null is a no-op.
    struct Free {
        QPointer<QPrintPreviewDialog> &d;
        ~Free() { delete d.data(); }
    } free{dialog};
    core::RunModal(dialog);
}

} // namespace core::grid
