/*
 * Text builders for the query report designer, all free of state. They turn grid columns into a
 * text template with bracketed slots, describe a table's fields, build SELECT statements, screen
 * and rewrite the statement line, and derive file names. Each result depends only on the arguments
 * and the helpers called.
 */
#include "reports/querydesign/designtext.h"

#include "core/excel/excelnames.h"
#include "platform/paths.h"
#include "reports/queryreport/reportsql.h"

namespace reports::design {

using core::FieldKind;

QString slotName(const QString &field, FieldKind kind)
{
    switch (kind) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Boolean:
    case FieldKind::AutoInc:
    case FieldKind::LargeInt:
        return QLatin1Char('>') + field + QStringLiteral(":N");
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
        return QLatin1Char('$') + field + QStringLiteral(":N");
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return field + QStringLiteral(":D");
    default:
        return field;
    }
}

QStringList templateLines(const QList<TemplateColumn> &columns, const QString &brand)
{
    // The 78 blanks push the date and time lines to the right of the template.
    const QString margin(78, QLatin1Char(' '));
    QString captions = QStringLiteral(" ");
    QString dashes = QStringLiteral(" ");
    QString detail = QStringLiteral("{");
    for (const TemplateColumn &c : columns) {
        if (!c.visible || c.widthPx <= 7)
            continue;
        const QString slot = slotName(c.field, c.kind);
        // A column is at least its slot plus two brackets wide and otherwise widthPx/8, capped at
        // 20. For example, 100 px with slot "$Tutar:N" (8 characters) gives max(12, 10) = 12, and
        // 400 px gives 20.
        const int w = qMax(qMin(c.widthPx / 8, 20), int(slot.size()) + 2);
        captions += QLatin1Char(' ') + c.caption.leftJustified(w, QLatin1Char(' '));
        dashes += QLatin1Char(' ') + QString(w, QLatin1Char('-'));
        // The slot is padded to w-2 so that "[", the slot and "]" fill w characters. Each column
        // also starts with one blank in all three lines, keeping captions, dashes and slots
        // aligned.
        detail += QStringLiteral(" [") + slot.leftJustified(w - 2, QLatin1Char(' ')) + QLatin1Char(']');
    }
    detail += QLatin1Char('}');
    return {QString(),
            brand,
            margin + QStringLiteral("Tarih       : [BUGUN   ]"),
            margin + QStringLiteral("Saat        :   [BUSAAT]"),
            margin + QStringLiteral("Alındığı T. : [GTARIH  ]"),
            QString(),
            QString(25, QLatin1Char(' ')) + QStringLiteral("............      LİSTESİ  "),
            QString(),
            QString(),
            captions,
            dashes,
            detail};
}

QString fieldTypeText(FieldKind kind, int size)
{
    switch (kind) {
    case FieldKind::String:
    case FieldKind::WideString:
        // Only string kinds carry a size, e.g. String(20). The size is ignored for every other
        // kind.
        return QStringLiteral("String(") + QString::number(size) + QLatin1Char(')');
    case FieldKind::SmallInt:
        return QStringLiteral("SmallInt");
    case FieldKind::Integer:
        return QStringLiteral("Integer");
    case FieldKind::Word:
        return QStringLiteral("Word");
    case FieldKind::Boolean:
        return QStringLiteral("Boolean");
    case FieldKind::Float:
        return QStringLiteral("Float");
    case FieldKind::Date:
    // Dates, times and date-times all read "Date".
    case FieldKind::Time:
    case FieldKind::DateTime:
        return QStringLiteral("Date");
    case FieldKind::AutoInc:
        return QStringLiteral("AutoNumber");
    case FieldKind::Memo:
        return QStringLiteral("Memo");
    case FieldKind::LargeInt:
        return QStringLiteral("LargeInt");
    default:
        return QStringLiteral("UnKnown");
    }
}

QStringList structureLines(const QString &table, const QList<StructureField> &fields)
{
    QStringList out{table, QString(), QString(), QStringLiteral("Field Name          Field Type "),
                    QStringLiteral("---------------     ------------")};
    for (const StructureField &f : fields)
        out << f.name.leftJustified(15, QLatin1Char(' ')) + QStringLiteral(" :  ") + fieldTypeText(f.kind, f.size);
    return out;
}

QString chooserSelect(const QStringList &fields, const QString &table, bool all, const QString &order)
{
    // The list's last separator becomes a blank: two blanks stand before FROM.
    QString list = all ? QStringLiteral("*") : fields.join(QLatin1Char(','));
    if (!all && !fields.isEmpty())
        list += QLatin1Char(' ');
    QString sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 1=1 ");
    // An order of blanks adds nothing. Any other order is appended exactly as given, untrimmed.
    if (!order.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

bool isRefusedStatement(const QString &line)
{
    const QString up = line.toUpper();
    const auto has = [&up](const char *word) { return up.contains(QLatin1String(word)); };
    // These are substring tests on the upper-cased line, so "USER" or "CONFIG" anywhere refuses
    // it, e.g. a column named USERNAME. FOLYOISL refuses only together with DELETE or UPDATE on
    // the same line.
    return has("USER") || (has("FOLYOISL") && has("DELETE")) || (has("FOLYOISL") && has("UPDATE")) || has("CONFIG");
}

bool isQueryText(const QString &line)
{
    return reports::isQueryStatement(line);
}

QString runText(const QString &line, const QString &programDateLiteral, bool fileDialect)
{
    return reports::withDateWords(line, programDateLiteral, !fileDialect);
}

QString wizardTopSql(const QString &builderSql)
{
    // The first 7 characters are dropped unchecked, so the input must begin with "SELECT ". For
    // example, "SELECT A FROM T" becomes "SELECT TOP 100 A FROM T".
    return QStringLiteral("SELECT TOP 100 ") + builderSql.mid(7, 1000);
}

QString oneLine(const QString &text)
{
    QString out = text;
    // CR and LF are replaced separately, so "\r\n" becomes two blanks. Unicode paragraph and line
    // separators become blanks too.
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QChar::ParagraphSeparator, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
    return out;
}

QString previewReportName(const QString &userCode)
{
    const QString name = userCode.left(8);
    // A blank code, a name isPlainFileName rejects, or one containing ".." falls back to "Rapor".
    if (name.trimmed().isEmpty() || !nvx::isPlainFileName(name) || name.contains(QLatin1String("..")))
        return QStringLiteral("Rapor");
    return name;
}

QString exportFileName(const QString &caption, const QString &extension)
{
    QString name = core::excel::fileNameFor(caption);
    // Removes the ".xlsx" that fileNameFor ends with, so the chosen extension replaces it, e.g.
    // ".xlsx" becomes ".csv".
    name.chop(5); // ".xlsx"
    return name + QLatin1Char('.') + extension;
}

} // namespace reports::design
