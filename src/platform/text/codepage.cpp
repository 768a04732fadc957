/*
 * Converts byte strings between code pages through iconv, writing '?' for each input unit that has
 * no equivalent. convert is the single path: it takes the mutex, fetches or opens the cached
 * descriptor for the "from>to" pair, resets it, and grows the output as needed. The public
 * functions only fix the source and target names. cp1254Length counts characters without
 * converting anything.
 */
#include "platform/text/codepage.h"

#include <QMutex>

#include <cerrno>
#include <iconv.h>
#include <map>
#include <string>

namespace nvx {

namespace {

// iconv_open is not free; keep one descriptor per pair for the life of the process (text is still
// converted while statics are destroyed), guarded, reset before each use.
struct Converter {
    // -1 is what iconv_open returns on failure; it marks a pair that is not yet opened or could
    // not be opened, and such a pair is tried again on the next call.
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
};

QMutex &converterMutex()
{
    static QMutex m;
    return m;
}

iconv_t converterFor(const char *from, const char *to)
{
    // Allocated and never deleted, so the cache outlives static destructors that still convert
    // text; callers hold converterMutex while using it.
    static auto *cache = new std::map<std::string, Converter>;
    const std::string key = std::string(from) + '>' + to;
    Converter &c = (*cache)[key];
    if (c.cd == reinterpret_cast<iconv_t>(-1))
        c.cd = iconv_open(to, from);
    return c.cd;
}

// Length of the input unit to skip after an unconvertible sequence: one UTF-8 sequence, else one byte.
size_t skipLength(const char *p, size_t left, bool fromUtf8)
{
    if (!fromUtf8 || left == 0)
        return left ? 1 : 0;
    const unsigned char c = static_cast<unsigned char>(*p);
    // The lead byte gives the length: 0xE0 to 0xEF gives 3, and a stray continuation byte counts
    // 1. The loop stops at the first byte that is not a continuation, so the bytes E2 41 skip only
    // E2 and keep 41.
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (n > left)
        n = left;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80)
            return i;
    return n;
}

QByteArray convert(const QByteArray &bytes, const char *from, const char *to)
{
    if (bytes.isEmpty())
        return QByteArray();
    QMutexLocker lock(&converterMutex());
    iconv_t cd = converterFor(from, to);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray(bytes.size(), '?');
    // Clears shift state that the previous conversion left on this shared descriptor.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool fromUtf8 = qstricmp(from, "UTF-8") == 0;

    QByteArray out;
    // Four output bytes per input byte plus 16 is the first guess; on E2BIG the buffer doubles and
    // keeps what was already written.
    out.resize(bytes.size() * 4 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: the unit has no equivalent (or is cut off).
        if (outLeft < 1) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *dst++ = '?';
        --outLeft;
        // After the '?', one input unit is skipped and the descriptor is reset, so the next iconv
        // call starts clean.
        const size_t skip = skipLength(in, inLeft, fromUtf8);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(dst - out.data());
    return out;
}

} // namespace

QByteArray convertCodePage(const QByteArray &bytes, const char *from, const char *to)
{
    return convert(bytes, from, to);
}

QByteArray toCodePage(const QString &s, const char *codePage)
{
    return convert(s.toUtf8(), "UTF-8", codePage);
}

QByteArray toCp1254(const QString &s)
{
    return toCodePage(s, "CP1254");
}

QString fromCp1254(const QByteArray &bytes)
{
    return QString::fromUtf8(convert(bytes, "CP1254", "UTF-8"));
}

int cp1254Length(const QString &s)
{
    int n = 0;
    // A surrogate pair counts once because only its low half is skipped; every other UTF-16 unit
    // counts one.
    for (const QChar c : s)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

} // namespace nvx
