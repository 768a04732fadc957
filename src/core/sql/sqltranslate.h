#pragma once
// The file-engine dialect: statements written for the file database (and stored SQL that users
// write) are rewritten so SQLite runs them. A pure function; the connection calls it on every
// statement it sends to the file engine.
//
// - SELECT [DISTINCT] TOP n -> LIMIT n at the end of the same SELECT, at every depth; a member of a
//   UNION/INTERSECT/EXCEPT with its own TOP becomes SELECT * FROM (... LIMIT n); an ORDER BY after
//   the last member orders the whole compound. TOP n PERCENT is n per cent of the rows, rounded up.
//   Rows tied with the last one are not added (LIMIT gives exactly n).
// - ISNULL(a,b) -> IFNULL(a,b); ISNULL(a) -> ((a) IS NULL); LEFT( / RIGHT( -> JLEFT( / JRIGHT( (join
//   keywords stay); DATEDIFF(d, ...) -> DATEDIFF('d', ...), the same for DATEADD and DATEPART;
//   other functions are registered on the handle under their own names
//   (registerFileEngineFunctions).
// - "+": texts join, numbers add, a number and a number text ('12') add, NULL gives NULL. Where
//   both sides are known (literals, products, joined texts) it stays "+" or becomes "||"
//   (bracketing operands where SQLite's "||" binds tighter); a text that can never be a number
//   ('Z', ' ') joins with anything. Otherwise (columns, parameters, calls) a + b -> JPLUS(a, b),
//   which decides on the values (a number and a text that is no number join).
// - #date# literals (month first, as Jet reads them) -> day serials.
// - Texts in Turkish (statements other than CREATE, ALTER, DROP): ORDER BY terms get
//   COLLATE TURKCE, and so do text literals compared with <, >, BETWEEN; with = or <> they get
//   COLLATE TURKCE_ARA unless the literal is ASCII without I/i and stands against a column
//   (NOCASE answers the same there, on the index); UPDATE's SET assignments are left alone. A LIKE on a column gets its pattern start's index ranges beside
//   it, an equality with a literal NOCASE cannot answer gets the literal's NOCASE spellings as an
//   IN beside it (sqlturkish.cpp).
// - ALTER TABLE ... ADD of a text column (TEXT, Text(20), VARCHAR, MEMO ...) without a collation of
//   its own gets COLLATE NOCASE, as the schema's text columns have.
// - Refused: ALTER TABLE ... ADD of a COUNTER / AUTOINCREMENT / IDENTITY column.
// Strings, quoted names ([..], "..", `..`) and comments are never rewritten.
#include <QSet>
#include <QString>

namespace core {

struct TranslateResult {
    QString sql;
    bool ok = true;
    QString error; // set when the statement is refused (e.g. an autoincrement column added by ALTER)
};

// nonTextColumns: names (upper case) of columns that never hold text; an ORDER BY term that is
// one of them keeps the column's own order (and its index).
TranslateResult translateFileSql(const QString &sql, const QSet<QString> &nonTextColumns = {});

} // namespace core
