#pragma once
// The database steps of the framework login, apart from the form.
#include "core/fsdm/loginstate.h"

#include <QString>

namespace core::login {

// Once per database (CONFIG "Guncelleme"/"User Tablosu 4Guncellendi"): the USER table gets its
// identity and module columns and every column tUser declares; empty module switches become 1.
void UpgradeUserTableOnce();

// On an empty USER: the group "GENEL" (level 7, every module) and the user "S" in it, and the
// notice. True when they were created.
bool EnsureFirstUser();

enum class CheckResult { Accepted, NotFound, WrongPassword };

// Looks the user up and checks the password; on acceptance fills user. Group rows cannot log
// in. A plain stored password that matches is replaced by its hash.
CheckResult CheckUser(const QString &code, const QString &password, LoginUser &user);

// Per-user language (CONFIG "DIL"/"Program Dili Kullanıcıya Göre Değişsin"): the user's DIL
// decides the language and whether messages are translated, and the main form FMain's menu MM
// is translated. True when the setting is on.
bool ApplyUserLanguage(const QString &code);

// With "Mesaj"/"Login Yaptığında Mesajları Kontrol Et" on: offers the unread messages.
void OfferUnreadMessages(const QString &code);

} // namespace core::login
