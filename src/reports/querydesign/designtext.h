#pragma once
// The texts the report design front end writes, as pure functions: the template drawn from the
// grid's columns, the table structure text, the field chooser's SELECT, the checks and
// rewrites of the statement on memo line 1, and the names files get.
#include "core/db/dbtypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports::design {

// A grid column as the template sees it.
struct TemplateColumn {
    QString field;
    QString caption;
    core::FieldKind kind = core::FieldKind::String;
    int widthPx = 0;
    bool visible = true;
};

// The slot name of a field: ">" + name + ":N" for integers and flags, "$" + name + ":N" for
// float, currency and BCD, name + ":D" for dates and times, else the name.
QString slotName(const QString &field, core::FieldKind kind);
// The template "F3 Şablonu Oluştur" appends: twelve lines; columns that are hidden or at most
// 7 pixels wide are left out.
QStringList templateLines(const QList<TemplateColumn> &columns, const QString &brand = QStringLiteral("Moravin"));

struct StructureField {
    QString name;
    core::FieldKind kind = core::FieldKind::Unknown;
    int size = 0;
};
// "String(20)", "Integer", ... "UnKnown".
QString fieldTypeText(core::FieldKind kind, int size);
// The text "Tablo Yapısı " writes into the memo.
QStringList structureLines(const QString &table, const QList<StructureField> &fields);

// Memo line 1 of the field chooser: "SELECT A,B  FROM T WHERE 1=1 " (+ " ORDER BY " + order);
// all: "SELECT * FROM T WHERE 1=1 ".
QString chooserSelect(const QStringList &fields, const QString &table, bool all, const QString &order);

// Statements on the user, settings and folio tables are not run from here.
bool isRefusedStatement(const QString &line);
// A query: "SELECT" at characters 1 to 4 or "TRANSFORM" at 1 to 9 (upper case).
bool isQueryText(const QString &line);
// What runs for memo line 1: every "BUGUN" as the program date literal; on the file dialect the
// interval of "DATEDIFF(d" quoted.
QString runText(const QString &line, const QString &programDateLiteral, bool fileDialect);

// The wizard's SQL with "SELECT " made "SELECT TOP 100 " (the rest up to 1000 characters).
QString wizardTopSql(const QString &builderSql);
// A text on one line: CR and LF become blanks.
QString oneLine(const QString &text);

// The report file "F4 Raporu Göster" saves under Rpr\: the first 8 characters of the user code;
// "Rapor" without a user or for a code that is no plain file name.
QString previewReportName(const QString &userCode);
// An export file's name from the form's caption (kept inside its folder), with the extension.
QString exportFileName(const QString &caption, const QString &extension);

} // namespace reports::design
