#pragma once
// Striped rows for the list grids: odd records on the window colour, even ones on light grey,
// text in the window text colour; selected rows keep the grid's own colours.
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

namespace core {

// The background of a record (record numbers count from 1).
QColor StripeColor(int recordNo, const QPalette &palette);

// Prepares a cell's option: the stripe and the text colour unless the row is selected.
void DrawStripedCell(QStyleOptionViewItem &option, const QModelIndex &index);

// Draws a text on one line in its room as drawing it in that rectangle would (Qt::TextSingleLine),
// without the layout of a line where it can: a text placed left and centred upright that fits
// well (width: its characters' advances added up) is drawn from its baseline.
void DrawFittedText(QPainter *painter, const QRect &room, Qt::Alignment alignment, const QString &text, qreal width);

// The delegate that paints every cell of a grid striped; set it on any item view.
class StripedRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell of plain text is drawn with one layout of its text: the style's own drawing lays
    // every text out to place it, again to draw it, and once more to cut it. Cells with a check
    // box, an icon or wrapped text are the style's.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The text cut to `room` pixels with "…", measured by the kept advances of its characters.
    QString fitted(const QString &text, const QFont &font, qreal room, qreal *width = nullptr) const;

    mutable QHash<QString, QHash<char16_t, qreal>> m_advances; // font key -> character -> advance
    mutable QFont m_lastFont;
    mutable QHash<char16_t, qreal> *m_lastAdvances = nullptr;
};

} // namespace core
