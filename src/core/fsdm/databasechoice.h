#pragma once
// Loading the settings opens the database-choice dialog when they name no usable database. The
// dialog lives above the data module, so its room installs how to open it
// (core::InstallDatabaseChoice, which core::registerCoreForms calls).
#include <functional>

void ShowDatabaseChoice();

namespace core {
void SetDatabaseChoiceHandler(std::function<void()> handler);
}
