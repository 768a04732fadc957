#pragma once
// Finding slots: a "[" and the first "]" after it. A "]" before any "[" is plain text, and a
// "[" without a closing "]" ends the search, so malformed lines cannot loop.
#include <QString>

namespace core {

struct SlotSpan {
    qsizetype start = -1; // index of "["
    qsizetype width = 0;  // brackets included
    bool valid() const { return start >= 0; }
};

inline SlotSpan findSlot(const QString &line, qsizetype from)
{
    const qsizetype open = line.indexOf(u'[', from);
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(u']', open + 1);
    if (close < 0)
        return {};
    return {open, close - open + 1};
}

// Blanks "*M" and "/M" and reports which was there.
inline void takeScaleMarkers(QString &s, bool *mul, bool *div)
{
    *mul = s.contains(QLatin1String("*M"));
    *div = s.contains(QLatin1String("/M"));
    s.replace(QLatin1String("*M"), QLatin1String("  "));
    s.replace(QLatin1String("/M"), QLatin1String("  "));
}

// Removes every ":" with the character after it, then all blanks: what is left names the value.
// One pass: removing each pair in place would move the rest of a long slot once per ":".
inline QString slotName(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u':')
            ++i;
        else if (s.at(i) != u' ')
            out += s.at(i);
    }
    return out;
}

inline double scaled(double v, bool mul, bool div)
{
    if (mul)
        v *= 1000000.0;
    if (div)
        v /= 1000000.0;
    return v;
}

} // namespace core
