#pragma once
// Text a user types that the program places into a statement. A typed condition (the query
// report's extra conditions, a list form's extra filter) is read with the tokenizer before it is
// placed: it must stay a piece of the one statement around it. A typed value goes into a literal
// or a bound value, where only a NUL character could still cut it short.
#include <QString>

namespace core {

enum class TypedConditionFault {
    None,
    Separator,   // ";" outside a literal: a second statement
    Comment,     // "--" or "/* */" outside a literal: the rest of the statement cut away
    Parenthesis, // closes a parenthesis it did not open, or leaves one open
    OpenLiteral, // a literal or quoted name that does not end in the text
    Nul,         // a NUL character
};

TypedConditionFault typedConditionFault(const QString &text);

// Refuses (nvx::Refusal) a condition that could change the statement around it, with one message
// that names the field it was typed into.
void CheckTypedCondition(const QString &field, const QString &text);
// Refuses a typed value that holds a NUL character.
void CheckTypedValue(const QString &field, const QString &value);

} // namespace core
