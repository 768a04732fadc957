/*
 * Splits SQL text into tokens by scanning left to right, choosing each token's kind from its first
 * one or two characters. The end comes from a helper (quotedEnd, numberEnd, dateLiteral) or a
 * local scan. Blanks and both comment forms become Space tokens, so later passes can skip them yet
 * still write them back. The push lambda cuts the text from the current index to the chosen end
 * and moves the index there, so tokens never overlap or leave gaps.
 */
#include "core/sql/sqltokens.h"

#include "core/sql/filedates.h"

namespace core::sqltok {

namespace {

bool isWordStart(QChar c)
{
    // '@' and '$' may start a word, so @id or $x reads as one Word token.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('$');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('@');
}

// Index one past the closing quote; a doubled quote is part of the text. An unclosed quote runs
// to the end.
qsizetype quotedEnd(const QString &s, qsizetype from, QChar close)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == close) {
            // Doubling escapes only quotes that close with the same character; inside [..] the
            // first ']' always closes, so [a]]b] yields the token [a].
            if (i + 1 < s.size() && s[i + 1] == close && close != QLatin1Char(']')) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

qsizetype numberEnd(const QString &s, qsizetype i)
{
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        // An e not followed by digits (2e, 2e+) is left outside, so 2e gives Number 2 then Word e;
        // 1.5e+3x ends just before x.
        if (j < s.size() && s[j].isDigit()) {
            i = j;
            while (i < s.size() && s[i].isDigit())
                ++i;
        }
    }
    return i;
}

// A Jet date literal: #12/31/2026#, #2026-12-31 10:30#, #10:30#; month first as Jet reads them.
bool dateLiteral(const QString &s, qsizetype from, qsizetype *end, QString *serial)
{
    const qsizetype close = s.indexOf(QLatin1Char('#'), from + 1);
    // The closing '#' must come within 40 characters. Otherwise, or when the inside does not parse
    // as a date, the caller emits the '#' as a single Punct and scans on after it.
    if (close < 0 || close - from > 40)
        return false;
    const auto dt = filedates::parse(s.mid(from + 1, close - from - 1), filedates::DayOrder::MonthFirst);
    if (!dt)
        return false;
    *end = close + 1;
    *serial = filedates::serialText(filedates::toSerial(dt->date, dt->msOfDay));
    return true;
}

const char *const kTwoCharOps[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};

} // namespace

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    auto push = [&](Kind k, qsizetype end) {
        out.push_back({k, s.mid(i, end - i)});
        i = end;
    };
    while (i < s.size()) {
        const QChar c = s[i];
        // A null QChar past the end, so the two-character checks below fail on the last character.
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            push(Kind::Space, j);
        } else if (c == QLatin1Char('-') && n == QLatin1Char('-')) {
            // A line comment stops before its newline, which the next pass of the loop takes into
            // its own Space token.
            const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
            push(Kind::Space, nl < 0 ? s.size() : nl);
        } else if (c == QLatin1Char('/') && n == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            push(Kind::Space, e < 0 ? s.size() : e + 2);
        } else if (c == QLatin1Char('\'')) {
            push(Kind::String, quotedEnd(s, i, c));
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            push(Kind::Quoted, quotedEnd(s, i, c));
        } else if (c == QLatin1Char('[')) {
            push(Kind::Quoted, quotedEnd(s, i, QLatin1Char(']')));
        } else if (c.isDigit() || (c == QLatin1Char('.') && n.isDigit())) {
            push(Kind::Number, numberEnd(s, i));
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < s.size() && isWordPart(s[j]))
                ++j;
            push(Kind::Word, j);
        } else if (qsizetype e = 0; c == QLatin1Char('#')) {
            QString serial;
            if (dateLiteral(s, i, &e, &serial)) {
                // Pushed directly because the token text is the serial, not the source slice that
                // push would cut.
                out.push_back({Kind::DateLit, serial});
                i = e;
            } else {
                push(Kind::Punct, i + 1);
            }
        } else {
            // '<>' becomes one Punct; '<' followed by anything outside the table stays a
            // one-character Punct.
            qsizetype len = 1;
            for (const char *op : kTwoCharOps)
                if (s.mid(i, 2) == QLatin1String(op))
                    len = 2;
            push(Kind::Punct, i + len);
        }
    }
    return out;
}

bool isWord(const Token &t, const char *upperWord)
{
    // Only Word tokens match, so a Quoted [select] never equals SELECT, while select does.
    return t.kind == Kind::Word && t.text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

} // namespace core::sqltok
