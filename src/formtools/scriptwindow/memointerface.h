#pragma once
// MemoInterface: links the script editor to the window's scripter. Its completion list offers
// the script's routines and globals, the names registered on the scripter and the standard ones,
// and after "a." the members of the object a stands for; a routine's "(" shows its parameters.
#include "core/script/engine.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace formtools {

class ScriptEditor;

class MemoInterface : public QObject
{
    Q_OBJECT
public:
    explicit MemoInterface(QObject *parent = nullptr);

    void setScripter(script::Engine *scripter) { m_scripter = scripter; }
    script::Engine *scripter() const { return m_scripter; }
    void setEditor(ScriptEditor *editor);
    QCompleter *completer() const { return m_completer; }

    // The name being typed at a position of the text (after the last dot).
    static QString prefixAt(const QString &text, int position);
    // What may complete it, sorted, without regard to case.
    QStringList completions(const QString &text, int position) const;
    // "Name(a; var b)" for a routine; empty for a name that is none.
    QString parameterHint(const QString &text, const QString &routine) const;

    // At the editor's caret.
    void showCompletion();
    void showParameterHint();

private:
    struct ScriptNames {
        QStringList names;                  // routines and declared variables and constants
        QHash<QString, QString> signatures; // upper-case routine name -> hint
    };
    const ScriptNames &scriptNames(const QString &text) const;
    QObject *objectOfChain(const QString &chain) const;
    void insertCompletion(const QString &completion);

    QPointer<script::Engine> m_scripter;
    ScriptEditor *m_editor = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_model = nullptr;
    mutable QString m_parsedText;
    mutable ScriptNames m_parsed;
};

} // namespace formtools
