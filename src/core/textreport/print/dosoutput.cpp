/*
 * Picks the queue for a raw text printout and sends the lines to it. resolveDosPrinter reads the
 * spooler's queues. It takes an exact match first, then a queue whose name contains the wanted
 * name, and otherwise asks the chooser. OutputToDosPrinter then sends the lines through the
 * long-bill routine or the plain page routine. The chooser is a replaceable function held in a
 * static and defaults to the printer dialog.
 */
#include "core/textreport/print/rawprint.h"
#include "core/textreport/print/tfdoscikti.h"
#include "platform/dialogs.h"
#include "platform/print/printers.h"
#include "platform/print/spooler.h"
#include "platform/scripteddialogs.h"
#include "platform/text/formats.h"

namespace core {

namespace {

QString defaultChooser(const QStringList &printers, const QString &preselected)
{
    // Under a scripted dialogs service (tests, batch runs) the choice is scripted too.
    if (dynamic_cast<nvx::ScriptedDialogs *>(&nvx::dialogs())) {
        // A preselected printer missing from the list gives -1, which qMax turns into the first
        // item.
        int current = printers.indexOf(preselected);
        const int i = nvx::dialogs().chooseItem(QStringLiteral("Yazici Seçimi"), printers, qMax(0, current));
        // An index outside the list, such as a cancelled choice, gives an empty name.
        return i >= 0 && i < printers.size() ? printers.at(i) : QString();
    }
    return TFDosCikti::choose(printers, preselected);
}

PrinterChooser &chooser()
{
    static PrinterChooser c = defaultChooser;
    return c;
}

} // namespace

PrinterChooser setPrinterChooser(PrinterChooser c)
{
    PrinterChooser old = chooser();
    // An empty chooser restores the default; the old one is returned so the caller can put it
    // back.
    chooser() = c ? std::move(c) : PrinterChooser(defaultChooser);
    return old;
}

QString chooseDosPrinter(const QStringList &printers, const QString &defaultPrinter)
{
    return chooser()(printers, defaultPrinter);
}

QString resolveDosPrinter(const QString &printerName, bool *noAnswer)
{
    QStringList printers;
    QString defaultPrinter;
    const bool answered = nvx::readSpoolerQueues(printers, &defaultPrinter);
    if (noAnswer)
        *noAnswer = !answered;
    // When the spooler does not answer, the result is empty and noAnswer tells this apart from a
    // cancelled choice.
    if (!answered)
        return QString();
    if (!printerName.isEmpty()) {
        if (printers.contains(printerName))
            return printerName;
        // The search runs from the last queue backwards, so the last containing match wins:
        // "EPSON" among "EPSON LX" and "EPSON FX" gives "EPSON FX".
        for (qsizetype i = printers.size() - 1; i >= 0; --i)
            if (printers.at(i).contains(printerName))
                return printers.at(i);
    }
    // An empty name, or one that no queue contains, leaves the choice to the user.
    return chooseDosPrinter(printers, defaultPrinter);
}

bool usesBillRoutine(const QString &templateName, const RawPrintSettings &settings)
{
    // All three conditions must hold: module 8, exactly "ADISYON.RPF" in any case, and the
    // long-bill setting on.
    return settings.moduleNumber == 8 && nvx::asciiUpper(templateName) == u"ADISYON.RPF" && settings.longBillRoutine;
}

bool OutputToDosPrinter(const QStringList &lines, const QString &printerName, const QString &headerLine1,
                        const QString &headerLine2, const QString &templateName,
                        const RawPrintSettings &settings)
{
    bool noAnswer = false;
    const QString printer = resolveDosPrinter(printerName, &noAnswer);
    // Only a spooler that did not answer shows an error; a cancelled choice returns false without
    // a message.
    if (noAnswer) {
        nvx::dialogs().message(nvx::MsgKind::Error, QStringLiteral("Error:OpenPrinter!"));
        return false;
    }
    if (printer.isEmpty())
        return false;
    if (usesBillRoutine(templateName, settings))
        return PrintBillDos(lines, printer, headerLine1, headerLine2, settings);
    return PrintDos(lines, printer, headerLine1, headerLine2, settings);
}

} // namespace core
