#pragma once
// The database-choice dialog, shown when the settings name no usable database.
void ShowDatabaseChoice();
