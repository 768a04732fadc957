/*
 * Paints one page of model rows as touch cells and turns presses into row selections. setModel
 * wires the model's structural signals to modelChanged, which trims the current row and page to
 * the new row count, while dataChanged only repaints. paintCell and cellText share innerRect,
 * nameArea and fitName, so a queried layout matches the drawn one. A touch is a press and a
 * release on the same row: it sets the current row, which turns to its page, and then emits
 * cellTouched.
 */
#include "pos/widgets/touchgrid.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace pos {

namespace {

constexpr int kGap = 2;        // blank between cells
constexpr int kHighlight = 3;  // border width of the current cell

// Accepts a brush or a colour. Any other value gives an invalid colour, which the callers replace
// with a default.
QColor colorOf(const QVariant &v)
{
    if (v.userType() == QMetaType::QBrush)
        return v.value<QBrush>().color();
    return v.value<QColor>();
}

} // namespace

TouchGrid::TouchGrid(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void TouchGrid::setModel(QAbstractItemModel *model)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_model = model;
    if (model) {
        auto changed = [this] { modelChanged(); };
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, changed)
                      << connect(model, &QAbstractItemModel::rowsInserted, this, changed)
                      << connect(model, &QAbstractItemModel::rowsRemoved, this, changed)
                      << connect(model, &QAbstractItemModel::layoutChanged, this, changed)
                      << connect(model, &QAbstractItemModel::dataChanged, this, [this] { update(); })
                      << connect(model, &QObject::destroyed, this, changed);
    }
    // The selection and page are reset silently: neither currentRowChanged nor pageChanged is
    // emitted here.
    m_current = -1;
    m_page = 0;
    modelChanged();
}

void TouchGrid::setModelColumn(int column)
{
    m_column = std::max(0, column);
    update();
}

void TouchGrid::setSecondTextRole(int role)
{
    m_secondRole = role;
    update();
}

void TouchGrid::setSecondTextColumn(int column)
{
    m_secondColumn = column;
    update();
}

void TouchGrid::setColumns(int columns)
{
    setGridSize(columns, m_rows);
}

void TouchGrid::setRows(int rows)
{
    setGridSize(m_columns, rows);
}

void TouchGrid::setGridSize(int columns, int rows)
{
    // At least one column and one row, so cellsPerPage is never zero in the divisions below.
    m_columns = std::max(1, columns);
    m_rows = std::max(1, rows);
    const int old = m_page;
    // The page follows the current row. With row 37 current, 4 x 8 = 32 cells put it on page 1,
    // and resizing to 5 x 10 = 50 cells moves it to page 0.
    m_page = std::clamp(m_current >= 0 ? m_current / cellsPerPage() : 0, 0, pageCount() - 1);
    if (m_page != old)
        emit pageChanged(m_page);
    modelChanged();
}

void TouchGrid::setFontPointSize(int size)
{
    m_fontSize = std::max(1, size);
    update();
}

int TouchGrid::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int TouchGrid::pageCount() const
{
    const int n = rowCount();
    // Rounds up: 33 rows in 32 cells make 2 pages. An empty or absent model still has one page, so
    // clamps to pageCount() - 1 stay valid.
    return n == 0 ? 1 : (n + cellsPerPage() - 1) / cellsPerPage();
}

void TouchGrid::setPage(int page)
{
    // Out-of-range pages clamp to the nearest one, so pageUp on page 0 does nothing and emits
    // nothing.
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    update();
    emit pageChanged(m_page);
}

void TouchGrid::pageUp()
{
    setPage(m_page - 1);
}

void TouchGrid::pageDown()
{
    setPage(m_page + 1);
}

void TouchGrid::setCurrentRow(int row)
{
    // A row outside the model deselects rather than being ignored.
    if (row < -1 || row >= rowCount())
        row = -1;
    if (row >= 0)
        setPage(row / cellsPerPage());
    if (row == m_current)
        return;
    m_current = row;
    update();
    emit currentRowChanged(m_current);
}

// Rows and columns share the widget's size exactly; rounding goes to the cell boundaries, so a
// cell's extent and the hit test below use the same arithmetic.
QRect TouchGrid::slotRect(int slot) const
{
    const int c = slot % m_columns;
    const int r = slot / m_columns;
    // Integer division spreads the remainder: width 103 in 4 columns gives edges 0, 25, 51, 77 and
    // 103, so cells of 25, 26, 26 and 26 pixels.
    const int x0 = c * width() / m_columns;
    const int x1 = (c + 1) * width() / m_columns;
    const int y0 = r * height() / m_rows;
    const int y1 = (r + 1) * height() / m_rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRect TouchGrid::cellRect(int row) const
{
    const int slot = row - m_page * cellsPerPage();
    if (row < 0 || row >= rowCount() || slot < 0 || slot >= cellsPerPage())
        return QRect();
    return slotRect(slot);
}

int TouchGrid::rowAt(const QPoint &pos) const
{
    if (!rect().contains(pos) || width() <= 0 || height() <= 0)
        return -1;
    const int c = std::min(m_columns - 1, pos.x() * m_columns / width());
    const int r = std::min(m_rows - 1, pos.y() * m_rows / height());
    const int row = m_page * cellsPerPage() + r * m_columns + c;
    // Empty cells after the last row on the final page give -1.
    return row < rowCount() ? row : -1;
}

QSize TouchGrid::sizeHint() const
{
    return QSize(m_columns * 60, m_rows * 40);
}

void TouchGrid::modelChanged()
{
    const int n = rowCount();
    // Only an index beyond the new count is dropped. An index still in range is kept even if rows
    // moved under it.
    if (m_current >= n) {
        m_current = -1;
        emit currentRowChanged(-1);
    }
    // When rows were removed, the page falls back to the last one that still exists.
    const int last = pageCount() - 1;
    if (m_page > last) {
        m_page = last;
        emit pageChanged(m_page);
    }
    update();
}

void TouchGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int first = m_page * cellsPerPage();
    const int last = std::min(rowCount(), first + cellsPerPage());
    for (int row = first; row < last; ++row)
        paintCell(p, row, slotRect(row - first));
}

