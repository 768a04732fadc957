#pragma once
// Functions of the file dialect that SQLite lacks, registered on each connection's handle:
// LEFT, RIGHT, DATEVALUE, TIMEVALUE, CDATE, INT, DATEDIFF, CHARINDEX, NOW, DATE, ...
// Dates are REAL day serials from 1899-12-30.
// Registered: JLEFT, JRIGHT (what translateFileSql makes of LEFT( and RIGHT(), MID, UCASE, LCASE,
// CHARINDEX (from 1, 0 when missing, case-insensitive), VAL, STR, INT (floor), DATEVALUE, TIMEVALUE,
// CDATE, DATEDIFF ('yyyy','q','m','d','y','h','n','s' and the long names), YEAR, MONTH, DAY, NOW(),
// DATE() (no arguments; SQLite's date(...) with arguments stays). Date texts are read day first
// (the system's short date dd.MM.yyyy), month first when that is no date, or as yyyy-mm-dd.
// A text that is no date is an error of the statement, never a silent NULL.
struct sqlite3;

namespace core {

bool registerFileEngineFunctions(sqlite3 *db);

} // namespace core
