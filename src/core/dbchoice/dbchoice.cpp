#include "core/dbchoice.h"

#include "core/formopen.h"

void ShowDatabaseChoice()
{
    // The dialog's own settings loads must not open it a second time.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    struct Reset {
        ~Reset() { showing = false; }
    } reset;
    ShowFormModal(QStringLiteral("TFDYSec"));
}
