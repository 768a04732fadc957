#pragma once
// Raw text printing: expanded template lines converted to the printer's code page, given the
// condensed, page-break and paper-station codes and page header lines, spooled and sent to a
// printer as one raw job per document.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

struct TemplateContext;

struct RawPrintSettings {
    bool condensed = true;        // byte 15 after the first line
    int linesPerPage = 55;        // N; 1 or less: no page breaks
    bool formFeedAtEnd = true;    // a last line holding only byte 12
    int billFirstPage = 40;       // F: lines on the first bill page; 15 or less counts as 40
    bool billInParts = true;      // long bills printed in two parts with a pause between them
    bool longBillRoutine = false; // bills (ADISYON.RPF in module 8) go through PrintBillDos
    QByteArray codePage = "CP857";
    int moduleNumber = 8;

    // Reads the settings through the context's parameter store; values that must be numbers
    // and are not take their defaults.
    static RawPrintSettings fromContext(const TemplateContext &ctx);
};

// The raw output step of the text-report engine: picks the printer (the entry equal to the
// name, else the last one containing it, else the printer choice dialog) and prints with
// PrintBillDos or PrintDos. False when nothing was printed (cancelled or failed).
bool OutputToDosPrinter(const QStringList &lines, const QString &printerName, const QString &headerLine1,
                        const QString &headerLine2, const QString &templateName,
                        const RawPrintSettings &settings);

// Ordinary printout. True for an empty list (nothing to do) and when the job reached the
// spooler; a failure shows its error and returns false.
bool PrintDos(const QStringList &lines, const QString &printer, const QString &headerLine1,
              const QString &headerLine2, const RawPrintSettings &settings);
// Bill printout for two-station receipt printers: a long bill breaks with the paper-station
// code and, by default, is printed in parts with a message between them.
bool PrintBillDos(const QStringList &lines, const QString &printer, const QString &headerLine1,
                  const QString &headerLine2, const RawPrintSettings &settings);

// The printer for a name, as OutputToDosPrinter picks it: the queue equal to the name, else the
// last one containing it, else the user's choice. "" when the choice was cancelled or the
// spooler did not answer (noAnswer set; the queues are read off the GUI thread, within the
// spooler's answer time).
QString resolveDosPrinter(const QString &printerName, bool *noAnswer = nullptr);
// The printer choice dialog over the given queues, the default preselected.
QString chooseDosPrinter(const QStringList &printers, const QString &defaultPrinter);

// The printer choice dialog; returns the chosen printer or "" when cancelled. By default the
// dialog TFDosCikti (or the dialogs service's choice when a scripted one is installed).
using PrinterChooser = std::function<QString(const QStringList &printers, const QString &preselected)>;
PrinterChooser setPrinterChooser(PrinterChooser chooser); // returns the previous one

// The lines as they go to the spool file (exposed for tests and the text viewer).
QList<QByteArray> pageDosLines(QStringList lines, QString headerLine1, QString headerLine2,
                               const RawPrintSettings &settings, bool bill);
// The spool file's bytes: every line ended with CR LF.
QByteArray joinDosLines(const QList<QByteArray> &lines);
// True when the printout goes through PrintBillDos (the bill routine of module 8).
bool usesBillRoutine(const QString &templateName, const RawPrintSettings &settings);

} // namespace core
