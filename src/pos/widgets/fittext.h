#pragma once
// A name laid out on a touch cell: whole words on as many lines as the cell holds; when a word or
// the lines do not fit, the font shrinks. A word is never broken, so "MERCİMEK ÇORBASI" reads
// "MERCİMEK" over "ÇORBASI" and never "MERCİMEK ÇOR" over "BASI".
#include <QFont>
#include <QSize>
#include <QStringList>

namespace pos {

struct FittedText {
    QFont font;
    QStringList lines;
    bool fits = false; // false: even the smallest font leaves a word wider than the box or too many lines
};

// Tries the font's point size first, then one point less down to minPointSize.
FittedText fitText(const QString &text, const QFont &font, const QSize &box, int minPointSize = 6);

} // namespace pos
