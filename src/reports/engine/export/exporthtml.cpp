/*
 * Writes prepared pages as one self-contained HTML document. Each page is a relative box holding a
 * single absolutely placed SVG for its shapes. Text divs and images follow the SVG, so they paint
 * over every shape whatever the item order. Texts are flex boxes, so Qt alignment flags map onto
 * justify-content and align-items. Pictures are embedded as PNG data URIs.
 */
#include "reports/engine/export/exporthtml.h"

#include "reports/engine/export/exportimages.h"

namespace reports {

namespace {

QString px(double v)
{
    // Seven significant digits keep coordinates short; 12.345678 becomes "12.34568px".
    return QString::number(v, 'g', 7) + QStringLiteral("px");
}

QString colour(const QColor &c)
{
    // An invalid colour becomes "none", which in SVG leaves the fill or stroke undrawn.
    return c.isValid() ? c.name() : QStringLiteral("none");
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

QString fontCss(const QFont &f)
{
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(f.family().toHtmlEscaped(),
                                                                          QString::number(f.pointSizeF()));
    if (f.bold())
        css += QStringLiteral("font-weight:bold;");
    if (f.italic())
        css += QStringLiteral("font-style:italic;");
    if (f.underline())
        css += QStringLiteral("text-decoration:underline;");
    return css;
}

QString textDiv(const PreparedPage &page, const DrawItem &it)
{
    QString css = box(it.rect()) + fontCss(it.font()) + QStringLiteral("color:") + colour(it.color()) + QLatin1Char(';');
    css += (it.flags() & Qt::TextWordWrap) ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    if (it.flags() & Qt::AlignRight)
        css += QStringLiteral("justify-content:flex-end;text-align:right;");
    else if (it.flags() & Qt::AlignHCenter)
        css += QStringLiteral("justify-content:center;text-align:center;");
    if (it.flags() & Qt::AlignVCenter)
        css += QStringLiteral("align-items:center;");
    else if (it.flags() & Qt::AlignBottom)
        css += QStringLiteral("align-items:flex-end;");
    // The clip limits the height from the text's top down to the clip's bottom. A text at top 100
    // with a clip bottom of 130 gets max-height 30px; a clip above the text gives 0.
    if (!it.clip().isNull())
        css += QStringLiteral("max-height:%1;").arg(px(qMax(0.0, it.clip().bottom() - it.rect().top())));
    return QStringLiteral("<div class=\"t\" style=\"%1\"><span>%2</span></div>\n")
        .arg(css, page.text(it).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

QString imageTag(const DrawItem &it)
{
    return QStringLiteral("<img style=\"position:absolute;%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(box(it.rect()), QString::fromLatin1(imageBytes(*it.image(), "PNG").toBase64()));
}

QString svgShape(const DrawItem &it)
{
    const QString stroke = QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(colour(it.color()), QString::number(it.width()));
    const QString fill = QStringLiteral("fill=\"%1\"").arg(colour(it.fill()));
    const QRectF r = it.rect();
    switch (it.kind) {
    case DrawItem::Kind::Fill:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
            .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).arg(colour(it.fill()));
    case DrawItem::Kind::Line:
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
            .arg(it.line().x1()).arg(it.line().y1()).arg(it.line().x2()).arg(it.line().y2()).arg(stroke);
    case DrawItem::Kind::Frame:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5 %6/>\n")
            .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).arg(stroke, fill);
    case DrawItem::Kind::RoundRect:
        // The corner radius is a quarter of the shorter side; a 40 by 20 box gets rx 5.
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6 %7/>\n")
            .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).arg(qMin(r.width(), r.height()) / 4).arg(stroke, fill);
    case DrawItem::Kind::Ellipse:
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5 %6/>\n")
            .arg(r.center().x()).arg(r.center().y()).arg(r.width() / 2).arg(r.height() / 2).arg(stroke, fill);
    // Kinds not listed here give an empty string and draw nothing.
    default:
        return QString();
    }
}

} // namespace

QByteArray exportHtml(const PreparedReport &report, const QString &title)
{
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body{background:#808080;margin:0;padding:8px}\n"
        ".p{position:relative;overflow:hidden;background:#fff;margin:0 auto 8px auto}\n"
        ".p svg{position:absolute;left:0;top:0}\n"
        ".t{position:absolute;display:flex;overflow:hidden;box-sizing:border-box;padding:0 2px}\n"
        "</style>\n</head>\n<body>\n").arg(title.toHtmlEscaped());
    for (const PreparedPage &page : report.pages) {
        out += QStringLiteral("<div class=\"p\" style=\"width:%1;height:%2\">\n").arg(px(page.size.width()), px(page.size.height()));
        QString svg;
        QString html;
        for (const DrawItem &it : page.items()) {
            if (it.kind == DrawItem::Kind::Text)
                html += textDiv(page, it);
            else if (it.kind == DrawItem::Kind::Image && it.image())
                html += imageTag(it);
            else
                svg += svgShape(it);
        }
        // The svg element is written only when the page has at least one shape.
        if (!svg.isEmpty())
            out += QStringLiteral("<svg width=\"%1\" height=\"%2\">\n").arg(page.size.width()).arg(page.size.height()) + svg
                + QStringLiteral("</svg>\n");
        out += html + QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

} // namespace reports
