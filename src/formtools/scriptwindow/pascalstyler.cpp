/*
 * Colours one line at a time. highlightBlock walks the text left to right and, at each position,
 * takes the first rule that matches: a // comment, a { } or (* *) comment, a string, a number or a
 * name. It then jumps past that token using closeComment, stringEnd or numberEnd. A name is
 * coloured only when script::isKeyword accepts its upper-case form. A comment still open at the
 * end of a line is stored as the block state, and the next line picks it up through
 * previousBlockState.
 */
#include "formtools/scriptwindow/pascalstyler.h"

#include "core/script/lexer.h"

namespace formtools {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isHexDigit(QChar c)
{
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

// The end of a number starting at i: digits, a fraction, an exponent, or $ and hex digits.
int numberEnd(const QString &text, int i)
{
    // The caller passes only a digit, or a $ followed by a hex digit.
    const int n = int(text.size());
    if (text.at(i) == QLatin1Char('$')) {
        ++i;
        while (i < n && isHexDigit(text.at(i)))
            ++i;
        return i;
    }
    while (i < n && text.at(i).isDigit())
        ++i;
    // A fraction needs a digit after the dot, so in "1..5" the number ends after "1".
    if (i + 1 < n && text.at(i) == QLatin1Char('.') && text.at(i + 1).isDigit()) {
        ++i;
        while (i < n && text.at(i).isDigit())
            ++i;
    }
    // The exponent is taken only when a digit follows the e and its optional sign: "2e" ends after
    // "2", while "1.5e-3" is taken whole.
    if (i < n && text.at(i).toLower() == QLatin1Char('e')) {
        int j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (j < n && text.at(j).isDigit()) {
            while (j < n && text.at(j).isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

// The end of a string literal: 'it''s' and #13 pieces joined; an open quote ends the line.
int stringEnd(const QString &text, int i)
{
    const int n = int(text.size());
    while (i < n) {
        // Consecutive pieces join into one literal, so 'a'#13'b' is coloured as a whole.
        if (text.at(i) == QLatin1Char('#')) {
            ++i;
            if (i < n && text.at(i) == QLatin1Char('$'))
                ++i;
            while (i < n && text.at(i).isLetterOrNumber())
                ++i;
        } else if (text.at(i) == QLatin1Char('\'')) {
            ++i;
            // Doubled quotes continue the literal: in 'it''s' the quote after "it" is followed by
            // another, so scanning goes on to the last quote.
            for (;;) {
                while (i < n && text.at(i) != QLatin1Char('\''))
                    ++i;
                // With no closing quote the string runs to the end of the line; unlike a comment,
                // it does not carry into the next line.
                if (i >= n)
                    return n;
                ++i;
                if (i < n && text.at(i) == QLatin1Char('\''))
                    ++i;
                else
                    break;
            }
        } else {
            break;
        }
    }
    return i;
}

} // namespace

PascalStyler::PascalStyler(QTextDocument *document) : QSyntaxHighlighter(document)
{
    setObjectName(QStringLiteral("PascalMemoStyler"));
    keywordFormat.setFontWeight(QFont::Bold);
    keywordFormat.setForeground(QColor(0, 0, 128));
    stringFormat.setForeground(QColor(0, 0, 255));
    commentFormat.setForeground(QColor(0, 128, 0));
    commentFormat.setFontItalic(true);
    numberFormat.setForeground(QColor(128, 0, 128));
}

// Colours a comment starting at `start` whose closing is looked for from `from`; returns where
// the code goes on (-1: the line ends inside the comment, which stays open).
int PascalStyler::closeComment(const QString &text, int start, int from, State state)
{
    const QString close = state == BraceComment ? QStringLiteral("}") : QStringLiteral("*)");
    // Searching starts past the opener, so in "(*)" the ")" cannot close its own comment.
    const int end = int(text.indexOf(close, from));
    if (end < 0) {
        setFormat(start, int(text.size()) - start, commentFormat);
        // Only the open case sets a state, because highlightBlock has already reset the line to
        // Code.
        setCurrentBlockState(state);
        return -1;
    }
    const int after = end + int(close.size());
    setFormat(start, after - start, commentFormat);
    return after;
}

void PascalStyler::highlightBlock(const QString &text)
{
    // Reset first, so a line that now closes its comment stops passing the open state on;
    // QSyntaxHighlighter re-colours the next line when this state changes.
    setCurrentBlockState(Code);
    int i = 0;
    const int n = int(text.size());
    const int open = previousBlockState();
    if (open == BraceComment || open == ParenComment) {
        // A comment left open by the previous line is finished before anything else; if it stays
        // open, the whole line is comment.
        i = closeComment(text, 0, 0, State(open));
        if (i < 0)
            return;
    }
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            // A // comment takes the rest of the line and leaves the state at Code.
            setFormat(i, n - i, commentFormat);
            return;
        }
        if (c == QLatin1Char('{') || (c == QLatin1Char('(') && next == QLatin1Char('*'))) {
            const State state = c == QLatin1Char('{') ? BraceComment : ParenComment;
            i = closeComment(text, i, i + (state == BraceComment ? 1 : 2), state);
            if (i < 0)
                return;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            const int end = stringEnd(text, i);
            setFormat(i, end - i, stringFormat);
            i = end;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('$') && isHexDigit(next))) {
            const int end = numberEnd(text, i);
            setFormat(i, end - i, numberFormat);
            i = end;
            continue;
        }
        // Digits after the first letter belong to the name, so "x1" is not coloured as a number.
        if (isNameStart(c)) {
            int end = i + 1;
            while (end < n && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
                ++end;
            if (script::isKeyword(text.mid(i, end - i).toUpper()))
                setFormat(i, end - i, keywordFormat);
            i = end;
            continue;
        }
        ++i;
    }
}

} // namespace formtools
