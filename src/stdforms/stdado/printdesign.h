#pragma once
// What the printing of the older list form base decides without a form: the names of its text
// templates in Tsr\, the default record template, the text LOGO shows and the record print's
// design chosen from the layout file.
#include <QString>
#include <QStringList>

#include <functional>

namespace stdforms::stdado {

// The list template: the first 8 characters of the form's name with ".Lst" ("FCariHar.Lst").
QString ListTemplateName(const QString &formName);
// A record template: the first 8 characters of the name with ".Rpf"; the detail's is the one of
// "D" + the form's name ("DFCariHa.Rpf").
QString RecordTemplateName(const QString &name);
// The detail list template: "D" and the first 7 characters of the form's name with ".Lst".
QString DetailListTemplateName(const QString &formName);
QString DetailRecordTemplateName(const QString &formName);
// The template below the program folder: "Tsr\" + name.
QString TsrPath(const QString &templateName);

// The default record template: per field its name padded to 20, " : [", the name and "]".
QStringList RecordTemplateLines(const QStringList &fieldNames);

// What LOGO shows: the list's statement; for a form with a detail grid a line "Detay : (Acık) "
// or "Detay : (Kapalı) " with the detail's statement.
struct DetailStatement {
    bool present = false;
    bool open = false;
    QString sql;
};
QString ListStatementsText(const QString &listSql, const DetailStatement &detail);

// The design of the record print.
struct ReportFormChoice {
    bool found = false;
    QString design;      // the name of the design: FRF\<design>.FRF, FR3\<design>.FR3 or Tsr\<design>.Rpf
    QString useDesigned; // "Yazdır"/"FRF Dizaynı Kullan": "1" prints through a designed report
};
// The chooser of a design: given the keys of "Raporlar" (the first one selected), the index of
// the chosen key, or -1 when the user cancelled.
using DesignChooser = std::function<int(const QStringList &keys)>;
// Reads the layout file: nothing is found without it. An empty "Raporlar" gets the entry
// "<form> Formu=<form>"; one key names the design by its value; of two or more the chooser picks.
// An empty switch becomes "1" and is written back.
ReportFormChoice ChooseReportForm(const QString &layoutPath, const QString &formName, const DesignChooser &choose);

} // namespace stdforms::stdado
