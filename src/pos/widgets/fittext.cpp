/*
 * Lays a text out in whole words on lines inside a box, stepping the point size down until
 * everything fits. fitText runs the size loop, and wrapWords wraps greedily at one font and flags
 * any single word wider than the box.
 */
#include "pos/widgets/fittext.h"

#include <QFontMetrics>

#include <algorithm>

namespace pos {

namespace {

// Greedy word wrap: each line takes words while they fit the width.
QStringList wrapWords(const QStringList &words, const QFontMetrics &fm, int width, bool *wordTooWide)
{
    QStringList lines;
    QString line;
    for (const QString &w : words) {
        if (fm.horizontalAdvance(w) > width)
            *wordTooWide = true;
        const QString longer = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
        // A line breaks only once it already holds a word, so an over-wide word still gets a line
        // of its own and is flagged.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = w;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

FittedText fitText(const QString &text, const QFont &font, const QSize &box, int minPointSize)
{
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The loop runs at least once, even when the font's size is below the minimum or is -1 for a
    // pixel-sized font.
    const int largest = std::max(font.pointSize(), minPointSize);
    FittedText out;
    for (int size = largest; size >= minPointSize; --size) {
        QFont f = font;
        f.setPointSize(size);
        const QFontMetrics fm(f);
        bool wordTooWide = false;
        // Each pass overwrites out, so when nothing fits the result is the smallest size's layout
        // with fits false.
        out.font = f;
        out.lines = wrapWords(words, fm, box.width(), &wordTooWide);
        out.fits = !wordTooWide && out.lines.size() * fm.lineSpacing() <= box.height();
        if (out.fits)
            break;
    }
    return out;
}

} // namespace pos
