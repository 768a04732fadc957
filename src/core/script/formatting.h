#pragma once
// Number and date texts of the script routines, in the program's fixed formats (decimal comma,
// thousands point, dd.MM.yyyy, HH:mm:ss) and never the locale's.
#include <QString>
#include <QStringList>

namespace script {

// FloatToStr and FloatToStrF's general form: up to precision significant digits, decimal comma,
// no thousands separator; an exponent ("1,5E-7") for a value below 0,00001 or with more digits
// before the point than the precision.
QString floatToStr(double v, int precision = 15);
// d,ddd...E+dd: precision significant digits, a sign and at least exponentDigits digits after E.
QString exponentText(double v, int precision, int exponentDigits);
// FormatFloat: sections "pos;neg;zero", '0' and '#' digits, ',' groups thousands, '.' the
// decimal point, "E+00" exponents, quoted and other characters copied.
QString formatFloat(const QString &format, double v);
// FormatFloat's sections: the format split at each ';' outside quotes.
QStringList formatFloatSections(const QString &format);
// DateTimeToStr of a day serial: the date, the time or both, as the value has them.
QString dateTimeToStr(double serial);
QString dateToStr(double serial);
QString timeToStr(double serial);
// FormatDateTime: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// am/pm a/p ampm c t tt / : and quoted text; day and month names in Turkish.
QString formatDateTime(const QString &format, double serial);

// Texts typed as numbers: "12", "-3", "$FF"; ok false for anything else.
qint64 textToInteger(const QString &text, bool *ok);
// "1.234,5", "2,5", "2.5", "1E3"; ok false for anything else.
double textToDouble(const QString &text, bool *ok);
// "31.12.2026", "31.12.2026 18:00", "18:00:05"; ok false for anything else.
double textToDateTime(const QString &text, bool *ok);

} // namespace script
