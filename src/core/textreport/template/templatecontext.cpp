#include "core/textreport/template/templatecontext.h"

namespace core {

QString TemplateContext::sqlBusinessDate() const
{
    if (sqlProgramDate)
        return sqlProgramDate();
    // The SQL Server literal form, as the framework writes dates when nothing better is known.
    return QLatin1Char('\'') + businessDate().toString(QStringLiteral("MM.dd.yyyy")) + QLatin1Char('\'');
}

TemplateContext &templateContext()
{
    static TemplateContext ctx;
    return ctx;
}

} // namespace core
