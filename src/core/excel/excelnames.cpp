/*
 * Pure text helpers for the export. They turn column numbers into letters and back, format
 * balances with a side marker, clean a title into sheet and file names, and map local date codes
 * into the file's codes.
 */
#include "core/excel/excelnames.h"

#include "platform/paths.h"
#include "platform/text/formats.h"

#include <cmath>

namespace core {

QString ExcelColumnName(int column)
{
    if (column <= 1)
        return QStringLiteral("A");
    if (column > 702)
        return QStringLiteral("ZZ");
    if (column <= 26)
        return QString(QChar('A' + column - 1));
    const int n = column - 1;
    // Worked examples: 27 gives n = 26, hence 'A' and 'A', "AA". 52 gives n = 51, hence "AZ". 702
    // gives n = 701, hence "ZZ".
    return QString(QChar('A' + n / 26 - 1)) + QChar('A' + n % 26);
}

void FormatBalance(int decimals, QString &text, double value)
{
    // The sign shows only in the suffix. A value such as -0.004 at 2 decimals rounds to 0, so it
    // reads as zero with " (-)".
    text = nvx::formatNumber(std::fabs(value), decimals, true);
    // A value that shows as zero at these decimals is a closed balance.
    if (nvx::roundHalfAway(value, decimals) > 0)
        text += QStringLiteral(" (B)");
    else if (nvx::roundHalfAway(value, decimals) < 0)
        text += QStringLiteral(" (A)");
    else
        text += QStringLiteral(" (-)");
}

} // namespace core

namespace core::excel {

int columnNumber(const QString &letters)
{
    int n = 0;
    for (QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return 0;
        // Base-26 digits with A = 1, so "AD" gives 1 × 26 + 4 = 30. Lower case is accepted, and
        // empty text gives 0.
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    return n;
}

QString sheetNameFor(const QString &title)
{
    QString name = title.left(30);
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // Apostrophes are removed only at the ends; inner ones stay. A name left blank falls back to
    // "Moravin".
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.trimmed().isEmpty() ? QStringLiteral("Moravin") : name;
}

QString fileNameFor(const QString &title)
{
    QString name = title.trimmed().left(100);
    // Path separators and other characters that are illegal in file names become '_'. Leading dots
    // are removed, so the title cannot climb out of or hide in the folder.
    for (QChar &c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed();
    if (name.isEmpty() || !nvx::isPlainFileName(name))
        name = QStringLiteral("Moravin");
    // The extension is compared case-insensitively, so "Rapor.XLSX" keeps its own ending.
    if (!name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        name += QStringLiteral(".xlsx");
    return name;
}

QString fileNumberFormat(const QString &localFormat)
{
    QString out;
    bool quoted = false;
    for (QChar c : localFormat) {
        // The quote characters themselves are copied. Only text outside quotes is mapped, so
        // "gg.aa.yyyy" becomes "dd.mm.yyyy".
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char('g') || c == QLatin1Char('G')))
            c = QLatin1Char('d');
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            c = QLatin1Char('m');
        out += c;
    }
    return out;
}

} // namespace core::excel
