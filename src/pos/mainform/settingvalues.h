#pragma once
// Whole-number settings of the touch forms: read through the parameter store (a missing key is
// stored with its default); a value that is not a whole number, or is below the smallest the
// control can use, gives the default, so a mistyped setting never keeps the forms from showing.
#include <QString>

#include <climits>

namespace pos {

int wholeSetting(const QString &section, const QString &key, int def, int minimum = INT_MIN);
// A text as a whole number (blanks around it allowed); def when it is not one.
int wholeNumber(const QString &text, int def);
// A switch of the settings: on when it reads "1" (a missing key is stored with its default).
bool switchOn(const QString &section, const QString &key, const QString &def);

} // namespace pos
