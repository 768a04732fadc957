#pragma once
// A prepared report: pages of drawing primitives at their positions in pixels of 1/96 inch.
// The layout makes them once; the preview, the printer and the PDF writer only paint them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>

namespace reports {

struct DrawItem {
    enum class Kind { Text, Fill, Line, Image, Ellipse, RoundRect, Frame };
    Kind kind = Kind::Text;
    QRectF rect;    // text box (the text sits 2 px inside it), fill, image, shape
    QLineF line;    // lines
    QString text;
    QFont font;     // point size as designed; the painter fits it to its device
    QColor color;   // text, line or shape outline colour
    QColor fill;    // shapes: inside colour (invalid: none)
    int flags = 0;  // text: Qt alignment flags and Qt::TextWordWrap
    double width = 1; // lines and outlines
    QRectF clip;    // not null: drawn only inside it (a band cut at the page bottom)
    std::shared_ptr<const QImage> image;
    QString object; // name of the design object it came from
    int band = -1;  // which band printed on its page it belongs to, from 0 (exports make rows of them)
    // A memo that shows one number or date: that value and the memo's display format, so a
    // spreadsheet gets the number and not its text.
    QVariant value;
    QString valueFormat;

    bool hasText() const { return kind == Kind::Text && !text.isEmpty(); }
};

struct PreparedPage {
    QSizeF size; // paper, in pixels
    bool landscape = false;
    QList<DrawItem> items;
    // The items with text of each band printed, by band, in drawing order (the exports' rows).
    QMap<int, QList<const DrawItem *>> textsByBand() const;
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
