#pragma once
// Functions of the file dialect that SQLite lacks, registered on each connection's handle.
// Dates are REAL day serials from 1899-12-30.
// - Texts: JLEFT, JRIGHT (what translateFileSql makes of LEFT( and RIGHT(), JAMP (of "&": texts
//   joined, NULL as empty, numbers as CSTR writes them), MID, LEN,
//   NZ, INSTR and CHARINDEX (from 1, 0 when missing, case-insensitive unless INSTR is told 0),
//   FORMAT (sqliteformat.cpp); TRIM, LTRIM and RTRIM are SQLite's own.
// - Turkish text (sqliteturkish.cpp): UCASE and LCASE (and UPPER and LOWER, which the
//   translation turns into them; SQLite's own stay for the schema) fold the Turkish way
//   ("istanbul" -> "İSTANBUL", "IŞIK" -> "ışık"); LIKE matches case-blind with the Turkish pairs
//   (Ş/ş ...) and the four i's as one letter, ESCAPE included; the collation TURKCE orders in
//   the Turkish alphabet without case, TURKCE_ARA compares for equality as LIKE matches. SQLite's own LIKE no longer serves an index: the translation
//   adds the index's range beside a LIKE on a column (sqlturkish.cpp).
// - Numbers: JPLUS (the run-time "+"), VAL, STR, INT (floor), FIX (towards zero), ABS, ROUND
//   (halves away from zero), CSTR (decimal comma), CINT, CLNG, CDBL, CCUR (four decimals).
//   Conversions read '2.5' and the typed '1.234,50'.
// - Dates: DATEVALUE, TIMEVALUE, CDATE, DATEDIFF, DATEADD, DATEPART ('yyyy','q','m','y','d','w',
//   'ww','h','n','s' and the long names), DATESERIAL, YEAR, MONTH, DAY, HOUR, MINUTE, SECOND,
//   WEEKDAY (1 Sunday unless another first day is given), NOW(), DATE() (no arguments; SQLite's
//   date(...) with arguments stays). Date texts are read day first (the system's short date
//   dd.MM.yyyy), month first when that is no date, or as yyyy-mm-dd.
// - The post's check: NVX_SAME_AS_READ(column, value, kind) is 1 when the column still reads, as
//   a field of that kind reads it, as the value read then (bound as it was held) reads.
// A text that is no date or no number is an error of the statement, never a silent NULL; an unknown
// function stays SQLite's own error.
struct sqlite3;

namespace core {

bool registerFileEngineFunctions(sqlite3 *db);

} // namespace core
