#pragma once
// Lets the settings loader of the data module open the database-choice dialog TFDYSec.
namespace core {
void InstallDatabaseChoice();
}
