#pragma once
// The test double of the dialogs service: answers are queued, texts are recorded.
#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QVariant>

namespace nvx {

class ScriptedDialogs : public Dialogs
{
public:
    struct Shown {
        MsgKind kind;
        QString text;
        QString title;
        Answer defaultAnswer = Answer::Yes; // questions: what Enter answers
        MsgKind icon = MsgKind::Question;
    };

    void message(MsgKind kind, const QString &text, const QString &title) override;
    Answer ask(const QString &text, bool withCancel, const QString &title) override;
    Answer ask(const QString &text, bool withCancel, const QString &title, Answer defaultAnswer, MsgKind icon) override;
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    int chooseItem(const QString &title, const QStringList &items, int current) override;

    // Queue answers; an unqueued question gets its default answer (Yes unless the asker named
    // another), an input box is cancelled,
    // a file dialog returns "", a choice returns -1.
    QQueue<Answer> answers;
    QQueue<QVariant> inputs; // QString for text, file names; int for choices; invalid = cancel
    QList<Shown> shown;      // messages and questions in order
    QStringList texts() const;
    QString lastText() const;
    void clear();
};

} // namespace nvx
