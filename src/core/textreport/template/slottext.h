#pragma once
// Character-level helpers of the template format: every character stands for one byte of the
// Windows Turkish code page, so widths count characters once text has been narrowed to it.
#include <QString>

namespace core {

// The character of a CP1254 byte (bytes the code page leaves undefined keep their value).
QChar cp1254Char(unsigned char byte);
// The text narrowed to CP1254: characters it cannot hold become "?" (a surrogate pair one "?").
QString cp1254Text(const QString &s);

// The split byte 0xE9 of detail lines, as a character.
inline constexpr char16_t kSplitChar = 0x00E9;
// The euro sign, byte 0x80.
inline constexpr char16_t kEuroChar = 0x20AC;

enum class Align { Left, Right, Centre };

// Cuts or pads the value to the slot width; "[" and "]" in it become blanks.
QString placeInSlot(const QString &value, int width, Align align);
// Thousands separators and the decimals asked for ("1.234,50"); at most 18 significant digits.
QString formatSlotNumber(double value, int decimals);

} // namespace core
