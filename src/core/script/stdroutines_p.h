/*
 * Declares the functions behind the script's standard routines, grouped into texts, numbers and
 * dates. Each takes the running Interpreter and the evaluated arguments and returns the result as
 * a Value. A routine with variable parameters writes them back by assigning to its Args entries
 * and returns an empty Value; Delete, Insert, TryStrToInt, Val and Str work this way. formatted
 * returns plain Qt text instead of a Value.
 */
#pragma once
// The standard routines, by group; stdroutines.cpp lists them by name.
#include "core/script/value.h"

namespace script {

// Only passed by reference here, so a forward declaration is enough.
class Interpreter;

namespace stdfn {

// texts (stdtext.cpp: System, SysUtils and StrUtils)
Value intToStr(Interpreter &, Args &a);
Value strToInt(Interpreter &, Args &a);
Value strToIntDef(Interpreter &, Args &a);
Value floatToStr(Interpreter &, Args &a);
Value strToFloat(Interpreter &, Args &a);
Value formatFloat(Interpreter &, Args &a);
Value format(Interpreter &, Args &a);
// A single non-array value counts as one argument, and an index such as %1: moves the argument
// position. Running out of arguments or lacking a type letter raises the format error.
QString formatted(const QString &format, const Value &arguments); // Format's text
Value intToHex(Interpreter &, Args &a);
// For a text, an index of 0 or below counts as 1. For an array the index is 0-based and both
// numbers are clamped, so Copy(arr, 5, 10) on 6 elements gives one element.
Value copy(Interpreter &, Args &a);
Value pos(Interpreter &, Args &a);
Value trim(Interpreter &, Args &a);
Value trimLeft(Interpreter &, Args &a);
Value trimRight(Interpreter &, Args &a);
Value upperCase(Interpreter &, Args &a);
Value lowerCase(Interpreter &, Args &a);
Value upCase(Interpreter &, Args &a);
Value quotedStr(Interpreter &, Args &a);
Value stringOfChar(Interpreter &, Args &a);
Value stringReplace(Interpreter &, Args &a);
// Writes the shortened text into a[0]; Delete('abcdef', 5, 9) leaves 'abcd'.
Value deleteText(Interpreter &, Args &a);
Value insertText(Interpreter &, Args &a);
Value chr(Interpreter &, Args &a);
Value ord(Interpreter &, Args &a);
Value compareStr(Interpreter &, Args &a);
Value compareText(Interpreter &, Args &a);
Value sameText(Interpreter &, Args &a);
Value ansiUpperCase(Interpreter &, Args &a);
Value ansiLowerCase(Interpreter &, Args &a);
Value ansiCompareText(Interpreter &, Args &a);
Value leftStr(Interpreter &, Args &a);
Value rightStr(Interpreter &, Args &a);
Value midStr(Interpreter &, Args &a);
// Joins elements only when every argument is an array; any other mix joins them all as text.
Value concat(Interpreter &, Args &a);
Value strToFloatDef(Interpreter &, Args &a);
Value tryStrToInt(Interpreter &, Args &a);
Value tryStrToFloat(Interpreter &, Args &a);
Value boolToStr(Interpreter &, Args &a);
// Any format kind outside 0 to 4 raises a convert error; ffCurrency appends " TL".
Value floatToStrF(Interpreter &, Args &a);
Value formatCurr(Interpreter &, Args &a);
// Leading spaces are skipped. On failure a[2] gets the 1-based position where the number stopped
// and a[1] is untouched, so Val('12x', i, c) with an Integer i sets c to 3.
Value val(Interpreter &, Args &a);
// Stores the text in its second argument, a[1].
Value str(Interpreter &, Args &a);

// numbers (stdmath.cpp: System and Math)
Value round(Interpreter &, Args &a);
Value trunc(Interpreter &, Args &a);
Value abs(Interpreter &, Args &a);
Value sqr(Interpreter &, Args &a);
Value sqrt(Interpreter &, Args &a);
Value sin(Interpreter &, Args &a);
Value cos(Interpreter &, Args &a);
Value arcTan(Interpreter &, Args &a);
Value ln(Interpreter &, Args &a);
Value exp(Interpreter &, Args &a);
Value power(Interpreter &, Args &a);
Value frac(Interpreter &, Args &a);
Value intPart(Interpreter &, Args &a);
Value pi(Interpreter &, Args &a);
Value random(Interpreter &, Args &a);
Value randomize(Interpreter &, Args &a);
Value odd(Interpreter &, Args &a);
Value succ(Interpreter &, Args &a);
Value pred(Interpreter &, Args &a);
Value max(Interpreter &, Args &a);
Value min(Interpreter &, Args &a);
Value floor(Interpreter &, Args &a);
Value ceil(Interpreter &, Args &a);
Value sign(Interpreter &, Args &a);
Value tan(Interpreter &, Args &a);
Value log10(Interpreter &, Args &a);
Value roundTo(Interpreter &, Args &a);
Value ifThen(Interpreter &, Args &a); // of numbers and of texts

// dates and times (stddates.cpp: SysUtils and DateUtils)
Value now(Interpreter &, Args &a);
Value date(Interpreter &, Args &a);
Value time(Interpreter &, Args &a);
Value dateToStr(Interpreter &, Args &a);
Value timeToStr(Interpreter &, Args &a);
Value dateTimeToStr(Interpreter &, Args &a);
Value strToDate(Interpreter &, Args &a);
Value formatDateTime(Interpreter &, Args &a);
Value encodeDate(Interpreter &, Args &a);
// Its outputs are variable arguments, marked by its varArgs bits and filled through Args.
Value decodeDate(Interpreter &, Args &a);
Value encodeTime(Interpreter &, Args &a);
Value decodeTime(Interpreter &, Args &a);
Value dayOfWeek(Interpreter &, Args &a);
Value incMonth(Interpreter &, Args &a);
Value encodeDateTime(Interpreter &, Args &a);
Value strToTime(Interpreter &, Args &a);
Value strToDateTime(Interpreter &, Args &a);
Value daysInAMonth(Interpreter &, Args &a);
Value daysBetween(Interpreter &, Args &a);
Value incDay(Interpreter &, Args &a);
Value yearOf(Interpreter &, Args &a);
Value monthOf(Interpreter &, Args &a);
Value dayOf(Interpreter &, Args &a);
Value isLeapYear(Interpreter &, Args &a);

} // namespace stdfn

} // namespace script
