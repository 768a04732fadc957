#pragma once
// Amounts written out in Turkish words, as printed on receipts and bills.
#include <QString>

namespace core {

// One group of three digits ("305" -> "ÜçYüzBeş"); characters that are not digits count as 0.
QString HundredsInWords(const QString &digits);
// The whole part of the amount in words (up to fifteen digits); empty for 0 or less.
QString AmountInWords(double amount);
// "YALNIZ:" + lira in words + "TL-" + kuruş in words + "KR tur. ".
QString AmountInWordsLine(double amount);

} // namespace core
