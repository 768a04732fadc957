#pragma once
// The texts the rights, history, language and label commands of a list form make, as pure
// functions: the status line of the rights, the filters the rights editor and the record history
// open on, the language table's rows and the label captions kept in ETIKETLER.
#include <QString>

namespace stdforms {

// "User : G    Form : C  ve  C Menu ".
QString RightsStatusText(const QString &group, const QString &caption);
// The rights editor's rows: the form's own and its menu's.
QString RightsEditorFilter(const QString &caption);
// The log rows of one record of one table.
QString RecordHistoryFilter(const QString &key, const QString &table);
// One LANGCAPT row of a captioned component.
QString LangCaptInsert(const QString &formName, const QString &component, const QString &caption);

// ETIKETLER after a label got a new caption: the label's old text is removed up to its ";" (the
// ";" stays, and the removal ends at the 1000th character) and "name=caption;" is appended. Only a
// whole entry of that name counts: "Label3=" inside "cxLabel3=" is another label's.
QString RenamedLabelCaptions(const QString &etiketler, const QString &name, const QString &caption);

} // namespace stdforms
