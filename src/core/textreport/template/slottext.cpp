/*
 * Narrows text to the CP1254 code page so that template text counts one character per byte. A
 * table built once, on first use, holds the character of each high byte and the set of characters
 * the code page can hold; cp1254Char and cp1254Text read it. placeInSlot narrows through
 * cp1254Text before cutting, so slot widths count narrowed characters, and formatSlotNumber caps
 * the decimals before calling the shared number formatter.
 */
#include "core/textreport/template/slottext.h"

#include "platform/text/codepage.h"
#include "platform/text/formats.h"

#include <QHash>

#include <array>
#include <cmath>

namespace core {

namespace {

struct Cp1254Table {
    std::array<QChar, 128> high;
    QHash<char16_t, bool> known;
    Cp1254Table()
    {
        for (int b = 0; b < 128; ++b) {
            const QString s = nvx::fromCp1254(QByteArray(1, char(b + 128)));
            QChar c(char16_t(b + 128));
            // A byte the converter does not give as one usable character (a replacement character,
            // a '?' or several characters) keeps its own code point, so each of the 128 bytes
            // still has a distinct character.
            if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter && s.at(0) != u'?')
                c = s.at(0);
            high[b] = c;
            // Fallback characters enter the known set as well, so text already holding them passes
            // through unchanged.
            known.insert(c.unicode(), true);
        }
    }
};

const Cp1254Table &table()
{
    static const Cp1254Table t;
    return t;
}

} // namespace

QChar cp1254Char(unsigned char byte)
{
    return byte < 128 ? QChar(char16_t(byte)) : table().high[byte - 128];
}

QString cp1254Text(const QString &s)
{
    bool plain = true;
    for (QChar c : s)
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    // Pure ASCII comes back as it is, without building a copy or touching the table.
    if (plain)
        return s;
    const auto &known = table().known;
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() < 0x80 || known.contains(c.unicode())) {
            out += c;
        } else {
            out += u'?';
            // A surrogate pair is one character of the text, so it becomes a single '?' and its
            // low half is skipped.
            if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return out;
}

QString placeInSlot(const QString &value, int width, Align align)
{
    if (width <= 0)
        return QString();
    // Narrowed before cutting, so the width counts bytes of the code page.
    QString v = cp1254Text(value).left(width);
    v.replace(u'[', u' ').replace(u']', u' ');
    const int room = width - int(v.size());
    if (align == Align::Right)
        v.prepend(QString(room, u' '));
    else if (align == Align::Centre)
        v.prepend(QString((room + 1) / 2, u' '));
    // Pads on the right; for left alignment all of the room ends up after the value.
    return v.leftJustified(width, u' ');
}

QString formatSlotNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // Beyond 18 significant digits a double has nothing left to show.
    if (value != 0) {
        // Digits before the point: 1234.5 gives floor(3.09) + 1 = 4, and with 16 decimals 4 + 16 =
        // 20 > 18, so decimals drop to 14; values below 1 give zero or negative counts and keep
        // more decimals.
        const int intDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
        if (intDigits + decimals > 18)
            decimals = qMax(0, 18 - intDigits);
    }
    return nvx::formatNumber(value, decimals, true);
}

} // namespace core
