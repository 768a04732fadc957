#pragma once
// The framework user's login state lives on FSDM (UserCode, UserGroup, UserName, UserPassword)
// and in globals.h (UserLevel, LanguageName, TranslateMessages, UserBranchCodes, UserBranchId,
// BranchFilter); this unit fills and clears it, and gives the data module's user and message
// datasets their declared columns, defaults and guards.
#include <QString>

class TFSDM;
class TDDSet;

namespace core {

// What a successful login takes from the USER rows.
struct LoginUser {
    QString code;       // KODU
    QString name;       // ADI
    QString password;   // the password typed and accepted
    QString language;   // DIL
    QString group;      // GRUBU, empty: the user is its own group
    QString branchCodes; // SKODU
    int groupLevel = 0; // YETKISI of the group row, 0 when it is missing
};

// The state of a login form just shown: no user, level 0.
void ClearLoginState();
// Fills the login state from an accepted user; writeAudit: the main connection writes audit
// rows under "code (host)".
void ApplyLogin(const LoginUser &user, bool writeAudit);

// The columns that tUser declares (the one-time USER upgrade adds those a table lacks).
void DeclareUserFields(TDDSet *tUser);
// tUser: new rows get level 7; a deletion asks first and takes the user's rights rows along.
// tMesaj: new rows are sent by the logged-in user, dated now and unread.
void InstallLoginDataSetEvents(TFSDM *dm);

} // namespace core
