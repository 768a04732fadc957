// Code pages: bytes read as CP1254 or UTF-8 the way text files are, and texts written to the
// printers' code pages. A text CP1254 holds whole comes back the same.
#include "fuzzdriver.h"

#include "platform/text/codepage.h"
#include "platform/text/textfile.h"

#include <stdexcept>

fuzz::Driver fuzz::driver()
{
    return {"codepage",
            [](const QByteArray &input) {
                nvx::TextEncoding encoding;
                const QString decoded = nvx::decodeText(input, &encoding);
                const QByteArray back = nvx::encodeText(decoded, encoding);
                const QString cp = nvx::fromCp1254(input);
                const QByteArray cpBack = nvx::toCp1254(cp);
                if (!cpBack.contains('?') && !input.contains('?') && nvx::fromCp1254(cpBack) != cp)
                    throw std::logic_error("CP1254 does not read back");
                // One printer page per input (iconv starts again after every character a page
                // lacks, so a page costs a few microseconds per such character).
                static const char *const pages[] = {"CP857", "CP437", "CP1252", "ISO-8859-9", "UTF-8"};
                const char *page = pages[input.size() % 5];
                nvx::toCodePage(decoded, page);
                nvx::convertCodePage(input, "CP1254", page);
                nvx::convertCodePage(input, "NO-SUCH-PAGE", "CP857");
                nvx::cp1254Length(decoded);
                return QStringLiteral("%1 %2").arg(encoding == nvx::TextEncoding::Utf8 ? "utf8" : "cp1254").arg(back == input);
            },
            {"\xc4\xb1", "\xc4\xb0", "\xc5\x9f", "\xfd", "\xdd", "\xfe", "\xef\xbb\xbf", "\x81", "\x8d", "\x90", "\x9d",
             "\xe2\x82\xac", "\x80", "\x00", "\r\n", "\xf0\x9f\x98\x80", "\xed\xa0\x80"}};
}
