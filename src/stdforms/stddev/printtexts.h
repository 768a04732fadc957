#pragma once
// Texts of a list form's printing that need no form: its text templates in Tsr\ and the text
// "Show SQL" shows.
#include <QString>

namespace stdforms {

// The four text templates of a form: the list and the record, for the list and for the detail.
enum class TemplateKind { List, Record, DetailList, DetailRecord };

// The template's file name as the text-report engine takes it: the first 8 characters of the
// form's name ("D" in front for the detail) with ".Lst" or ".Rpf": "FCariHar.Lst", "DFCariHar.Rpf".
QString TemplateName(const QString &formName, TemplateKind kind);
// The same below the program folder: "Tsr\FCariHar.Lst".
QString TemplatePath(const QString &formName, TemplateKind kind);

// A grid's dataset as "Show SQL" reports it.
struct ShownStatement {
    bool bound = false; // the grid is bound to a dataset
    bool open = false;
    QString sql;
};
// The list's statement; for a bound detail grid a line "Detay : (Acık) " or "Detay : (Kapalı) "
// with its statement, the same for the record grid ("Record : "), then "DB: " and the database.
QString ShowSqlText(const QString &listSql, const ShownStatement &detail, const ShownStatement &record,
                    const QString &database);

} // namespace stdforms
