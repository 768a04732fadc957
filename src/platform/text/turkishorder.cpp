/*
 * Gives each code point a 32-bit key, with the primary weight above the low byte and an accent
 * mark in it, precomputed below 0x800, and compares or matches texts key by key while decoding
 * them. keyOf serves the order; matchOf, which also moves the dotless i onto the dotted one,
 * serves matching; each public function picks one as a template argument. TurkishPattern turns a
 * LIKE pattern into match keys and two wildcard markers once, then runs them over UTF-16 or UTF-8
 * text.
 */
#include "platform/text/turkishorder.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace nvx {

namespace {

// The Latin alphabet in Turkish order; Q, W and X (foreign names) stand where the Latin
// alphabet has them.
constexpr char16_t kAlphabet[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
constexpr std::uint32_t kLetters = 0x110000;      // after every code point: signs and digits
constexpr std::uint32_t kOtherLetters = 0x120000; // other scripts, after the Latin letters
// Both markers lie above any key computeKey can give, which is at most (0x120000 + 0x10FFFF) << 8,
// so no character is taken for a wildcard.
constexpr std::uint32_t kAnyOne = 0xFFFFFFFF;
constexpr std::uint32_t kAnyRun = 0xFFFFFFFE;
constexpr char32_t kTableSize = 0x800;

int rankOf(char32_t lower)
{
    for (int i = 0; kAlphabet[i]; ++i)
        if (kAlphabet[i] == lower)
            return i;
    return -1;
}

std::uint32_t letterKey(int rank, std::uint32_t accent)
{
    return (kLetters + std::uint32_t(rank)) << 8 | accent;
}

std::uint32_t computeKey(char32_t c)
{
    // The dotted and dotless i are two letters; every other letter folds to its small form.
    switch (c) {
    case U'I': return letterKey(rankOf(U'ı'), 0);
    case U'İ': return letterKey(rankOf(U'i'), 0);
    default: break;
    }
    if (!QChar::isLetter(c))
        return std::uint32_t(c) << 8;
    const char32_t lower = QChar::toLower(c);
    // Alphabet letters, ç, ğ, ö, ş and ü included, are found here before any decomposition, so
    // they keep their own rank instead of folding to c, g, o, s or u.
    if (const int rank = rankOf(lower); rank >= 0)
        return letterKey(rank, 0);
    // A Latin letter with an accent that the alphabet lacks (â, é, ñ) sorts with its base
    // letter, its accent telling it apart.
    if (lower < 0x10000) {
        // QChar decomposes one UTF-16 unit only, hence the check above. Example: â is a plus
        // U+0302, giving (kLetters + 0) << 8 | 3, which is a's weight with accent 3, so "kâr"
        // follows "kar".
        const QString parts = QChar(char16_t(lower)).decomposition();
        if (parts.size() == 2 && parts.at(1).unicode() >= 0x300 && parts.at(1).unicode() < 0x370) {
            if (const int rank = rankOf(parts.at(0).toLower().unicode()); rank >= 0)
                return letterKey(rank, 1 + (parts.at(1).unicode() - 0x300));
        }
    }
    // Letters of other scripts, and accented letters whose base is outside the alphabet, weigh
    // 0x120000 plus their small form.
    return (kOtherLetters + std::uint32_t(lower)) << 8;
}

struct Keys {
    std::array<std::uint32_t, kTableSize> table{};
    Keys()
    {
        for (char32_t c = 0; c < kTableSize; ++c)
            table[c] = computeKey(c);
    }
};

const Keys &keys()
{
    static const Keys k;
    return k;
}

inline std::uint32_t keyOf(const Keys &k, char32_t c)
{
    return c < kTableSize ? k.table[c] : computeKey(c);
}

// The dotless i's weight, and the dotted one's that it takes for matching.
const std::uint32_t kDotless = kLetters + std::uint32_t(rankOf(U'ı'));
const std::uint32_t kDotted = kLetters + std::uint32_t(rankOf(U'i'));

inline std::uint32_t matchOf(const Keys &k, char32_t c)
{
    const std::uint32_t key = keyOf(k, c);
    return (key >> 8) == kDotless ? (kDotted << 8 | (key & 0xFF)) : key;
}

using KeyFn = std::uint32_t (*)(const Keys &, char32_t);

// The next code point of UTF-8 text; a byte that starts no sequence stands for itself.
inline char32_t nextUtf8(const unsigned char *s, int n, int &i)
{
    const unsigned char b = s[i++];
    if (b < 0x80)
        return b;
    int more = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        c = b & 0x07;
    } else {
        // A continuation byte, or one from 0xF8 up, starts no sequence and is read as its Latin-1
        // code point.
        return b;
    }
    for (int k = 0; k < more; ++k) {
        // A sequence cut short yields its lead byte; i stays after the continuation bytes already
        // read, so the next call starts at the byte that broke it.
        if (i >= n || (s[i] & 0xC0) != 0x80)
            return b;
        c = (c << 6) | (s[i++] & 0x3F);
    }
    return c;
}

inline char32_t nextUtf16(QStringView s, qsizetype &i)
{
    const QChar c = s[i++];
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.unicode();
}

// The comparison of two key sequences: primary weights decide first, over the whole text;
// the first accent that differs decides between texts equal by their weights.
template<KeyFn key, typename NextA, typename NextB>
int compareKeys(NextA nextA, NextB nextB)
{
    const Keys &k = keys();
    int accent = 0;
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool moreA = nextA(ca);
        const bool moreB = nextB(cb);
        // The text that ends first is the smaller whatever accent was seen, so "kâr" sorts before
        // "kara"; the accent decides only between texts of equal weights and length.
        if (!moreA || !moreB) {
            if (moreA)
                return 1;
            if (moreB)
                return -1;
            return accent;
        }
        if (ca == cb)
            continue;
        const std::uint32_t ka = key(k, ca);
        const std::uint32_t kb = key(k, cb);
        // Same key means a case pair such as K and k, so case never decides.
        if (ka == kb)
            continue;
        if ((ka >> 8) != (kb >> 8))
            return (ka >> 8) < (kb >> 8) ? -1 : 1;
        if (accent == 0)
            accent = ka < kb ? -1 : 1;
    }
}

