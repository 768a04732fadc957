#pragma once
// What follows a change of database in the choice dialog: the connection is rebuilt from the
// settings just written, the rights switch and the status line follow the new database, and the
// logged-in user is looked up there again.
namespace core {

// The settings count as chosen; the parameter cache is emptied, the settings are loaded again
// and the main connection opens on them.
void ApplyDatabaseChoice();

// The rights switch is read from the new database and the status line is shown again.
void RefreshRightsAndStatus();

// The current user is looked up in the new database with the password typed at login (a group
// row never matches; a user without a password always does). Found: group, name and level are
// taken from the row. Not found: the login form is shown.
void RecheckUser();

} // namespace core
