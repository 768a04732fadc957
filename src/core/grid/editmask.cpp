/*
 * Turns a stored edit mask into the input mask of a Qt line edit in two passes. The first pass
 * cuts the mask off at the first unescaped ";" and takes the blank character from what follows.
 * The second pass maps each mask character to its Qt meaning. For example, "!99/99/0000;1;_" gives
 * the mask "!99/99/0000", the rest "1;_" and the blank "_", and the result is "00.00.9999;_".
 */
#include "core/grid/editmask.h"

#include <QStringList>

namespace core::grid {

QString QtInputMask(const QString &editMask)
{
    if (editMask.isEmpty())
        return QString();
    // The mask ends at the first ";" that is not escaped; the blank character is the third part.
    QString mask;
    QString rest;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        // An escaped character is copied together with its backslash, so an escaped ";" does not
        // end the mask.
        if (c == QLatin1Char('\\') && i + 1 < editMask.size()) {
            mask += c;
            mask += editMask.at(++i);
            continue;
        }
        if (c == QLatin1Char(';')) {
            rest = editMask.mid(i + 1);
            break;
        }
        mask += c;
    }
    const QStringList parts = rest.split(QLatin1Char(';'));
    // The blank is the first character of the second field after the mask. A rest of "1;*" gives
    // "*", while an empty rest splits into one part and gives "_".
    const QString blank = parts.size() >= 2 && !parts.at(1).isEmpty() ? parts.at(1).left(1) : QStringLiteral("_");

    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        // An escaped literal passes through with its backslash, which Qt also reads as a literal.
        case '\\':
            out += c;
            if (i + 1 < mask.size())
                out += mask.at(++i);
            break;
        case '!':
            break;
        case '0':
            out += QLatin1Char('9');
            break;
        case '9':
            out += QLatin1Char('0');
            break;
        case 'C':
            out += QLatin1Char('X');
            break;
        case 'c':
            out += QLatin1Char('x');
            break;
        case '/':
            out += QLatin1Char('.');
            break;
        default:
            out += c;
        }
    }
    // Qt's own form: the mask, then ";" and the blank character.
    return out + QLatin1Char(';') + blank;
}

} // namespace core::grid
