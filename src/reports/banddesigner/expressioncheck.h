#pragma once
// What "Doğrula" says of a memo's text: its [expressions] parsed as the engine parses them. A
// text with an error may stay in the design; the check names the memo and the error, as
// preparing the report does.
#include <QString>

namespace reports {
class Report;
}

namespace reports::design {

// "" when every [ ] of the text parses, else name + " : " + text + " : " + reason.
QString memoTextError(const QString &memoName, const QString &text);
// The same for a whole expression (group conditions, highlights, check boxes).
QString expressionError(const QString &owner, const QString &expression);
// The first error of the whole design (memo texts, highlights, check boxes, group conditions),
// whether or not its band would print; "" when there is none.
QString designError(const Report &report);

} // namespace reports::design
