/*
 * Turns the prepared pages into laid-out text, simple text and RTF. Laid-out text places each text
 * on a character grid whose cell width, from meanCharWidth, is the mean of the average character
 * widths of every text's font measured on a 96-dpi image. pageLines then groups texts by their top
 * edge and writes their lines into shared strings. Simple text and RTF both start from pageRows,
 * one row per band, and textFileBytes turns lines into file bytes.
 */
#include "reports/engine/export/exporttext.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>

#include <algorithm>

namespace reports {

namespace {

constexpr QChar kFormFeed(12);

// Metrics of a report font as it is painted: points at 96 dots per inch.
const QPaintDevice *screenDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return &device;
}

double averageWidth(const QFont &font)
{
    // Widths are cached by font key for the life of the program, so each distinct font is measured
    // once however many text items use it.
    static QHash<QString, double> cache;
    const QString key = font.key();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const double w = QFontMetricsF(font, screenDevice()).averageCharWidth();
    cache.insert(key, w);
    return w;
}

// Lines of one page: texts grouped by their top edge, each group starting below the lines the
// group above it needed.
QStringList pageLines(const PreparedPage &page, double charWidth)
{
    QMap<qint64, QList<const DrawItem *>> byTop; // top in 1/100 px
    for (const DrawItem &it : page.items())
        if (it.hasText())
            byTop[qRound64((it.rect().top() + kTextGap) * 100)].append(&it);
    QStringList lines;
    for (const QList<const DrawItem *> &group : byTop) {
        // Each group starts at the current end of lines, so a three-line text above pushes the
        // next group down by three lines, whatever the pixel gap.
        const int first = int(lines.size());
        for (const DrawItem *it : group) {
            // Worked example: a left edge of 98 with a character width of 7 gives column round(100
            // / 7) = 14. A box width of 74 gives int(70 / 7 + 0.5) = 10 characters. A
            // right-aligned "123" then starts at 14 + 10 - 3 = 21, a centred one at 14 + 3 = 17.
            const int column = qMax(0, qRound((it->rect().left() + kTextGap) / charWidth));
            const int width = qMax(1, int((it->rect().width() - 2 * kTextGap) / charWidth + 0.5));
            const QStringList parts = page.text(*it).split(QLatin1Char('\n'));
            for (int k = 0; k < parts.size(); ++k) {
                QString part = parts.at(k);
                part.remove(QLatin1Char('\r'));
                // Cut to the box width before aligning, so the offset added for right or centre
                // alignment is never negative.
                part = part.left(width);
                int at = column;
                if (it->flags() & Qt::AlignRight)
                    at += width - int(part.size());
                else if (it->flags() & Qt::AlignHCenter)
                    at += (width - int(part.size())) / 2;
                while (lines.size() <= first + k)
                    lines.append(QString());
                QString &line = lines[first + k];
                // The line is padded with blanks up to the text's end and then written over, so a
                // later text of the same group overwrites an earlier one where they overlap.
                if (line.size() < at + part.size())
                    line = line.leftJustified(at + int(part.size()), QLatin1Char(' '));
                line.replace(at, part.size(), part);
            }
        }
    }
    // Removes the trailing blanks that padding for aligned or shorter texts leaves behind.
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    return lines;
}

// Rows of one page: a row per band, its texts from left to right.
QList<QStringList> pageRows(const PreparedPage &page)
{
    QList<QStringList> rows;
    for (QList<const DrawItem *> texts : page.textsByBand()) {
        std::stable_sort(texts.begin(), texts.end(), [](const DrawItem *a, const DrawItem *b) {
            // Left edge first, with the top as tie-break, so texts stacked in one column are
            // listed top to bottom.
            return a->rect().left() != b->rect().left() ? a->rect().left() < b->rect().left() : a->rect().top() < b->rect().top();
        });
        QStringList row;
        for (const DrawItem *it : texts)
            row << page.text(*it).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        rows.append(row);
    }
    return rows;
}

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // Signed 16-bit as RTF wants it, with "?" for readers that do not know \u.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

double meanCharWidth(const PreparedReport &report)
{
    double sum = 0;
    int count = 0;
    for (const PreparedPage &page : report.pages)
        for (const DrawItem &it : page.items())
            if (it.hasText()) {
                sum += averageWidth(it.font());
                ++count;
            }
    const double mean = count ? sum / count : 0;
    // With no texts, or a mean of 0.5 px or less, 7 px is used, so the divisions in pageLines
    // always have a divisor above 0.5.
    return mean > 0.5 ? mean : 7.0;
}

QStringList exportTextLines(const PreparedReport &report)
{
    const double charWidth = meanCharWidth(report);
    QStringList out;
    for (int p = 0; p < report.pages.size(); ++p) {
        QStringList lines = pageLines(report.pages.at(p), charWidth);
        if (p + 1 < report.pages.size()) {
            // An empty page still gets one empty line, so the form feed that separates it from the
            // next page is written.
            if (lines.isEmpty())
                lines.append(QString());
            lines.last() += kFormFeed;
        }
        out += lines;
    }
    return out;
}

QStringList exportSimpleTextLines(const PreparedReport &report)
{
    QStringList out;
    for (const PreparedPage &page : report.pages)
        for (const QStringList &row : pageRows(page))
            out << row.join(QLatin1Char(' '));
    return out;
}

QByteArray exportRtf(const PreparedReport &report)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\r\n";
    for (int p = 0; p < report.pages.size(); ++p) {
        // The page break goes before every page but the first, so none follows the last page.
        if (p > 0)
            out += "\\page\r\n";
        for (const QStringList &row : pageRows(report.pages.at(p)))
            out += rtfText(row.join(QLatin1Char('\t'))) + "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QByteArray textFileBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += line.toUtf8();
        // Every line, the last one included, ends with CRLF.
        out += "\r\n";
    }
    return out;
}

} // namespace reports