std::vector<std::uint32_t> matchKeysOf(QStringView s)
{
    const Keys &k = keys();
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(s.size()));
    for (qsizetype i = 0; i < s.size();)
        out.push_back(matchOf(k, nextUtf16(s, i)));
    return out;
}

template<KeyFn key>
int compareUtf16(QStringView a, QStringView b)
{
    qsizetype ia = 0, ib = 0;
    return compareKeys<key>(
        [&](char32_t &c) {
            if (ia >= a.size())
                return false;
            c = nextUtf16(a, ia);
            return true;
        },
        [&](char32_t &c) {
            if (ib >= b.size())
                return false;
            c = nextUtf16(b, ib);
            return true;
        });
}

// The same over UTF-8 as SQLite hands texts to a collation: runs of equal ASCII bytes are
// stepped over without looking anything up.
template<KeyFn key>
int compareUtf8(const char *a, int aLen, const char *b, int bLen)
{
    const Keys &k = keys();
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    int ia = 0, ib = 0, accent = 0;
    while (ia < aLen && ib < bLen) {
        const unsigned char x = ua[ia], y = ub[ib];
        std::uint32_t ka, kb;
        // Both bytes are ASCII when their OR is below 0x80; otherwise both are decoded, which also
        // covers an ASCII byte facing a multibyte one.
        if ((x | y) < 0x80) {
            ++ia;
            ++ib;
            if (x == y)
                continue;
            ka = key(k, x);
            kb = key(k, y);
        } else {
            ka = key(k, nextUtf8(ua, aLen, ia));
            kb = key(k, nextUtf8(ub, bLen, ib));
        }
        if (ka == kb)
            continue;
        if ((ka >> 8) != (kb >> 8))
            return (ka >> 8) < (kb >> 8) ? -1 : 1;
        if (accent == 0)
            accent = ka < kb ? -1 : 1;
    }
    if (ia < aLen)
        return 1;
    if (ib < bLen)
        return -1;
    return accent;
}

} // namespace

std::uint32_t turkishKey(char32_t c)
{
    return keyOf(keys(), c);
}

std::uint32_t turkishMatchKey(char32_t c)
{
    return matchOf(keys(), c);
}

int turkishCompare(QStringView a, QStringView b)
{
    return compareUtf16<keyOf>(a, b);
}

int turkishCompareUtf8(const char *a, int aLen, const char *b, int bLen)
{
    return compareUtf8<keyOf>(a, aLen, b, bLen);
}

