#pragma once
// A prepared report: pages of drawing primitives at their positions in pixels of 1/96 inch.
// The layout makes them once; the preview, the printer and the PDF writer only paint them.
// A report of many records holds hundreds of thousands of items, so an item keeps only its place,
// its band and where its text is: what the items of one design object have in common is one
// shared style, and each page keeps the texts (and shown values) of its items in one buffer.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSharedData>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>

namespace reports {

// What the items drawn from one design object have in common. Items share one until one of them
// is changed through DrawItem::editStyle(), which gives that item a copy of its own.
struct DrawStyle : QSharedData {
    QFont font;       // point size as designed; the painter fits it to its device
    QColor color;     // text, line or shape outline colour
    QColor fill;      // shapes: inside colour (invalid: none)
    int flags = 0;    // text: Qt alignment flags and Qt::TextWordWrap
    double width = 1; // lines and outlines
    QRectF clip;      // not null: drawn only inside it (a band cut at the page bottom)
    std::shared_ptr<const QImage> image;
    QString object;   // name of the design object it came from
    // A memo's display format, for the number or date it shows (PreparedPage::value).
    QString valueFormat;
};

class DrawItem
{
public:
    enum class Kind : quint8 { Text, Fill, Line, Image, Ellipse, RoundRect, Frame };

    DrawItem();
    explicit DrawItem(Kind k) : DrawItem() { kind = k; }

    Kind kind = Kind::Text;
    int band = -1; // which band printed on its page it belongs to, from 0 (exports make rows of them)

    // The place is four numbers: a rectangle (text box, the text sitting 2 px inside it; fill,
    // image, shape), or for lines their two ends. rect() is null for lines, line() for the rest.
    QRectF rect() const { return kind == Kind::Line ? QRectF() : QRectF(m_place[0], m_place[1], m_place[2], m_place[3]); }
    QLineF line() const { return kind == Kind::Line ? QLineF(m_place[0], m_place[1], m_place[2], m_place[3]) : QLineF(); }
    void setRect(const QRectF &r);
    void setLine(const QLineF &l);

    const DrawStyle &style() const { return *m_style; }
    DrawStyle &editStyle() { return *m_style; } // detaches from the items sharing it
    bool sharesStyleWith(const DrawItem &other) const { return m_style == other.m_style; }

    const QFont &font() const { return m_style->font; }
    const QColor &color() const { return m_style->color; }
    const QColor &fill() const { return m_style->fill; }
    int flags() const { return m_style->flags; }
    double width() const { return m_style->width; }
    const QRectF &clip() const { return m_style->clip; }
    const std::shared_ptr<const QImage> &image() const { return m_style->image; }
    const QString &object() const { return m_style->object; }
    const QString &valueFormat() const { return m_style->valueFormat; }

    // The text itself is on the page (PreparedPage::text); whether there is one is known here.
    bool hasText() const { return kind == Kind::Text && m_textSize > 0; }

private:
    friend class PreparedPage;
    double m_place[4] = {0, 0, 0, 0};
    QSharedDataPointer<DrawStyle> m_style;
    qsizetype m_textAt = 0; // in the page's texts
    quint32 m_textSize = 0;
    qint32 m_value = -1; // index in the page's values, -1: none
};

class PreparedPage
{
public:
    QSizeF size; // paper, in pixels
    bool landscape = false;

    const QList<DrawItem> &items() const { return m_items; }
    // Adds the item with its text and the number or date it shows (a spreadsheet gets the value
    // and not its text); what the item says of a text of another page is not kept.
    void append(DrawItem item, QStringView text = {}, const QVariant &value = {});
    void setText(qsizetype item, QStringView text);
    QStringView textView(const DrawItem &item) const;
    QString text(const DrawItem &item) const { return textView(item).toString(); }
    QVariant value(const DrawItem &item) const;
    // Room for as many items, texts and values as the other page holds; squeeze() gives back
    // what was taken in advance and not used.
    void reserveLike(const PreparedPage &other);
    void squeeze();

    // The items with text of each band printed, by band, in drawing order (the exports' rows).
    QMap<int, QList<const DrawItem *>> textsByBand() const;

private:
    QList<DrawItem> m_items;
    QString m_texts;
    QList<QVariant> m_values;
};

struct PreparedReport {
    QList<PreparedPage> pages;
    // Texts of the named object on a page, in drawing order (tests, search).
    QStringList texts(int page, const QString &object) const;
    const DrawItem *findText(int page, const QString &text) const;
};

// The gap between a memo's frame and its text, as the designer shows it.
constexpr double kTextGap = 2;

} // namespace reports

Q_DECLARE_TYPEINFO(reports::DrawItem, Q_RELOCATABLE_TYPE);
