#pragma once
// Code pages through iconv. Widths in templates count CP1254 bytes; raw printer output converts
// each line from CP1254 to the printer's code page (CP857 by default) exactly once.
#include <QByteArray>
#include <QString>

namespace nvx {

QByteArray toCp1254(const QString &s);          // characters with no byte become '?'
QString fromCp1254(const QByteArray &bytes);
// Converts bytes between two iconv code pages; bytes with no equivalent become '?'.
QByteArray convertCodePage(const QByteArray &bytes, const char *from, const char *to);
// A string to a printer's code page ("CP857" ...): characters with no byte become '?'.
QByteArray toCodePage(const QString &s, const char *codePage);
// Length of s counted in CP1254 bytes (one per character; characters outside it count one too).
int cp1254Length(const QString &s);

} // namespace nvx
