#pragma once
// Fixed formats of the program, never taken from the Linux locale: short date dd.MM.yyyy,
// long time HH:mm:ss, decimal comma and thousands point, halves rounded away from zero.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace nvx {

QString formatDate(const QDate &d);          // "31.12.2026"
QString formatTime(const QTime &t);          // "18:00:05"
QString formatDateTime(const QDateTime &dt); // "31.12.2026 18:00:05"

// Rounds halves away from zero at the given number of decimals.
double roundHalfAway(double value, int decimals);
// An amount in whole cents, rounded the way formatNumber shows it with 2 decimals, so a total
// that is shown, printed and compared always means the same cents.
qint64 toCents(double amount);

// "1.234,50" for (1234.5, 2); thousands separators only when grouped is true.
QString formatNumber(double value, int decimals, bool grouped = true);

// Parses a typed Turkish number: "1.234,5", "1234,5", ",25" (0.25), "-2", "2." ... ; a point
// followed by exactly three digits is a thousands separator, otherwise a point is a decimal
// separator too. ok is false for anything that is not a number.
double parseNumber(const QString &text, bool *ok = nullptr);

// Parses "dd.MM.yyyy" (also d.M.yyyy and two-digit years); invalid date when not a date.
QDate parseDate(const QString &text);
QTime parseTime(const QString &text);

// ASCII upper-casing for identifiers, file names and keywords (i -> I).
QString asciiUpper(const QString &s);
// Turkish upper-casing for typed user codes and passwords (i -> İ, ı -> I).
QString turkishUpper(const QString &s);
QString turkishLower(const QString &s);

// Names (ini sections and keys, file names) compared without case: i, ı, I and İ count as one
// letter, so a name typed on a Turkish or an English keyboard finds the same entry.
QString foldName(const QString &s);
bool sameNameNoCase(const QString &a, const QString &b);

// A memo's "%[-][width][.precision]type" format (the text after its '%').
struct PrintfSpec {
    bool left = false;  // '-': padded on the right
    int width = 0;
    int precision = -1; // none given
    QChar type;         // lower case; 's' when the format ends first
    QString rest;       // what follows the type, shown as it stands
    bool ok = true;     // false when the width or the precision passes kMaxPrintfField
};
// No memo is that wide; a larger width or precision would only make a text of that size.
constexpr int kMaxPrintfField = 255;
// Widths and precisions beyond kMaxPrintfField are held at it, and ok is false.
PrintfSpec parsePrintfSpec(const QString &format);

} // namespace nvx
