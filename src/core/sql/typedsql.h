#pragma once
// Text a user types that the program places into a statement. A typed condition (the query
// report's extra conditions, a list form's extra filter) is read with the tokenizer, the way the
// engine that runs it reads text, before it is placed: it must stay a piece of the one statement
// around it and look only at the rows that statement reads. A typed value goes into a literal or
// a bound value, where only a NUL character could still cut it short.
#include "core/sql/sqltokens.h"

#include <QString>

namespace core {

enum class TypedConditionFault {
    None,
    Separator,   // ";" outside a literal: a second statement
    Comment,     // "--" or "/* */" outside a literal: the rest of the statement cut away
    Parenthesis, // closes a parenthesis it did not open, or leaves one open
    OpenLiteral, // a literal or quoted name that does not end in the text
    Nul,         // a NUL character
    Query,       // a sub-query, a set operator or a statement's keyword: reads or does what the form does not
    Statement,   // a stored condition that starts a statement of its own (on SQL Server no ";" is needed)
};

// Who wrote the condition.
enum class ConditionWriter {
    User,     // typed into a form by whoever uses it: a condition on the rows the form shows
    Designer, // stored behind the system password, like a report's own SQL: sub-queries may read other tables
};

TypedConditionFault typedConditionFault(const QString &text, sqltok::Dialect dialect,
                                        ConditionWriter writer = ConditionWriter::User);

// Refuses (nvx::Refusal) a condition that could change the statement around it or read beyond
// its rows, with one message that names the field it was typed into.
void CheckTypedCondition(const QString &field, const QString &text, sqltok::Dialect dialect,
                         ConditionWriter writer = ConditionWriter::User);
// Refuses a typed value that holds a NUL character.
void CheckTypedValue(const QString &field, const QString &value);

// The statement with a typed condition beside the own condition of each WHERE written in capitals
// outside literals and quoted names, sub-queries' included: "WHERE (own) AND (typed)", so what the
// statement's writer chose always holds. A WHERE written otherwise is left alone.
QString joinTypedCondition(const QString &sql, const QString &typed, sqltok::Dialect dialect);
// Whether the statement has a WHERE that joinTypedCondition joins to.
bool hasCapitalWhere(const QString &sql, sqltok::Dialect dialect);

} // namespace core
