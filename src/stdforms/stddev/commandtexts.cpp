/*
 * Builds the SQL text of a LANGCAPT row and rewrites the ETIKETLER string of label captions. Each
 * value is passed through SqlQuote before the parts are joined. The caption rewrite finds a whole
 * entry with the helper below, cuts it out and appends the new entry at the end.
 */
#include "stdforms/stddev/commandtexts.h"

#include "core/fsdm/sqlroutines.h"

namespace stdforms {

QString LangCaptInsert(const QString &formName, const QString &component, const QString &caption)
{
    return QStringLiteral("INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION) VALUES (") + SqlQuote(formName)
        + QStringLiteral(", ") + SqlQuote(component) + QStringLiteral(" , ") + SqlQuote(caption) + QLatin1Char(')');
}

namespace {

// Where the entry "name=" starts: at the beginning or right after a ";"; -1 when there is none.
qsizetype entryStart(const QString &etiketler, const QString &name)
{
    const QString key = name + QLatin1Char('=');
    // Searching again from the next index skips matches inside a longer name, such as Label3=
    // within cxLabel3=, until one starts the string or follows a semicolon.
    for (qsizetype at = etiketler.indexOf(key); at >= 0; at = etiketler.indexOf(key, at + 1))
        if (at == 0 || etiketler.at(at - 1) == QLatin1Char(';'))
            return at;
    return -1;
}

constexpr qsizetype kRemovalLimit = 1000;

} // namespace

QString RenamedLabelCaptions(const QString &etiketler, const QString &name, const QString &caption)
{
    QString e = etiketler;
    const qsizetype start = entryStart(e, name);
    if (start >= 0) {
        qsizetype end = e.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = e.size();
        // The cut never reaches past index 1000: an entry from 990 to a semicolon at 1020 loses
        // only ten characters, and one starting at or past 1000 loses nothing, since end is then
        // not above start.
        end = qMin(end, kRemovalLimit);
        if (end > start)
            e.remove(start, end - start);
    }
    return e + name + QLatin1Char('=') + caption + QLatin1Char(';');
}

} // namespace stdforms
