#pragma once
// The dialogs service on Qt widgets, with Turkish button texts. dialogs() uses it unless
// another service is installed.
#include "platform/dialogs.h"

namespace nvx {

class QtDialogs : public Dialogs
{
public:
    void message(MsgKind kind, const QString &text, const QString &title = QString()) override;
    Answer ask(const QString &text, bool withCancel, const QString &title = QString()) override;
    Answer ask(const QString &text, bool withCancel, const QString &title, Answer defaultAnswer, MsgKind icon) override;
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password = false) override;
    // Filters may be given in Qt form ("Metin (*.txt)") or in the "Metin|*.txt|Hepsi|*.*" form.
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    int chooseItem(const QString &title, const QStringList &items, int current = 0) override;
};

// "Metin|*.txt;*.log|Hepsi|*.*" -> "Metin (*.txt *.log);;Hepsi (*.*)"; Qt filters pass unchanged.
QString qtFileFilter(const QString &filter);

// The text a message box shows: the blanks the system's texts put before a closing "?", "!", ":"
// or ";" become non-breaking, so a wrapped line never starts with the mark alone.
QString messageBoxText(const QString &text);

} // namespace nvx
