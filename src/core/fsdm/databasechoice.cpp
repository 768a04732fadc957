#include "core/fsdm/databasechoice.h"

namespace {
std::function<void()> &handler()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void ShowDatabaseChoice()
{
    // The dialog's own settings loads must not open it a second time.
    static bool showing = false;
    if (showing || !handler())
        return;
    showing = true;
    struct Reset {
        ~Reset() { showing = false; }
    } reset;
    handler()();
}

namespace core {

void SetDatabaseChoiceHandler(std::function<void()> h)
{
    handler() = std::move(h);
}

} // namespace core
