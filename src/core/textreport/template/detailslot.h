#pragma once
// The slots of a detail line, read once per expansion.
#include "core/textreport/template/slottext.h"

#include <QList>
#include <QString>

namespace core {

struct DetailSlot {
    enum class Kind { Field, RowNumber, Operation, RunningDiff };

    qsizetype start = 0; // index of "[" in the detail line
    int width = 0;       // brackets included
    QString text;        // the slot as the template wrote it
    int column = 0;      // 1 to kMaxColumns from the left; 0 beyond them (no totals)

    Kind kind = Kind::Field;
    Align align = Align::Left;
    int decimals = 0;
    bool groupKey = false;  // "^"
    bool subKey = false;    // "_"
    bool total = false;     // shown in total lines ("+", "~", "$", "€")
    bool balance = false;   // "BA" in an operation or running-difference slot
    bool mul = false;       // "*M"
    bool div = false;       // "/M"
    int opA = 0, opB = 0;   // source columns of operation and running-difference slots
    QChar op;               // operator of an operation slot
    QString name;           // field name (or ".n" index) of a field slot

    // The first character as the template wrote it (total cells of group lines read it).
    QChar prefix() const { return text.size() > 2 ? text.at(1) : QChar(); }
};

inline constexpr int kMaxColumns = 200;

// Reads the slots of a detail line whose "{" and "}" have already been blanked.
QList<DetailSlot> parseDetailSlots(const QString &line);

} // namespace core
