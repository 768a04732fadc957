#pragma once
// The text file output of the text-report engine.
#include <QStringList>

namespace core {

// Asks for a file name (folder "Text" below the program, created when missing; extension
// "Txt") and saves the lines exactly as expanded, printer codes included, with CR LF line
// ends. False when cancelled or when the file could not be written (the error is shown).
bool SaveTextReportFile(const QStringList &lines);

} // namespace core
