/*
 * Turns parse failures of the engine's expression code into one-line messages for the designer.
 * Each check runs the parser only for its throw, catches ExprError and joins owner, source text
 * and reason with " : ". designError walks pages, bands and objects in order and returns the first
 * message it builds, so later errors stay hidden until that one is fixed.
 */
#include "reports/banddesigner/expressioncheck.h"

#include "reports/engine/compiledreport.h"
#include "reports/engine/reportmodel.h"

namespace reports::design {

QString memoTextError(const QString &memoName, const QString &text)
{
    try {
        // Only the splitting of the memo text into its parts is run and its result is dropped; a
        // throw is the only outcome that matters.
        detail::splitMemoText(text);
    } catch (const ExprError &e) {
        return memoName + QStringLiteral(" : ") + text + QStringLiteral(" : ") + e.reason();
    }
    return QString();
}

QString expressionError(const QString &owner, const QString &expression)
{
    // A blank or whitespace-only expression counts as none and is never parsed, so empty
    // highlights, conditions and check box expressions give no error.
    if (expression.trimmed().isEmpty())
        return QString();
    try {
        parseExpression(expression);
    } catch (const ExprError &e) {
        return owner + QStringLiteral(" : ") + expression + QStringLiteral(" : ") + e.reason();
    }
    return QString();
}

QString designError(const Report &report)
{
    for (const auto &page : report.pages)
        for (const auto &band : page->bands) {
            if (band->kind == BandKind::GroupHeader) {
                const QString e = expressionError(band->name, band->condition);
                if (!e.isEmpty())
                    return e;
            }
            for (const auto &o : band->objects) {
                QString e;
                if (o->type() == NodeType::Memo) {
                    const auto &m = static_cast<const Memo &>(*o);
                    e = memoTextError(m.name, m.text);
                    // The highlight is checked only once the memo's text is free of errors, so a
                    // memo reports at most one error.
                    if (e.isEmpty())
                        e = expressionError(m.name, m.highlight);
                } else if (o->type() == NodeType::CheckBox) {
                    e = expressionError(o->name, static_cast<const CheckBox &>(*o).expression);
                }
                if (!e.isEmpty())
                    return e;
            }
        }
    return QString();
}

} // namespace reports::design
