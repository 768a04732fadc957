#pragma once
// The XML file output of the text-report engine: the detail records as a persisted rowset.
#include <QByteArray>
#include <QString>

namespace core {

class RecordSource;

// The file the XML output writes ("XMLDosya.XML" in the program folder).
QString xmlOutputPath();
// The records (all of them, from the first) with a schema of their fields; the source is left
// on its first record.
QByteArray recordsToXml(RecordSource &source);
// Writes recordsToXml to xmlOutputPath(); a file that cannot be written shows its path and
// returns false.
bool SaveRecordsAsXml(RecordSource *source);

} // namespace core
