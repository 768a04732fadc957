#pragma once
// The query report file (".RPR"): line 1 the report SQL, an optional output line, then a text
// design in the template grammar. These are the file's own rules, without widgets: where a file is
// read from, what its lines mean, which names belong to it, and how it is read and written.
#include "platform/text/textfile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace reports {

struct ReportLocation {
    QString path;     // the file actually read
    QString fileName; // its name without folders
};

// A name holding "\" or "/" is a path used as given (the name is its last part); a bare name lies
// in Rpr\, or on SQL Server in RprSS\ when the file exists there.
ReportLocation locateReport(const QString &reportFileName, bool server);

// A second line that reads as a whole number once every blank is removed; nullopt otherwise.
std::optional<int> outputKindOfLine(const QString &line);

struct QueryReportText {
    QString sql;                    // line 1
    std::optional<int> outputKind;  // line 2, when it is an output line
    QStringList design;             // every other line
};
QueryReportText splitReport(const QStringList &lines);

// Output 7 needs its second-engine design; without it the report goes to the spreadsheet (2).
int effectiveOutputKind(int kind, bool fr3DesignExists);
inline constexpr int kSpreadsheetOutput = 2;
inline constexpr int kChartOutput = 4;
inline constexpr int kFirstEngineOutput = 6;
inline constexpr int kSecondEngineOutput = 7;

// The file name cut before the first ".RPR" (upper-case search): without ".RPR" it is empty.
QString reportBaseName(const QString &fileName);
QString frfDesignName(const QString &fileName);
QString fr3DesignName(const QString &fileName);
// ".SBL" in the name: the design is printed once for every row.
bool isPerRecordTemplate(const QString &fileName);

// The last design line holding a title word, trimmed; empty when none does.
QString reportTitle(const QStringList &design);

// The field a slot names (its content without brackets and format characters, a ":" with the
// character after it dropped); empty for slots holding "#" and slots that name nothing.
QString slotFieldName(const QString &slot);
QStringList slotFieldNames(const QString &line);

struct DesignFields {
    QString designText;     // the whole design, or empty without a detail line (and not per record)
    QStringList fieldNames; // slots of the detail lines, left to right, duplicates kept
};
DesignFields readDesign(const QStringList &design, bool perRecord);

enum class ValueKind { Text, Number, Date };
// ":N" after the field in the design marks a number, ":D" a date.
ValueKind fieldValueKind(const QString &designText, const QString &field);

struct ReportLines {
    QStringList lines;
    nvx::TextEncoding encoding = nvx::TextEncoding::Utf8;
    bool ok = false;
};
// Lines of a file (CR LF or LF).
ReportLines readReportLines(const QString &path);
// Every line ended by CR LF, in the encoding given; false when the file could not be written.
bool writeReportLines(const QString &path, const QStringList &lines, nvx::TextEncoding encoding);

} // namespace reports
