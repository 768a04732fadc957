/*
 * Provides completion and parameter hints for the script editor. setEditor links the editor's
 * requests to showCompletion and showParameterHint, which read the editor's text and caret.
 * Candidate names come from three sources merged without regard to case: the script's own
 * declarations (a token scan cached by text), the scripter's registered names, and the standard
 * routines. After a dot, the members of the object the dotted chain leads to are offered instead.
 * Choosing a completion replaces the partial name before the caret.
 */
#include "formtools/scriptwindow/memointerface.h"

#include "core/script/engine.h"
#include "core/script/hostmembers.h"
#include "core/script/lexer.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines.h"
#include "formtools/scriptwindow/scripteditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QScrollBar>
#include <QStringListModel>
#include <QToolTip>

namespace formtools {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Where the name ending at `end` starts.
int nameStart(const QString &text, int end)
{
    int start = end;
    // Example: in "x := Edit1" with end 10, the walk stops at 5, the start of "Edit1"; digits
    // count as name characters, so a leading digit is taken in too.
    while (start > 0 && isNameChar(text.at(start - 1)))
        --start;
    return start;
}

QString arguments(int count)
{
    QStringList args;
    for (int i = 1; i <= count; ++i)
        args << QStringLiteral("Arg%1").arg(i);
    // Example: 3 gives "Arg1; Arg2; Arg3", and 0 gives an empty string.
    return args.join(QStringLiteral("; "));
}

void addUnique(QStringList &list, const QString &name)
{
    // The check ignores case, so "Edit1" and "EDIT1" appear once, in the first spelling added.
    if (!name.isEmpty() && !list.contains(name, Qt::CaseInsensitive))
        list << name;
}

} // namespace

MemoInterface::MemoInterface(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("MemoInterface"));
    m_model = new QStringListModel(this);
    m_completer = new QCompleter(m_model, this);
    m_completer->setObjectName(QStringLiteral("CompletionList"));
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &c) { insertCompletion(c); });
}

void MemoInterface::setEditor(ScriptEditor *editor)
{
    m_editor = editor;
    m_completer->setWidget(editor);
    editor->setCompleter(m_completer);
    connect(editor, &ScriptEditor::completionRequested, this, [this] { showCompletion(); });
    connect(editor, &ScriptEditor::parameterHintRequested, this, [this] { showParameterHint(); });
}

QString MemoInterface::prefixAt(const QString &text, int position)
{
    const int start = nameStart(text, position);
    return text.mid(start, position - start);
}

// Read from the tokens, not the tree: text being typed seldom parses, but it nearly always
// splits into tokens. Routines with their parameters, and the names of var and const sections
// (a routine's locals among them).
const MemoInterface::ScriptNames &MemoInterface::scriptNames(const QString &text) const
{
    // The same text returns the cached result without tokenizing; the cache members are written
    // from this const method.
    if (text == m_parsedText)
        return m_parsed;
    std::vector<script::Token> t;
    try {
        t = script::tokenize(text);
    } catch (const script::ScriptError &) {
        // The cache is left untouched, so it still matches its old text.
        return m_parsed; // an open string or comment: the names of the last text that split
    }
    m_parsedText = text;
    m_parsed = ScriptNames();
    using Type = script::Token::Type;
    enum class Section { None, Var, Const } section = Section::None;
    bool skipping = false; // a type or a constant's value, up to its ';'
    // i + 1 < size keeps the lookahead t[i + 1] valid; the last token is never examined itself.
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const script::Token &k = t[i];
        if (k.isKeyword("PROCEDURE") || k.isKeyword("FUNCTION")) {
            section = Section::None;
            if (t[i + 1].type != Type::Identifier)
                continue;
            const script::Token &name = t[++i];
            QStringList params;
            if (t[i + 1].isSymbol("(")) {
                bool byRef = false;
                bool type = false;
                // Names before ":" are parameters; after the type marker, tokens are skipped until
                // ";". Example: "(var A, B: Integer; C: string)" gives "var A", "var B", "C".
                for (i += 2; i < t.size() && !t[i].isSymbol(")") && t[i].type != Type::EndOfFile; ++i) {
                    if (t[i].isSymbol(";")) {
                        byRef = type = false;
                    } else if (t[i].isSymbol(":")) {
                        type = true;
                    } else if (t[i].isKeyword("VAR")) {
                        byRef = true;
                    } else if (t[i].type == Type::Identifier && !type) {
                        params << (byRef ? QStringLiteral("var ") : QString()) + t[i].text;
                    }
                }
            }
            addUnique(m_parsed.names, name.text);
            // parameterHint looks this up with the routine name in upper case.
            m_parsed.signatures.insert(name.key, QStringLiteral("%1(%2)").arg(name.text, params.join(QStringLiteral("; "))));
        } else if (k.isKeyword("VAR") || k.isKeyword("CONST")) {
            section = k.isKeyword("VAR") ? Section::Var : Section::Const;
            skipping = false;
        } else if (k.isKeyword("BEGIN") || (k.type == Type::Keyword && !skipping)) {
            section = Section::None;
        } else if (section != Section::None) {
            if (k.isSymbol(";"))
                skipping = false;
            else if (k.isSymbol(":") || k.isSymbol("="))
                skipping = true;
            else if (k.type == Type::Identifier && !skipping)
                addUnique(m_parsed.names, k.text);
        }
    }
    return m_parsed;
}

