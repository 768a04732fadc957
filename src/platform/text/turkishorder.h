#pragma once
// Turkish order and matching of texts.
// - Order: the alphabet A B C Ç D E F G Ğ H I İ J K L M N O Ö P (Q) R S Ş T U Ü V (W X) Y Z,
//   blind to case with the Turkish pairs (I/ı and İ/i), blind to nothing else: "kâr" sorts
//   beside "kar" but after it. Blanks, digits and signs come before the letters, letters of
//   other scripts after them.
// - Matching (LIKE, equality, searches): blind to case as the order is, and the four i's (I, ı,
//   İ, i) count as one letter, so text typed on a Turkish or an English keyboard finds names
//   written either way ("ist" finds "İstanbul" and "ISTANBUL"), and every match NOCASE made on
//   ASCII still holds.
//
// Each code point has a key (a primary weight and an accent mark) from a table made once, so a
// comparison decodes and looks up, without building strings.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace nvx {

// The key of one code point: primary weight << 8 | accent mark. Letters of one case pair share it.
std::uint32_t turkishKey(char32_t c);
// The same for matching: the four i's share one key.
std::uint32_t turkishMatchKey(char32_t c);

// The order: -1, 0 or 1; texts whose letters differ only in case are equal.
int turkishCompare(QStringView a, QStringView b);
int turkishCompareUtf8(const char *a, int aLen, const char *b, int bLen);
// Equality for matching (0: the texts match), ordered alike otherwise.
int turkishMatchCompare(QStringView a, QStringView b);
int turkishMatchCompareUtf8(const char *a, int aLen, const char *b, int bLen);
inline bool turkishLess(const QString &a, const QString &b)
{
    return turkishCompare(a, b) < 0;
}

// Whether the two characters match ("ş" and "Ş", "i" and "I").
bool turkishSameLetter(char32_t a, char32_t b);
// Whether the text holds the other text, compared as above.
bool turkishContains(QStringView text, QStringView part);

// A LIKE pattern: "%" any run of characters, "_" one character, the escape character (when
// given) makes the next character plain; characters match as turkishSameLetter says.
class TurkishPattern
{
public:
    explicit TurkishPattern(QStringView pattern, char32_t escape = 0);
    bool matches(QStringView text) const;
    bool matchesUtf8(const char *text, int len) const;

private:
    bool matchKeys(const std::uint32_t *text, std::size_t n) const;
    std::vector<std::uint32_t> m_keys; // keys, or the two wildcards
    std::size_t m_prefix = 0;          // keys before the first wildcard
    bool m_prefixOnly = false;         // no wildcard but one "%" at the end
};

} // namespace nvx
