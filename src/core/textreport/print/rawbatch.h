#pragma once
// Raw printouts sent together (the order tickets of one order): each printer's one after
// another, different printers at the same time, with one wait of at most the spooler's answer
// time for all of them. A name that matches no queue goes to the printer choice afterwards.
#include <QByteArray>
#include <QList>
#include <QString>

namespace core {

struct RawPrintout {
    QString printerName; // matched as OutputToDosPrinter matches it
    QString title;       // the spooler's document name
    QByteArray bytes;    // the spool file's bytes (joinDosLines(pageDosLines(...)))
};

struct RawPrintoutResult {
    bool sent = false;
    QString error;   // the writer's text of a failure ("Error:StartDocPrinter!" ...); "" when cancelled
    QString printer; // the queue it went to
};

// Sends the printouts; failures are not shown, their texts come back in order.
QList<RawPrintoutResult> SendRawPrintouts(const QList<RawPrintout> &printouts);

} // namespace core
