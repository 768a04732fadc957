#pragma once
// Every message box, question, input box and file/printer choice goes through one service, so
// tests can script the answers and read what was shown.
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QWidget;

namespace nvx {

enum class MsgKind { Info, Warning, Error, Question };
enum class Answer { Yes, No, Cancel, Ok };

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void message(MsgKind kind, const QString &text, const QString &title = QString()) = 0;
    virtual Answer ask(const QString &text, bool withCancel, const QString &title = QString()) = 0;
    // The same question with the answer its default button (Enter) gives and the box's icon.
    // A service without default buttons asks as above.
    virtual Answer ask(const QString &text, bool withCancel, const QString &title, Answer defaultAnswer, MsgKind icon)
    {
        Q_UNUSED(defaultAnswer);
        Q_UNUSED(icon);
        return ask(text, withCancel, title);
    }
    // Returns false when cancelled.
    virtual bool inputText(const QString &title, const QString &prompt, QString &value, bool password = false) = 0;
    virtual QString openFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    // Picks one of the items; -1 when cancelled.
    virtual int chooseItem(const QString &title, const QStringList &items, int current = 0) = 0;
};

Dialogs &dialogs();
// Installs a service (tests install the scripted one); returns the previous one.
std::shared_ptr<Dialogs> setDialogs(std::shared_ptr<Dialogs> d);

// A refusal: the handler shows its message.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A silent refusal: the handler swallows it.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "abort"; }
};

[[noreturn]] void refuse(const QString &message);
[[noreturn]] void abortSilently();

// Runs fn and handles what it throws the way the application's default handler does: a refusal
// (or any other exception) is shown as an error, an abort is swallowed. Returns true when fn ran
// through without throwing.
template <typename Fn>
bool guarded(Fn &&fn);
void showException(const std::exception &e);

template <typename Fn>
bool guarded(Fn &&fn)
{
    try {
        fn();
        return true;
    } catch (const Abort &) {
    } catch (const std::exception &e) {
        showException(e);
    }
    return false;
}

// Runs a step whose errors are of no consequence (what it throws is dropped).
template <typename Fn>
void ignoringErrors(Fn &&fn)
{
    try {
        fn();
    } catch (...) {
    }
}

} // namespace nvx
