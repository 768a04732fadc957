/*
 * Checks memo text and expressions for the designer by running the engine's parsers and catching
 * ExprError. A failure gives "owner : text : reason"; success, or a blank expression, gives an
 * empty string.
 */
#include "reports/designer/expressioncheck.h"

#include "reports/engine/compiledreport.h"

namespace reports::design {

QString memoTextError(const QString &memoName, const QString &text)
{
    try {
        detail::splitMemoText(text);
    } catch (const ExprError &e) {
        return memoName + QStringLiteral(" : ") + text + QStringLiteral(" : ") + e.reason();
    }
    return QString();
}

QString expressionError(const QString &owner, const QString &expression)
{
    if (expression.trimmed().isEmpty())
        return QString();
    try {
        parseExpression(expression);
    } catch (const ExprError &e) {
        return owner + QStringLiteral(" : ") + expression + QStringLiteral(" : ") + e.reason();
    }
    return QString();
}

} // namespace reports::design
