/*
 * Turns a stored edit mask into a Qt input mask, and turns the text a masked editor shows back
 * into the text to store. ParseEditMask splits off the save flag and the blank, maps each mask
 * letter and literal, and records for each shown position whether it is a literal. StoredMaskText
 * walks the shown text against those flags.
 */
#include "core/dbcontrols/editmask.h"

namespace core::dbcontrols {

namespace {

// The class library's mask letters in Qt's letters.
QChar qtLetter(QChar c)
{
    // A null result means no mask letter, and the caller then keeps the character as a literal.
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    case '#': return QLatin1Char('#');
    default: return QChar();
    }
}

// A literal character Qt would read as a mask letter is escaped.
QString qtLiteral(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    return special.contains(c) ? QStringLiteral("\\") + c : QString(c);
}

} // namespace

InputMask ParseEditMask(const QString &editMask)
{
    InputMask out;
    if (editMask.isEmpty())
        return out;
    // The last two ";" fields are the save flag and the blank; a mask may carry escaped ";".
    QString mask = editMask;
    QStringList tail;
    // Only the last two unescaped ";" are split off. A mask with just one yields only the save
    // flag, and an escaped ";" stops the split.
    for (int n = 0; n < 2; ++n) {
        const int at = mask.lastIndexOf(QLatin1Char(';'));
        if (at < 0 || (at > 0 && mask.at(at - 1) == QLatin1Char('\\')))
            break;
        tail.prepend(mask.mid(at + 1));
        mask.truncate(at);
    }
    if (!tail.isEmpty())
        out.saveLiterals = tail.first().trimmed() != QLatin1String("0");
    if (tail.size() > 1 && !tail.at(1).isEmpty())
        out.blank = tail.at(1).at(0);

    QString qt;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('!'))
            continue;
        // Case markers take no shown position, so literalAt gets no entry for them; the pair <>
        // becomes Qt's !, which turns case conversion off.
        if (c == QLatin1Char('<') && i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
            qt += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            qt += c;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            qt += qtLiteral(mask.at(++i));
            out.literalAt << true;
            continue;
        }
        const QChar letter = qtLetter(c);
        if (!letter.isNull()) {
            qt += letter;
            out.literalAt << false;
            continue;
        }
        // Example: "!99/99/0000;1;_" gives "00.00.9999;_", with literals at positions 2 and 5 and
        // literals saved.
        const QChar shown = c == QLatin1Char('/') ? QLatin1Char('.') : c == QLatin1Char('_') ? QLatin1Char(' ') : c;
        qt += qtLiteral(shown);
        out.literalAt << true;
    }
    out.qtMask = qt + QLatin1Char(';') + out.blank;
    return out;
}

QString StoredMaskText(const InputMask &mask, const QString &shown)
{
    if (mask.qtMask.isEmpty())
        return shown;
    QString typed;
    QString stored;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        const bool literal = i < mask.literalAt.size() && mask.literalAt.at(i);
        if (literal) {
            if (mask.saveLiterals)
                stored += c;
            continue;
        }
        if (c == mask.blank)
            continue;
        typed += c;
        stored += c;
    }
    // With that mask, the shown text "12.05.2024" is stored as it is, while "__.__.____" gives an
    // empty string.
    return typed.trimmed().isEmpty() ? QString() : stored;
}

} // namespace core::dbcontrols