QRect TouchGrid::innerRect(const QRect &slot) const
{
    // Splits kGap between the two sides, so neighbouring cells leave a full gap between them.
    return slot.adjusted(kGap / 2, kGap / 2, -(kGap - kGap / 2), -(kGap - kGap / 2));
}

QFont TouchGrid::secondFont() const
{
    QFont small = font();
    small.setPointSize(std::max(6, m_fontSize * 2 / 3));
    return small;
}

QString TouchGrid::secondText(int row) const
{
    return m_secondColumn >= 0 ? m_model->index(row, m_secondColumn).data().toString()
                               : m_model->index(row, m_column).data(m_secondRole).toString();
}

// The part of the cell's text area above the second text, where the name goes.
QRect TouchGrid::nameArea(const QRect &textArea, const QString &second) const
{
    // A line of the small font is reserved only when there is a second text.
    const int secondHeight = second.isEmpty() ? 0 : QFontMetrics(secondFont()).height();
    return textArea.adjusted(0, 0, 0, -secondHeight);
}

FittedText TouchGrid::fitName(int row, const QRect &area) const
{
    QFont big = font();
    big.setPointSize(m_fontSize);
    big.setBold(true);
    return fitText(m_model->index(row, m_column).data(Qt::DisplayRole).toString(), big, area.size());
}

FittedText TouchGrid::cellText(int row) const
{
    const QRect slot = cellRect(row);
    if (slot.isEmpty())
        return {};
    // Uses the same insets as paintCell, so the returned layout is the one drawn.
    return fitName(row, nameArea(innerRect(slot).adjusted(4, 2, -4, -2), secondText(row)));
}

void TouchGrid::paintCell(QPainter &p, int row, const QRect &slot) const
{
    const QRect r = innerRect(slot);
    const QModelIndex idx = m_model->index(row, m_column);
    QColor fill = colorOf(idx.data(Qt::BackgroundRole));
    if (!fill.isValid())
        fill = palette().button().color();
    p.fillRect(r, fill);

    const bool current = row == m_current;
    p.setPen(current ? QPen(palette().highlight().color(), kHighlight) : QPen(palette().mid().color(), 1));
    // The wide pen is centred on the outline, so the outline is moved in by half the pen width to
    // stay inside the cell. The -1 keeps the right and bottom edges within r.
    const int inset = current ? kHighlight / 2 : 0;
    p.drawRect(r.adjusted(inset, inset, -1 - inset, -1 - inset));

    const QColor ink = colorOf(idx.data(Qt::ForegroundRole));
    p.setPen(ink.isValid() ? ink : QColor(Qt::black));

    const QString second = secondText(row);
    const QRect textArea = r.adjusted(4, 2, -4, -2);
    if (!second.isEmpty()) {
        const QFont small = secondFont();
        p.setFont(small);
        p.drawText(textArea, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                   QFontMetrics(small).elidedText(second, Qt::ElideRight, textArea.width()));
    }
    const QRect area = nameArea(textArea, second);
    const FittedText name = fitName(row, area);
    p.setFont(name.font);
    const QFontMetrics fm(name.font);
    // Centres the block: an area 60 high with 2 lines of spacing 20 starts 10 below its top. Lines
    // that do not fit start above the area.
    int y = area.top() + (area.height() - int(name.lines.size()) * fm.lineSpacing()) / 2;
    for (const QString &line : name.lines) {
        p.drawText(QRect(area.left(), y, area.width(), fm.lineSpacing()),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += fm.lineSpacing();
    }
}

void TouchGrid::mousePressEvent(QMouseEvent *e)
{
    m_pressed = e->button() == Qt::LeftButton ? rowAt(e->position().toPoint()) : -1;
}

// A touch counts when it is lifted on the cell where it began.
void TouchGrid::mouseReleaseEvent(QMouseEvent *e)
{
    const int row = rowAt(e->position().toPoint());
    const int pressed = m_pressed;
    m_pressed = -1;
    // m_pressed is cleared before the checks, so a stale press never pairs with a later release.
    if (e->button() != Qt::LeftButton || row < 0 || row != pressed)
        return;
    // The current row is set before cellTouched, so its handlers already see it.
    setCurrentRow(row);
    emit cellTouched(row);
}

void TouchGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double touch is no second touch.
    m_pressed = -1;
    // The release that follows finds m_pressed at -1 and emits nothing, so a double touch gives
    // one cellTouched and one cellDoubleTouched.
    const int row = e->button() == Qt::LeftButton ? rowAt(e->position().toPoint()) : -1;
    if (row >= 0)
        emit cellDoubleTouched(row);
}

void TouchGrid::wheelEvent(QWheelEvent *e)
{
    // Turns one page per wheel event, whatever the delta. Horizontal scrolling is ignored.
    const int dy = e->angleDelta().y();
    if (dy < 0)
        pageDown();
    else if (dy > 0)
        pageUp();
}

} // namespace pos
