/*
 * Draws the designer tool window's glyphs at run time with QPainter rather than loading images.
 * Each picture is a Draw callback on a 32 by 32 grid, and drawn() scales it onto a transparent
 * pixmap of the requested size with a dark 1.5-wide pen. paletteGlyph gives the arrow for an empty
 * class name, then a hand-drawn picture looked up by the upper-cased class name, or else a framed
 * abbreviation. commandGlyph matches its hint exactly: a drawn picture first, then a text mark,
 * else the hint's first character. The lookup tables are function-local statics built on first
 * use.
 */
#include "formtools/designer/toolglyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace formtools {

namespace {

using Draw = std::function<void(QPainter &)>;

// Every glyph is drawn on a 32 by 32 grid and scaled.
QPixmap drawn(int size, const Draw &draw)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 32-unit grid onto the pixmap: size 16 gives 0.5, so a rect at (3, 9, 26,
    // 13) lands at (1.5, 4.5, 13, 6.5), and the pen width shrinks with it.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    draw(p);
    return pm;
}

void box(QPainter &p, const QRectF &r, const QColor &fill = Qt::white)
{
    // The brush stays set after the call, so later shapes in the same callback fill with it unless
    // they set their own brush.
    p.setBrush(fill);
    p.drawRect(r);
}

void letters(QPainter &p, const QRectF &r, const QString &text, int pixelSize = 11)
{
    // The bold font at this pixel size stays on the painter for the rest of the callback.
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

void dbMark(QPainter &p)
{
    // A small drum: bound to data.
    p.setBrush(QColor(255, 215, 90));
    // The mark keeps to the lower right corner, 21 to 31 on both axes, so pictures of data-bound
    // classes leave that corner clear; the overlapping ellipses and rect form the top rim, body
    // and bottom.
    p.drawEllipse(QRectF(21, 21, 9, 4));
    p.drawRect(QRectF(21, 23, 9, 6));
    p.drawEllipse(QRectF(21, 27, 9, 4));
}

void editBox(QPainter &p, const QString &text)
{
    box(p, QRectF(3, 9, 26, 13));
    // The text area is only 20 wide, not the box's 26, leaving the right-hand part free for the
    // combo's drop button drawn from x 20.
    letters(p, QRectF(3, 9, 20, 13), text, 9);
}

void arrow(QPainter &p)
{
    QPainterPath path;
    path.moveTo(10, 5);
    path.lineTo(10, 26);
    path.lineTo(15, 21);
    path.lineTo(19, 29);
    path.lineTo(22, 27);
    path.lineTo(18, 20);
    path.lineTo(25, 20);
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
}

const QHash<QString, Draw> &classPictures()
{
    // Keys are upper case because paletteGlyph upper-cases the class name, so any spelling case
    // finds its picture.
    static const QHash<QString, Draw> pictures = {
        {QStringLiteral("TCXLABEL"), [](QPainter &p) { letters(p, QRectF(2, 4, 28, 24), QStringLiteral("A"), 22); }},
        {QStringLiteral("TCXDBLABEL"), [](QPainter &p) { letters(p, QRectF(0, 2, 24, 24), QStringLiteral("A"), 20); dbMark(p); }},
        {QStringLiteral("TCXDBTEXTEDIT"), [](QPainter &p) { editBox(p, QStringLiteral("ab")); dbMark(p); }},
        {QStringLiteral("TCXDBMEMO"),
         [](QPainter &p) {
             box(p, QRectF(3, 3, 24, 24));
             for (int y = 9; y <= 21; y += 4)
                 p.drawLine(QPointF(7, y), QPointF(22, y));
             dbMark(p);
         }},
        {QStringLiteral("TCXDBCHECKBOX"),
         [](QPainter &p) {
             box(p, QRectF(5, 7, 16, 16));
             p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(12, 19), QPointF(19, 9)}));
             dbMark(p);
         }},
        {QStringLiteral("TCXDBRADIOGROUP"),
         [](QPainter &p) {
             box(p, QRectF(2, 3, 26, 24), QColor(235, 235, 235));
             p.setBrush(Qt::white);
             p.drawEllipse(QRectF(6, 8, 7, 7));
             p.drawEllipse(QRectF(6, 17, 7, 7));
             p.setBrush(Qt::black);
             p.drawEllipse(QRectF(8, 10, 3, 3));
             dbMark(p);
         }},
        {QStringLiteral("TCXDBMASKEDIT"), [](QPainter &p) { editBox(p, QStringLiteral("##")); dbMark(p); }},
        {QStringLiteral("TCXDBCOMBOBOX"),
         [](QPainter &p) {
             editBox(p, QString());
             box(p, QRectF(20, 9, 9, 13), QColor(220, 220, 220));
             p.setBrush(Qt::black);
             p.drawPolygon(QPolygonF({QPointF(22, 14), QPointF(27, 14), QPointF(24.5, 18)}));
             dbMark(p);
         }},
        {QStringLiteral("TCXDBCURRENCYEDIT"), [](QPainter &p) { editBox(p, QStringLiteral("0,00")); dbMark(p); }},
        {QStringLiteral("TCXDBLOOKUPCOMBOBOX"),
         [](QPainter &p) {
             editBox(p, QString());
             // Clears the grey fill that editBox's box call left on the painter, so the lens stays
             // hollow.
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(7, 11, 7, 7));
             p.drawLine(QPointF(13, 17), QPointF(17, 21));
             dbMark(p);
         }},
    };
    return pictures;
}

