/*
 * Installs a handler in the data module that shows the database-choice form TFDYSec modally.
 */
#include "core/dbchoice/dbchoice.h"

#include "core/forms/formopen.h"
#include "core/fsdm/databasechoice.h"

namespace core {

void InstallDatabaseChoice()
{
    SetDatabaseChoiceHandler([] { ShowFormModal(QStringLiteral("TFDYSec")); });
}

} // namespace core