int turkishMatchCompare(QStringView a, QStringView b)
{
    return compareUtf16<matchOf>(a, b);
}

int turkishMatchCompareUtf8(const char *a, int aLen, const char *b, int bLen)
{
    return compareUtf8<matchOf>(a, aLen, b, bLen);
}

bool turkishSameLetter(char32_t a, char32_t b)
{
    return a == b || turkishMatchKey(a) == turkishMatchKey(b);
}

bool turkishContains(QStringView text, QStringView part)
{
    const std::vector<std::uint32_t> t = matchKeysOf(text);
    const std::vector<std::uint32_t> p = matchKeysOf(part);
    return std::search(t.begin(), t.end(), p.begin(), p.end()) != t.end();
}

TurkishPattern::TurkishPattern(QStringView pattern, char32_t escape)
{
    const Keys &k = keys();
    qsizetype i = 0;
    while (i < pattern.size()) {
        char32_t c = nextUtf16(pattern, i);
        // An escape with nothing after it is taken as an ordinary character or wildcard; an
        // escaped % or _ becomes a plain match key.
        if (escape && c == escape && i < pattern.size()) {
            m_keys.push_back(matchOf(k, nextUtf16(pattern, i)));
            continue;
        }
        if (c == U'%') {
            // Runs of % collapse into one marker, which matches the same texts and lets "abc%%"
            // count as prefix-only.
            if (m_keys.empty() || m_keys.back() != kAnyRun)
                m_keys.push_back(kAnyRun);
        } else if (c == U'_') {
            m_keys.push_back(kAnyOne);
        } else {
            m_keys.push_back(matchOf(k, c));
        }
    }
    m_prefix = std::size_t(std::find_if(m_keys.begin(), m_keys.end(),
                                        [](std::uint32_t key) { return key == kAnyOne || key == kAnyRun; })
                           - m_keys.begin());
    // Example: "ist%" gives m_prefix 3 and true; "%" gives 0 and true; "a_c" gives 1 and false.
    m_prefixOnly = m_prefix == m_keys.size() || (m_prefix + 1 == m_keys.size() && m_keys.back() == kAnyRun);
}

bool TurkishPattern::matchKeys(const std::uint32_t *text, std::size_t n) const
{
    const std::size_t m = m_keys.size();
    std::size_t p = 0, t = 0;
    // starP is the last % seen (none while it is size_t(-1)), and starT is how far that % has
    // absorbed the text. Trace "a%b" on "axb": a matches; % sets starP 1 and starT 1; x fails
    // against b, so the % takes x and t moves to 2; b matches and both run out, giving true.
    std::size_t starP = std::size_t(-1), starT = 0;
    while (t < n) {
        if (p < m && (m_keys[p] == kAnyOne || m_keys[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < m && m_keys[p] == kAnyRun) {
            starP = p++;
            starT = t;
        } else if (starP != std::size_t(-1)) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && m_keys[p] == kAnyRun)
        ++p;
    return p == m;
}

bool TurkishPattern::matches(QStringView text) const
{
    const std::vector<std::uint32_t> t = matchKeysOf(text);
    return matchKeys(t.data(), t.size());
}

bool TurkishPattern::matchesUtf8(const char *text, int len) const
{
    const Keys &k = keys();
    if (m_prefixOnly) {
        // "abc%" (or no wildcard at all): compared as the text is read, no further than needed.
        const auto *u = reinterpret_cast<const unsigned char *>(text);
        int i = 0;
        for (std::size_t p = 0; p < m_prefix; ++p) {
            if (i >= len || matchOf(k, nextUtf8(u, len, i)) != m_keys[p])
                return false;
        }
        // With a trailing % the rest of the text is free; without one the text must end here, so
        // an empty pattern matches only empty text and "%" matches every text.
        return m_prefix < m_keys.size() || i >= len;
    }
    // One buffer per thread, cleared on each call: repeated calls reuse its memory and threads
    // never share it.
    thread_local std::vector<std::uint32_t> keysOfText;
    keysOfText.clear();
    const auto *u = reinterpret_cast<const unsigned char *>(text);
    for (int i = 0; i < len;)
        keysOfText.push_back(matchOf(k, nextUtf8(u, len, i)));
    return matchKeys(keysOfText.data(), keysOfText.size());
}

} // namespace nvx
