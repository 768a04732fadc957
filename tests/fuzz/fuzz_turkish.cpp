// The Turkish order and matching: the input's first line is a LIKE pattern, the rest a text.
// Besides running, the answers must agree: an order is antisymmetric, the UTF-8 and UTF-16
// paths answer alike, and a text matches itself as a pattern.
#include "fuzzdriver.h"

#include "platform/text/formats.h"
#include "platform/text/turkishorder.h"

#include <stdexcept>

namespace {

// Reduces a comparison to -1, 0 or 1, so sign(-42) gives -1. Only the direction of two orders is
// compared, never the size of the answer.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// The std::logic_error escapes the run function, and the driver loop writes the input out as a
// fault.
void expect(bool holds, const char *what)
{
    if (!holds)
        throw std::logic_error(what);
}

} // namespace

fuzz::Driver fuzz::driver()
{
    return {"turkish",
            [](const QByteArray &input) {
                // Splits at the first newline. Without one the whole input is the pattern and the
                // text is empty.
                const qsizetype nl = input.indexOf('\n');
                const QByteArray patternBytes = nl < 0 ? input : input.left(nl);
                const QByteArray textBytes = nl < 0 ? QByteArray() : input.mid(nl + 1);
                const QString pattern = QString::fromUtf8(patternBytes);
                const QString text = QString::fromUtf8(textBytes);
                // Invalid UTF-8 reads differently on the two paths; valid input must not.
                const bool valid = pattern.toUtf8() == patternBytes && text.toUtf8() == textBytes;

                const int ab = nvx::turkishCompare(pattern, text);
                // Swapping the arguments must flip the sign: if pattern is before text, text must
                // be after pattern.
                expect(sign(ab) == -sign(nvx::turkishCompare(text, pattern)), "order not antisymmetric");
                expect(nvx::turkishCompare(text, text) == 0, "a text differs from itself");
                const int matched = nvx::turkishMatchCompare(pattern, text);
                // The UTF-8 entry points are compared only for valid input, on sign alone.
                if (valid) {
                    expect(sign(ab) == sign(nvx::turkishCompareUtf8(patternBytes.constData(), int(patternBytes.size()),
                                                                    textBytes.constData(), int(textBytes.size()))),
                           "UTF-8 order differs");
                    expect(sign(matched) == sign(nvx::turkishMatchCompareUtf8(patternBytes.constData(), int(patternBytes.size()),
                                                                              textBytes.constData(), int(textBytes.size()))),
                           "UTF-8 matching differs");
                }
                // The backslash is the escape character, so "\\%" in the pattern stands for a
                // literal percent sign.
                const nvx::TurkishPattern like(pattern, U'\\');
                const bool matches = like.matches(text);
                if (valid)
                    expect(matches == like.matchesUtf8(textBytes.constData(), int(textBytes.size())), "UTF-8 LIKE differs");
                // The text is used as its own pattern only when it holds no %, _ or backslash,
                // since those would read as wildcards or escapes and change what it matches.
                if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_')) && !text.contains(QLatin1Char('\\')))
                    expect(nvx::TurkishPattern(text, U'\\').matches(text), "a text does not match itself");
                // Results are dropped: these calls run only so a crash or a sanitizer report in
                // them is caught.
                nvx::turkishContains(text, pattern);
                nvx::turkishUpper(text);
                nvx::turkishLower(text);
                nvx::foldName(text);
                // Three small values, so at most 3 × 3 × 2 = 18 distinct outcomes decide which
                // mutants are kept.
                return QStringLiteral("%1 %2 %3").arg(sign(ab)).arg(sign(matched)).arg(matches);
            },
            {"%", "_", "\\", "i", "I", "ı", "İ", "ş", "Ş", "ğ", "Ğ", "ç", "Ç", "ö", "Ö", "ü", "Ü", "â", "î", "û", "kâr",
             "\xcc\x87", "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\xff", "\xc3", " ", "0", "Z"}};
}
