#include "core/forms/stripedrows.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace core {

QColor StripeColor(int recordNo, const QPalette &palette)
{
    return recordNo % 2 != 0 ? palette.color(QPalette::Base) : QColor(230, 230, 230);
}

namespace {

// The grid's palette with its text colour in every colour group. Made once per palette: set on
// the option of every cell, the colour copied the whole palette each time.
const QPalette &textInEveryGroup(const QPalette &grid)
{
    static QPalette made;
    static qint64 madeFrom = 0;
    if (madeFrom != grid.cacheKey() || made.resolveMask() == 0) {
        made = grid;
        made.setColor(QPalette::Text, grid.color(QPalette::Text));
        madeFrom = grid.cacheKey();
    }
    return made;
}

} // namespace

// Laying a line out is most of what drawing a cell's text in its rectangle costs.
void DrawFittedText(QPainter *painter, const QRect &room, Qt::Alignment alignment, const QString &text, qreal width)
{
    const QFontMetricsF metrics(painter->font(), painter->device());
    const qreal height = metrics.ascent() + metrics.descent();
    const bool left = (alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) == Qt::AlignLeft;
    const bool lineBreaks = text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)
                            || text.contains(u'\t');
    if (!left || (alignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter || lineBreaks || height > room.height()
        || width + 2 > room.width()) {
        painter->drawText(room, int(alignment) | Qt::TextSingleLine, text);
        return;
    }
    painter->drawText(QPointF(room.x(), room.y() + (room.height() - height) / 2 + metrics.ascent()), text);
}

void DrawStripedCell(QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!index.isValid() || option.state.testFlag(QStyle::State_Selected))
        return;
    // The grid's own palette: a colour role of the model must not change the stripe's text colour.
    const QPalette grid = option.widget ? option.widget->palette() : QGuiApplication::palette();
    option.backgroundBrush = StripeColor(index.row() + 1, grid);
    if (option.palette.isCopyOf(grid))
        option.palette = textInEveryGroup(grid);
    else
        option.palette.setColor(QPalette::Text, grid.color(QPalette::Text));
}

void StripedRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    DrawStripedCell(*option, index);
}

void StripedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The text's room as the style gives it: the focus frame's margin and a pixel each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
    bool plain = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        && opt.textElideMode == Qt::ElideRight && opt.direction == Qt::LeftToRight && !opt.text.contains(u'\n');
    QString shown;
    qreal width = 0;
    if (plain) {
        shown = fitted(opt.text, opt.font, room.width(), &width);
        // A wrapping view shows a text that does not fit on several lines where the row has room
        // for them: the style's business. A row of one line shows its first line cut with "…".
        plain = shown.size() == opt.text.size() || !(opt.features & QStyleOptionViewItem::WrapText)
            || opt.rect.height() < 2 * QFontMetrics(opt.font).lineSpacing();
    }
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    // Background, stripe and selection as the style draws them.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (!opt.text.isEmpty()) {
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (opt.state & QStyle::State_Active)                              ? QPalette::Normal
                                                                              : QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        painter->setFont(opt.font);
        DrawFittedText(painter, room, opt.displayAlignment, shown, shown.size() == opt.text.size() ? width : room.width());
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(QPalette::Highlight);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QString StripedRowDelegate::fitted(const QString &text, const QFont &font, qreal room, qreal *width) const
{
    if (!m_lastAdvances || font != m_lastFont) {
        m_lastFont = font;
        m_lastAdvances = &m_advances[font.key()];
    }
    QHash<char16_t, qreal> &advances = *m_lastAdvances;
    QFontMetricsF metrics(font);
    const auto advance = [&](QChar c) {
        auto it = advances.constFind(c.unicode());
        if (it == advances.constEnd())
            it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
        return *it;
    };
    qreal total = 0;
    for (QChar c : text)
        total += advance(c);
    if (width)
        *width = total;
    if (total <= room)
        return text;
    const qreal limit = room - advance(QChar(0x2026));
    qreal used = 0;
    qsizetype n = 0;
    for (; n < text.size() && used + advance(text.at(n)) <= limit; ++n)
        used += advance(text.at(n));
    return text.left(n) + QChar(0x2026);
}

} // namespace core
