/*
 * Turns expanded report lines into code-page bytes with page breaks and repeated header lines, and
 * sends them to a printer through a temporary spool file. RawPrintSettings::fromContext reads the
 * printer parameters. pageDosLines adds the condensed code, form feeds and headers, and converts
 * each line. joinDosLines ends every line with CRLF. PrintDos sends one file, while PrintBillDos
 * may split the bytes at form feeds into parts sent one by one with a prompt before each later
 * part.
 */
#include "core/textreport/print/rawprint.h"

#include "core/textreport/print/spoolfile.h"
#include "core/textreport/print/tranprn.h"
#include "core/textreport/template/printercodes.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/textreportkeys.h"
#include "platform/dialogs.h"
#include "platform/text/codepage.h"


namespace core {

namespace {

// 12 is the ASCII form feed and 15 the control character the name marks as condensed.
constexpr char16_t kFormFeed = 12;
constexpr char16_t kCondensed = 15;
// After the first bill page, each page is 15 lines shorter than the first.
constexpr int kBillLaterOffset = 15;
constexpr int kEmptyLinesBeforeSecondPart = 11;

int number(const QString &text, int def, bool *ok = nullptr)
{
    bool good = false;
    // Text that is not a whole number gives def, and ok reports whether parsing worked.
    const int v = text.trimmed().toInt(&good);
    if (ok)
        *ok = good;
    return good ? v : def;
}

bool isPageHeaderMark(const QString &line)
{
    // A line holding either dash pattern marks the second of the two header lines.
    return line.contains(QLatin1String("-- --")) || line.contains(QLatin1String("--  --"));
}

// Writes the bytes to a spool file and sends it; failures are shown by the writer.
bool spoolAndSend(const QByteArray &bytes, const QString &printer)
{
    SpoolFile spool;
    if (!spool.write(bytes)) {
        nvx::dialogs().message(nvx::MsgKind::Error, QStringLiteral("Error:OpenFile!"));
        return false;
    }
    TTranPrn writer;
    writer.FileName = spool.path();
    writer.PrinterName = printer;
    return writer.PrintFile();
}

} // namespace

QByteArray joinDosLines(const QList<QByteArray> &lines)
{
    QByteArray all;
    for (const QByteArray &l : lines) {
        // Every line, including the last one, gets a CRLF.
        all += l;
        all += "\r\n";
    }
    return all;
}

RawPrintSettings RawPrintSettings::fromContext(const TemplateContext &ctx)
{
    RawPrintSettings s;
    s.condensed = ctx.stationParam(keys::kPrinter, keys::kCondensed, QStringLiteral("1")) == u"1";
    // Unreadable text gives 0, which turns off paging for both plain and bill printouts.
    s.linesPerPage = number(ctx.stationParam(keys::kPrinter, keys::kLinesPerPage, QStringLiteral("55")), 0);
    s.formFeedAtEnd = ctx.stationParam(keys::kPrinter, keys::kFormFeedAtEnd, QStringLiteral("1")) == u"1";
    s.billFirstPage = number(ctx.param(keys::kBillPrinting, keys::kBillFirstPage, QStringLiteral("40")), 40);
    s.billInParts = ctx.stationParam(keys::kBill, keys::kBillInParts, QStringLiteral("1")) == u"1";
    s.longBillRoutine = ctx.param(keys::kBill, keys::kLongBillRoutine, QStringLiteral("0")) == u"1";
    s.moduleNumber = ctx.moduleNumber;
    // A code page the converter does not know would turn every byte into '?'.
    const QByteArray cp = ctx.stationParam(keys::kPrinter, keys::kCodePage, QStringLiteral("CP857")).trimmed().toLatin1();
    // The code page is kept only if converting "A" through it gives back "A"; otherwise codePage
    // keeps its value from the struct.
    if (!cp.isEmpty() && nvx::toCodePage(QStringLiteral("A"), cp.constData()) == "A")
        s.codePage = cp;
    return s;
}

QList<QByteArray> pageDosLines(QStringList lines, QString header1, QString header2,
                               const RawPrintSettings &settings, bool bill)
{
    QList<QByteArray> out;
    // Empty input gives no bytes, not even the final form feed.
    if (lines.isEmpty())
        return out;
    if (settings.condensed)
        lines[0] += QChar(kCondensed);

    bool headers = !header1.isEmpty();
    qsizetype headersFrom = 0;
    if (!headers) {
        // When no headers are given, the search starts at the fourth line. The header lines are
        // the mark line and the line before it, and they are repeated only at breaks from the mark
        // onwards.
        for (qsizetype i = 3; i < lines.size(); ++i)
            if (isPageHeaderMark(lines.at(i))) {
                header1 = lines.at(i - 1);
                header2 = lines.at(i);
                headersFrom = i;
                headers = true;
                break;
            }
    }

    const int n = settings.linesPerPage;
    // A first page of 15 lines or less would leave later pages with none (or divide by zero).
    const int f = settings.billFirstPage > kBillLaterOffset ? settings.billFirstPage : 40;
    QString paperStation;
    // DecodePrinterCodes fills paperStation, which is appended after each bill page's form feed.
    if (bill)
        DecodePrinterCodes(paperStation);
    int b = 0;
    const QByteArray cp = settings.codePage.isEmpty() ? QByteArray("CP857") : settings.codePage;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool last = i == lines.size() - 1;
        bool pageBreak = false;
        // Bill paging with f = 40 puts the first break at i = 40. Then b becomes 15, and breaks
        // fall where i+15 is a multiple of 25: i = 60, 85, and so on. Plain paging with n = 55
        // breaks at i = 54, 108, and so on. Neither kind breaks on the first or the last line, and
        // inserted header lines count as lines of the new page.
        if (bill)
            pageBreak = n != 0 && i != 0 && !last && (i + b) % (f - b) == 0;
        else
            pageBreak = n > 1 && i != 0 && !last && i % (n - 1) == 0;
        if (pageBreak) {
            lines[i] += QChar(kFormFeed);
            if (bill) {
                lines[i] += paperStation;
                b = kBillLaterOffset;
            }
            const int period = bill ? f - b : n - 1; // length of the page that follows
            // Header lines on a page with no room for them would push the next break onto
            // themselves for ever.
            if (headers && i >= headersFrom && period > 2) {
                // Both lines are inserted at the same position, header2 first, so that header1
                // ends up in front of it.
                lines.insert(i + 1, header2);
                lines.insert(i + 1, header1);
            }
        }
        // An empty code page means CP857.
        out.append(nvx::toCodePage(lines.at(i), cp.constData()));
    }
    if (settings.formFeedAtEnd)
        out.append(QByteArray(1, char(kFormFeed)));
    return out;
}

