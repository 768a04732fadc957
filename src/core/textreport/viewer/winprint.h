#pragma once
// Printing a text report on a Windows-style (page) printer: the lines laid out in pages with
// repeated column heads and page numbers, drawn with QPainter in a fixed-pitch font. The printer
// dialog and the drawing are replaceable so tests never block or need a printer.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace core {

struct WinPrintLine {
    QString text;
    bool bold = false;
    bool pageEnd = false; // a form feed follows the line
};

// Lines per page: the viewer's "Satir" value, shortened in landscape.
int winPageLines(int linesPerPage, bool landscape);
// The width the orientation question looks at: the longest of the first 16 lines.
int reportWidth(const QStringList &lines);

// The printed lines: a dash line names the column heads (the line above it and itself), which
// are repeated after each page footer " ___________" / " Sayfa : n ". Without a dash line no
// footers are printed. linesPerPage 0 or less: no page breaks.
QList<WinPrintLine> layoutWinPrint(const QStringList &lines, int linesPerPage, bool landscape, int moduleNumber);

struct WinPrintFont {
    QString name = QStringLiteral("Courier New");
    int size = 9;
    bool fixedPitch = true;
    QFont font(bool bold) const;
};

// Draws the lines on the printer, one job; false when the printer could not be started.
bool renderWinPrint(QPrinter &printer, const QList<WinPrintLine> &lines, const WinPrintFont &font);

// The printer setup dialog; false when cancelled. Default: QPrintDialog.
using PrinterSetupDialog = std::function<bool(QPrinter &printer)>;
PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog); // returns the previous one
bool runPrinterSetup(QPrinter &printer);

// Where laid-out lines go. Default: renderWinPrint.
using WinPrintSink = std::function<bool(QPrinter &printer, const QList<WinPrintLine> &lines, const WinPrintFont &font)>;
WinPrintSink setWinPrintSink(WinPrintSink sink); // returns the previous one
bool sendWinPrint(QPrinter &printer, const QList<WinPrintLine> &lines, const WinPrintFont &font);

} // namespace core
