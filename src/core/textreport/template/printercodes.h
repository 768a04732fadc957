#pragma once
// Printer codes in template lines: "<027015>" stands for the bytes 27 and 15.
#include <QString>

namespace core {

struct TemplateContext;

// Decodes every code of the line, left to right and once: the code's text becomes blanks of
// the same length with its bytes inserted before them, so the visible columns do not move.
// A group that is not a three-digit byte shows the printer-code message; the bytes read so
// far are kept and the rest of that code is dropped. A ">" with no "<" before it is text.
QString decodePrinterCodes(const QString &line, const TemplateContext &ctx);

// The paper-station code (ESC "c" "0" 4) of two-station receipt printers, decoded into code.
QString DecodePrinterCodes(QString &code);

// The message of a malformed code.
QString printerCodeMessage();

} // namespace core
