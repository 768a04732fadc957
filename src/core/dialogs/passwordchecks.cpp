#include "core/dialogs/passwordchecks.h"

#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/login/passwordhash.h"

namespace {

const QString kNoRights = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

// Shows the password dialog with an empty, unconfirmed entry; true when it was confirmed.
bool askPassword(const QString &caption)
{
    EnteredPassword.clear();
    PasswordConfirmed = false;
    TFSifreGir dialog;
    dialog.setWindowTitle(caption);
    core::RunModal(&dialog);
    return PasswordConfirmed;
}

// Compares the entry with the stored setting (read again now); a matching plain value is
// replaced by its hash.
bool matchesSetting(const QString &key, const QString &typed)
{
    const QString stored = GetParam(core::keys::SecSistem, key, QString());
    QString upgraded;
    if (!core::VerifyPassword(typed, stored, &upgraded))
        return false;
    if (!upgraded.isEmpty())
        SetParam(core::keys::SecSistem, key, upgraded);
    return true;
}

bool checkWithDialog(const QString &caption, const QString &key)
{
    if (askPassword(caption) && matchesSetting(key, EnteredPassword))
        return true;
    ShowInfo(kNoRights);
    return false;
}

} // namespace

bool CheckNamedPassword(const QString &name)
{
    if (GetParam(core::keys::SecSistem, name, QString()).isEmpty())
        return true;
    return checkWithDialog(name + QStringLiteral(" Giriniz"), name);
}

bool CheckSystemPassword()
{
    return checkWithDialog(QStringLiteral("Please Enter System Password"), core::keys::KeySystemPassword);
}
