/*
 * Turns report lines into printed lines and then onto paper. layoutWinPrint takes the column heads
 * from the first dash rule, cuts pages at winPageLines lines with a footer and repeated heads, and
 * marks bold lines. runPrinterSetup and sendWinPrint use the two function-local hooks while they
 * are set, and QPrintDialog or renderWinPrint while they are empty.
 */
#include "core/textreport/viewer/winprint.h"

#include "core/forms/formopen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace core {

namespace {

// Only blanks and the character, at least one of each.
bool isRuleOf(const QString &s, QChar c)
{
    // A blank is required as well, so "----" alone is not a rule while " ----" is; an empty line
    // is never one.
    bool blank = false, rule = false;
    for (QChar ch : s) {
        if (ch == u' ')
            blank = true;
        else if (ch == c)
            rule = true;
        else
            return false;
    }
    return blank && rule;
}

// Account heads of the accounting module: a three-digit code from the second character on.
bool isAccountHead(const QString &s)
{
    // Index 4 must be a blank, and characters 1 to 3 are compared as text, so " 120 X" passes.
    if (s.size() < 5 || s.at(4) != u' ')
        return false;
    const QString code = s.mid(1, 3);
    return code >= QLatin1String("100") && code <= QLatin1String("999");
}

QString pageFooter(int page)
{
    return QStringLiteral(" Sayfa : ") + QString::number(page) + u' ';
}

PrinterSetupDialog &setupDialog()
{
    static PrinterSetupDialog d;
    return d;
}

WinPrintSink &sink()
{
    static WinPrintSink s;
    return s;
}

} // namespace

int winPageLines(int linesPerPage, bool landscape)
{
    // Scaled by 210/297 in integer arithmetic: 60 lines give 42 in landscape.
    return landscape ? linesPerPage * 210 / 297 : linesPerPage;
}

int reportWidth(const QStringList &lines)
{
    int w = 0;
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i)
        w = qMax(w, int(lines.at(i).size()));
    return w;
}

QList<WinPrintLine> layoutWinPrint(const QStringList &lines, int linesPerPage, bool landscape, int moduleNumber)
{
    QList<WinPrintLine> out;
    auto put = [&out](const QString &text, bool bold, bool pageEnd = false) { out.append({text, bold, pageEnd}); };
    int p = winPageLines(linesPerPage, landscape);
    QString h1, h2;
    bool heads = false;
    bool bold = true;
    const int n = int(lines.size());
    for (int i = 0; i < n; ++i) {
        const QString &s = lines.at(i);
        bool boldOnce = false;
        // A dash rule makes the line above it and itself the heads to repeat, and body lines turn
        // plain. A later '=' rule turns bold back on. Lines before any rule stay bold.
        if (isRuleOf(s, u'-')) {
            h1 = i > 0 ? lines.at(i - 1) : QString();
            h2 = s;
            heads = true;
            bold = false;
        } else if (heads && isRuleOf(s, u'=')) {
            bold = true;
        }
        if (moduleNumber == 64 && isAccountHead(s))
            boldOnce = true;
        // Breaks follow the source index, not the output count. With 60 lines a page, i=60 closes
        // page 1 ((59)/60+1), p becomes 57, and the next break is at i=114, page 113/57+1=2.
        if (heads && p > 0 && i != 0 && i % p == 0) {
            put(QString(), bold);
            put(QStringLiteral(" ___________"), true);
            put(pageFooter((i - 1) / p + 1), true, true);
            if (i != n - 1) {
                for (int k = 0; k < 3; ++k)
                    put(QString(), true);
                put(h1, true);
                put(h2, true);
            }
            bold = false;
            // Later pages leave room for the repeated heads.
            p = qMax(1, winPageLines(linesPerPage, landscape) - 3);
        }
        put(s, bold || boldOnce);
        if (boldOnce)
            bold = false;
    }
    // The last page is padded and footed unless fewer than three lines are left: n=100 and p=57
    // give r=43, twelve blanks and page 2.
    if (heads && p > 0) {
        const int r = n % p;
        if (r < p - 3) {
            for (int k = 0; k < p - r - 2; ++k)
                put(QString(), false);
            put(QStringLiteral(" ___________"), true);
            put(pageFooter((n - 1) / p + 1), true);
        }
    }
    return out;
}

QFont WinPrintFont::font(bool bold) const
{
    QFont f(name);
    // A size of zero or less falls back to 9 points; the hint lets matching pick a monospaced
    // face.
    f.setPointSize(size > 0 ? size : 9);
    if (fixedPitch) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    f.setBold(bold);
    return f;
}

bool renderWinPrint(QPrinter &printer, const QList<WinPrintLine> &lines, const WinPrintFont &font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont normal = font.font(false), bold = font.font(true);
    const QFontMetrics metrics(normal, &printer);
    const int height = printer.height();
    int y = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WinPrintLine &l = lines.at(i);
        // y>0 keeps a line taller than the page from ejecting blank sheets.
        if (y + metrics.height() > height && y > 0) {
            printer.newPage();
            y = 0;
        }
        painter.setFont(l.bold ? bold : normal);
        painter.drawText(0, y + metrics.ascent(), l.text);
        y += metrics.lineSpacing();
        // A page end after the last line would leave an empty sheet.
        if (l.pageEnd && i + 1 < lines.size()) {
            printer.newPage();
            y = 0;
        }
    }
    return painter.end();
}

PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog)
{
    // The previous hook is returned so a test can put it back.
    PrinterSetupDialog old = setupDialog();
    setupDialog() = std::move(dialog);
    return old;
}

bool runPrinterSetup(QPrinter &printer)
{
    if (setupDialog())
        return setupDialog()(printer);
    QPrintDialog dialog(&printer);
    return RunModal(&dialog) == QDialog::Accepted;
}

WinPrintSink setWinPrintSink(WinPrintSink s)
{
    WinPrintSink old = sink();
    sink() = std::move(s);
    return old;
}

bool sendWinPrint(QPrinter &printer, const QList<WinPrintLine> &lines, const WinPrintFont &font)
{
    return sink() ? sink()(printer, lines, font) : renderWinPrint(printer, lines, font);
}

} // namespace core
