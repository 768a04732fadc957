/*
 * Holds the process-wide Dialogs service behind a mutex and creates the Qt-backed one on first
 * use. refuse and abortSilently throw, and showException turns a caught exception into an error
 * message, staying silent for Abort.
 */
#include "platform/dialogs.h"

#include "platform/qtdialogs.h"

#include <mutex>

namespace nvx {

namespace {

std::mutex &serviceMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Dialogs> &service()
{
    static std::shared_ptr<Dialogs> s;
    return s;
}

} // namespace

Dialogs &dialogs()
{
    std::lock_guard<std::mutex> lock(serviceMutex());
    if (!service())
        service() = std::make_shared<QtDialogs>();
    return *service();
}

std::shared_ptr<Dialogs> setDialogs(std::shared_ptr<Dialogs> d)
{
    std::lock_guard<std::mutex> lock(serviceMutex());
    std::shared_ptr<Dialogs> previous = std::move(service());
    service() = std::move(d);
    return previous;
}

Refusal::Refusal(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

void refuse(const QString &message)
{
    throw Refusal(message);
}

void abortSilently()
{
    throw Abort();
}

void showException(const std::exception &e)
{
    if (dynamic_cast<const Abort *>(&e))
        return;
    // A Refusal shows its own QString message as given; any other exception shows what() read as
    // UTF-8.
    const auto *refusal = dynamic_cast<const Refusal *>(&e);
    const QString text = refusal ? refusal->message() : QString::fromUtf8(e.what());
    dialogs().message(MsgKind::Error, text);
}

} // namespace nvx
