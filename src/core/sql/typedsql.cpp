#include "core/sql/typedsql.h"

#include "core/sql/sqltokens.h"
#include "platform/dialogs.h"

namespace core {

namespace {

using sqltok::Kind;
using sqltok::Token;

// The tokenizer runs an unclosed literal or quoted name to the end of the text.
bool closed(const Token &t)
{
    const QString &s = t.text;
    if (s.size() < 2)
        return false;
    const QChar open = s.front();
    if (open == u'[')
        return s.back() == u']';
    // Doubled quotes inside: a closed one holds an even number of them.
    return s.back() == open && s.count(open) % 2 == 0;
}

bool isComment(const Token &t)
{
    return t.kind == Kind::Space && (t.text.startsWith(QLatin1String("--")) || t.text.startsWith(QLatin1String("/*")));
}

QString reason(TypedConditionFault fault)
{
    switch (fault) {
    case TypedConditionFault::Separator: return QStringLiteral("koşulda komut ayırıcı (;) olamaz");
    case TypedConditionFault::Comment: return QStringLiteral("koşulda açıklama (-- ya da /* */) olamaz");
    case TypedConditionFault::Parenthesis: return QStringLiteral("koşulun parantezleri kendi içinde kapanmalıdır");
    case TypedConditionFault::OpenLiteral: return QStringLiteral("koşulda kapanmamış bir tırnak var");
    case TypedConditionFault::Nul: return QStringLiteral("koşulda NUL karakteri (kod 0) var");
    case TypedConditionFault::None: break;
    }
    return QString();
}

} // namespace

TypedConditionFault typedConditionFault(const QString &text)
{
    if (text.contains(QChar(0)))
        return TypedConditionFault::Nul;
    int depth = 0;
    for (const Token &t : sqltok::tokenize(text)) {
        if (isComment(t))
            return TypedConditionFault::Comment;
        if ((t.kind == Kind::String || t.kind == Kind::Quoted) && !closed(t))
            return TypedConditionFault::OpenLiteral;
        if (t.kind != Kind::Punct)
            continue;
        if (t.text == u";")
            return TypedConditionFault::Separator;
        if (t.text == u"(")
            ++depth;
        else if (t.text == u")" && --depth < 0)
            return TypedConditionFault::Parenthesis;
    }
    return depth == 0 ? TypedConditionFault::None : TypedConditionFault::Parenthesis;
}

void CheckTypedCondition(const QString &field, const QString &text)
{
    const TypedConditionFault fault = typedConditionFault(text);
    if (fault != TypedConditionFault::None)
        nvx::refuse(field + QStringLiteral(" alanına yazılan koşul kullanılamaz: ") + reason(fault) + QLatin1Char('.'));
}

void CheckTypedValue(const QString &field, const QString &value)
{
    if (value.contains(QChar(0)))
        nvx::refuse(field + QStringLiteral(" alanına yazılan değer kullanılamaz: değerde NUL karakteri (kod 0) var."));
}

} // namespace core