// Pages other than "Standard": a framed abbreviation of the class.
void abbreviation(QPainter &p, const QString &className)
{
    static const QHash<QString, QString> shortNames = {
        {QStringLiteral("TBITBTN"), QStringLiteral("OK")},  {QStringLiteral("TSPEEDBUTTON"), QStringLiteral("Sb")},
        {QStringLiteral("TMASKEDIT"), QStringLiteral("##")}, {QStringLiteral("TIMAGE"), QStringLiteral("Img")},
        {QStringLiteral("TSHAPE"), QStringLiteral("\u25EF")},   {QStringLiteral("TBEVEL"), QStringLiteral("\u25AD")},
        {QStringLiteral("TSTATICTEXT"), QStringLiteral("St")}, {QStringLiteral("TDBEDIT"), QStringLiteral("ab")},
        {QStringLiteral("TDBMEMO"), QStringLiteral("\u2261")},
    };
    box(p, QRectF(3, 5, 26, 22), QColor(240, 240, 240));
    // A class missing from the table shows two letters after the first: "TPanel" gives "Pa"; a
    // one-character name gives no text.
    letters(p, QRectF(3, 5, 26, 22), shortNames.value(className.toUpper(), className.mid(1, 2)), 11);
}

} // namespace

QPixmap paletteGlyph(const QString &className, int size)
{
    if (className.isEmpty())
        return drawn(size, arrow);
    const Draw picture = classPictures().value(className.toUpper());
    // QHash::value returns an empty std::function for an unknown class, which tests false and
    // selects the abbreviation; the lambda holds its own copy of the name.
    return drawn(size, picture ? picture : Draw([className](QPainter &p) { abbreviation(p, className); }));
}

QIcon commandGlyph(const QString &hint)
{
    // Drawn where the font has no fitting sign.
    static const QHash<QString, Draw> pictures = {
        {QStringLiteral("Save to file"),
         [](QPainter &p) {
             box(p, QRectF(5, 5, 22, 22), QColor(70, 110, 180));
             box(p, QRectF(10, 5, 12, 8));
             box(p, QRectF(9, 17, 14, 10));
         }},
        {QStringLiteral("Copy (Ctrl+Ins)"),
         [](QPainter &p) {
             box(p, QRectF(5, 5, 14, 17));
             box(p, QRectF(12, 10, 14, 17));
         }},
        {QStringLiteral("Paste (Shift+Ins)"),
         [](QPainter &p) {
             box(p, QRectF(6, 6, 20, 22), QColor(200, 160, 100));
             box(p, QRectF(12, 3, 8, 5), QColor(180, 180, 180));
             box(p, QRectF(10, 11, 12, 14));
         }},
        {QStringLiteral("Lock/unlock"),
         [](QPainter &p) {
             p.setBrush(Qt::NoBrush);
             // Arc angles count sixteenths of a degree, so 180 * 16 draws the upper half of the
             // ellipse as the shackle; the two lines carry its ends down to the body.
             p.drawArc(QRectF(10, 4, 12, 14), 0, 180 * 16);
             p.drawLine(QPointF(10, 11), QPointF(10, 15));
             p.drawLine(QPointF(22, 11), QPointF(22, 15));
             box(p, QRectF(7, 15, 18, 13), QColor(230, 190, 60));
         }},
    };
    static const QHash<QString, QString> marks = {
        {QStringLiteral("Load from file"), QStringLiteral("{ }")},
        {QStringLiteral("Cut (Shift+Del)"), QStringLiteral("\u2702")},
        {QStringLiteral("Delete (Del)"), QStringLiteral("\u2715")},
        {QStringLiteral("Select All"), QStringLiteral("\u25A3")},
        {QStringLiteral("Align"), QStringLiteral("\u229E")},
        {QStringLiteral("Show alignment palette"), QStringLiteral("\u25A4")},
        {QStringLiteral("Size"), QStringLiteral("\u21F2")},
        {QStringLiteral("Tab order"), QStringLiteral("\u21E5")},
        {QStringLiteral("Shows Field List"), QStringLiteral("\u2630")},
        {QStringLiteral("Properties"), QStringLiteral("\u2699")},
        {QStringLiteral("Align to grid"), QStringLiteral("#")},
        {QStringLiteral("Object Inspector"), QStringLiteral("\u2139")},
    };
    // Matching is exact and case-sensitive, unlike paletteGlyph, so a hint worded any other way
    // falls through to the marks.
    if (const Draw picture = pictures.value(hint))
        return QIcon(drawn(32, picture));
    // With no mark, the first character stands in: "Undo" gives "U", and an empty hint draws
    // nothing.
    const QString mark = marks.value(hint, hint.left(1));
    return QIcon(drawn(32, [mark](QPainter &p) { letters(p, QRectF(0, 0, 32, 32), mark, 18); }));
}

} // namespace formtools