// "Edit1" or "Self.Panel1": the object the names lead to; nullptr when they lead nowhere.
QObject *MemoInterface::objectOfChain(const QString &chain) const
{
    if (!m_scripter)
        return nullptr;
    const QStringList names = chain.split(QLatin1Char('.'));
    QObject *o = m_scripter->objectNamed(names.first());
    // The first name is resolved by the scripter, each later one as a named child; a miss anywhere
    // gives nullptr.
    for (qsizetype i = 1; o && i < names.size(); ++i)
        o = script::findNamedChild(o, names.at(i));
    return o;
}

QStringList MemoInterface::completions(const QString &text, int position) const
{
    // The position is clamped, so a caret outside the text still gives a valid prefix.
    position = qBound(0, position, int(text.size()));
    const int start = nameStart(text, position);
    const QString prefix = text.mid(start, position - start);
    QStringList candidates;
    if (start > 0 && text.at(start - 1) == QLatin1Char('.')) {
        // The names joined by dots before the member being typed.
        int chainStart = start - 1;
        // Example: "Self.Panel1.Ed" with the caret at the end walks back over Panel1 and Self, so
        // the chain is "Self.Panel1".
        for (;;) {
            const int s = nameStart(text, chainStart);
            // A dot with no name before it ends the walk; the chain is then empty and gives no
            // candidates.
            if (s == chainStart)
                break;
            chainStart = s;
            if (chainStart > 0 && text.at(chainStart - 1) == QLatin1Char('.'))
                --chainStart;
            else
                break;
        }
        const QString chain = text.mid(chainStart, start - 1 - chainStart);
        if (QObject *o = chain.isEmpty() ? nullptr : objectOfChain(chain))
            candidates = m_scripter->memberNames(o);
    } else {
        candidates = scriptNames(text).names;
        if (m_scripter)
            for (const QString &n : m_scripter->registeredNames())
                addUnique(candidates, n);
        for (const QString &n : script::stdNames())
            addUnique(candidates, n);
    }
    QStringList out;
    for (const QString &c : candidates)
        if (c.startsWith(prefix, Qt::CaseInsensitive))
            out << c;
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString MemoInterface::parameterHint(const QString &text, const QString &routine) const
{
    const QString key = routine.toUpper();
    const ScriptNames &names = scriptNames(text);
    // The script's own routines come first, then registered ones (a negative arity shows "..."),
    // then the standard routines.
    if (const auto it = names.signatures.find(key); it != names.signatures.end())
        return *it;
    if (m_scripter)
        if (const std::optional<int> arity = m_scripter->registeredArity(routine))
            return QStringLiteral("%1(%2)").arg(routine, *arity < 0 ? QStringLiteral("...") : arguments(*arity));
    if (const script::StdRoutine *r = script::findStdRoutine(key)) {
        if (r->maxArgs == script::kAnyArgs)
            return QStringLiteral("%1(...)").arg(routine);
        QString args = arguments(r->minArgs);
        // Example: minArgs 1 and maxArgs 3 give "Arg1; [Arg2]; [Arg3]"; minArgs 0 and maxArgs 1
        // give "[Arg1]".
        for (int i = r->minArgs + 1; i <= r->maxArgs; ++i)
            args += QStringLiteral("%1[Arg%2]").arg(i > 1 ? QStringLiteral("; ") : QString()).arg(i);
        return QStringLiteral("%1(%2)").arg(routine, args);
    }
    return QString();
}

void MemoInterface::showCompletion()
{
    if (!m_editor)
        return;
    const QString text = m_editor->toPlainText();
    const int position = m_editor->textCursor().position();
    const QStringList list = completions(text, position);
    if (list.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_model->setStringList(list);
    // The list is already filtered by the typed prefix, so the completer's own prefix is cleared,
    // and the first entry is preselected.
    m_completer->setCompletionPrefix(QString());
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    QRect r = m_editor->cursorRect();
    // The popup is made as wide as its widest entry plus the scroll bar.
    r.setWidth(m_completer->popup()->sizeHintForColumn(0) + m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(r);
}

void MemoInterface::showParameterHint()
{
    if (!m_editor)
        return;
    const QString text = m_editor->toPlainText();
    // The caret stands after "(".
    const int open = m_editor->textCursor().position() - 1;
    if (open < 0 || text.at(open) != QLatin1Char('('))
        return;
    // The routine name is the name ending right at "("; a space before "(" gives an empty name.
    const QString hint = parameterHint(text, prefixAt(text, open));
    if (!hint.isEmpty())
        QToolTip::showText(m_editor->viewport()->mapToGlobal(m_editor->cursorRect().bottomLeft()), hint, m_editor);
}

void MemoInterface::insertCompletion(const QString &completion)
{
    if (!m_editor)
        return;
    QTextCursor c = m_editor->textCursor();
    const QString text = m_editor->toPlainText();
    const int start = nameStart(text, c.position());
    // The selection runs back from the caret to the start of the name, so the typed prefix is
    // replaced: "Ed" with "Edit1" becomes "Edit1", not "EdEdit1".
    c.setPosition(start, QTextCursor::KeepAnchor);
    c.insertText(completion);
    m_editor->setTextCursor(c);
}

} // namespace formtools
