#pragma once
// Functions of the file dialect that SQLite lacks, registered on each connection's handle:
// LEFT, RIGHT, DATEVALUE, TIMEVALUE, CDATE, INT, DATEDIFF, CHARINDEX, NOW, DATE, ...
// Dates are REAL day serials from 1899-12-30.
struct sqlite3;

namespace core {

bool registerFileEngineFunctions(sqlite3 *db);

} // namespace core
