/*
 * Builds the names of a form's text templates and the "Show SQL" text from plain values, so none
 * of it needs a form. TemplateName joins an optional "D" prefix, SafePathPart of the form name's
 * first eight characters and an extension chosen by the kind. TemplatePath puts that name under
 * Tsr\. ShowSqlText starts from the list's statement, adds one line per bound grid and always ends
 * with the database line.
 */
#include "stdforms/stddev/printtexts.h"

#include "stdforms/stddev/formtexts.h"

namespace stdforms {

QString TemplateName(const QString &formName, TemplateKind kind)
{
    // DetailRecord sets both flags (prefix "D" and ".Rpf"); List sets neither (no prefix and
    // ".Lst").
    const bool detail = kind == TemplateKind::DetailList || kind == TemplateKind::DetailRecord;
    const bool record = kind == TemplateKind::Record || kind == TemplateKind::DetailRecord;
    // A name is one file name below Tsr, whatever a subclass calls itself.
    return (detail ? QStringLiteral("D") : QString()) + SafePathPart(formName.left(8))
        + (record ? QStringLiteral(".Rpf") : QStringLiteral(".Lst"));
}

QString TemplatePath(const QString &formName, TemplateKind kind)
{
    return QStringLiteral("Tsr\\") + TemplateName(formName, kind);
}

QString ShowSqlText(const QString &listSql, const ShownStatement &detail, const ShownStatement &record,
                    const QString &database)
{
    QString text = listSql;
    const auto add = [&text](const QString &label, const ShownStatement &s) {
        // An unbound grid adds no line at all, whatever its open flag or statement hold.
        if (!s.bound)
            return;
        text += QLatin1Char('\n') + label + (s.open ? QStringLiteral("(Acık) ") : QStringLiteral("(Kapalı) ")) + s.sql;
    };
    add(QStringLiteral("Detay : "), detail);
    add(QStringLiteral("Record : "), record);
    return text + QLatin1Char('\n') + QStringLiteral("DB: ") + database;
}

} // namespace stdforms
