#pragma once
// When a text counts as a number for "+" in the file dialect: the whole text is one number
// ("12", "-1.5", ".5", "1e3"), without blanks. The translator and the run-time "+" (JPLUS) use the
// same rule, so a statement adds or joins the same way whether its operands were known in advance.
#include <QString>

#include <optional>

namespace core::numbertext {

struct Number {
    double value = 0;
    qint64 integer = 0;
    bool isInteger = false; // no point, no exponent and within 64 bits
};

std::optional<Number> read(const QString &text);

// Whether a text holds a character no number has (anything but digits, signs, point and exponent),
// so every text joined with it stays a text.
bool neverNumber(const QString &text);

} // namespace core::numbertext
