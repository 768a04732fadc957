#pragma once
// The password checks that guard administrative actions. Passwords are settings in section
// "Sistem", stored as salted hashes; a plain value left by an older database is accepted once
// and replaced by its hash.
#include <QString>

// The password named so ("Raporlama Şifresi", "FR Rapor Tasarım", ...). A name never used before
// is stored with an empty value and passes without a dialog, as does any empty password.
bool CheckNamedPassword(const QString &name);
// Always asks; passes when the entry matches "Sistem Şifresi" (an empty entry while none is set).
bool CheckSystemPassword();