bool PrintDos(const QStringList &lines, const QString &printer, const QString &headerLine1,
              const QString &headerLine2, const RawPrintSettings &settings)
{
    // Nothing to print counts as success.
    if (lines.isEmpty())
        return true;
    return spoolAndSend(joinDosLines(pageDosLines(lines, headerLine1, headerLine2, settings, false)), printer);
}

bool PrintBillDos(const QStringList &lines, const QString &printer, const QString &headerLine1,
                  const QString &headerLine2, const RawPrintSettings &settings)
{
    if (lines.isEmpty())
        return true;
    const QByteArray all = joinDosLines(pageDosLines(lines, headerLine1, headerLine2, settings, true));
    // With bill parts off, the whole bill goes out as one spool file.
    if (!settings.billInParts)
        return spoolAndSend(all, printer);

    QList<QByteArray> parts;
    qsizetype from = 0;
    // Each part keeps its own form feed byte at its end: "A\fB\f\r\n" gives "A\f" and "B\f", and
    // the trailing "\r\n" is dropped by the check below.
    for (qsizetype ff = all.indexOf(char(kFormFeed)); ff >= 0; ff = all.indexOf(char(kFormFeed), from)) {
        parts.append(all.mid(from, ff - from + 1));
        from = ff + 1;
    }
    // What follows the last form feed is only printed when it holds more than line ends.
    if (!all.mid(from).trimmed().isEmpty())
        parts.append(all.mid(from));

    for (qsizetype k = 0; k < parts.size(); ++k) {
        QByteArray part = parts.at(k);
        if (k > 0) {
            const qsizetype eol = part.indexOf("\r\n");
            const QByteArray blank = QByteArray("\r\n").repeated(kEmptyLinesBeforeSecondPart);
            // Eleven blank lines go after the first line of every later part, or at its end when
            // it has no line break. The prompt is shown before that part is sent.
            part.insert(eol < 0 ? part.size() : eol + 2, blank);
            nvx::dialogs().message(nvx::MsgKind::Info,
                                   templateContext().tr(QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz...")));
        }
        // The first failure stops the run; parts sent before it are not taken back.
        if (!spoolAndSend(part, printer))
            return false;
    }
    return true;
}

} // namespace core
