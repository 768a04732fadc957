/*
 * Provides a dialogs service with no user interface. Questions take their answers from the answers
 * queue, and text, file and item choices take theirs from the inputs queue, both consumed in call
 * order. Messages and questions are recorded in shown for texts() and lastText() to read. clear()
 * empties all three.
 */
#include "platform/scripteddialogs.h"

namespace nvx {

namespace {

// The next queued input, or an invalid value when none is left.
QVariant takeInput(QQueue<QVariant> &inputs)
{
    return inputs.isEmpty() ? QVariant() : inputs.dequeue();
}

} // namespace

void ScriptedDialogs::message(MsgKind kind, const QString &text, const QString &title)
{
    // Only messages and questions are recorded; inputs and file choices are not.
    shown.append({kind, text, title});
}

Answer ScriptedDialogs::ask(const QString &text, bool withCancel, const QString &title)
{
    return ask(text, withCancel, title, Answer::Yes, MsgKind::Question);
}

Answer ScriptedDialogs::ask(const QString &text, bool withCancel, const QString &title, Answer defaultAnswer,
                            MsgKind icon)
{
    // Recorded with kind Question whatever icon was asked for; the icon is kept in its own field.
    shown.append({MsgKind::Question, text, title, defaultAnswer, icon});
    // With no scripted answer left, the question's default answer is returned.
    return answers.isEmpty() ? defaultAnswer : answers.dequeue();
}

bool ScriptedDialogs::inputText(const QString &title, const QString &prompt, QString &value, bool password)
{
    const QVariant v = takeInput(inputs);
    // With no input left, the call returns false and value stays unchanged.
    if (!v.isValid())
        return false;
    value = v.toString();
    return true;
}

QString ScriptedDialogs::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    // With no input left, the result is an empty string.
    return takeInput(inputs).toString();
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return takeInput(inputs).toString();
}

int ScriptedDialogs::chooseItem(const QString &title, const QStringList &items, int current)
{
    const QVariant v = takeInput(inputs);
    bool ok = false;
    const int i = v.toInt(&ok);
    // A missing input, a non-integer or an index outside items gives -1; current is not used.
    return v.isValid() && ok && i >= 0 && i < items.size() ? i : -1;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.text);
    return out;
}

QString ScriptedDialogs::lastText() const
{
    // Empty string when nothing has been shown.
    return shown.isEmpty() ? QString() : shown.constLast().text;
}

void ScriptedDialogs::clear()
{
    answers.clear();
    inputs.clear();
    shown.clear();
}

} // namespace nvx
