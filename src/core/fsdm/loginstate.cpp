/*
 * Fills and clears the login state kept on FSDM and in the globals, and gives the user and message
 * datasets their columns and event handlers. ApplyLogin writes through FSDM and FSDM->DB with no
 * null check, so the data module must exist first. ClearLoginState resets the level and then
 * returns quietly when there is no module. InstallLoginDataSetEvents declares tUser's columns
 * before attaching its handlers.
 */
#include "core/fsdm/loginstate.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

#include <QDateTime>

namespace core {

void ClearLoginState()
{
    // The level is reset before the FSDM check, so it is cleared even when no data module exists.
    UserLevel = 0;
    if (!FSDM)
        return;
    FSDM->UserCode.clear();
    FSDM->UserGroup.clear();
    FSDM->UserName.clear();
}

void ApplyLogin(const LoginUser &user, bool writeAudit)
{
    // Reset to Turkish first so that a user with an empty DIL does not keep the previous user's
    // language.
    LanguageName = QStringLiteral("TURKISH");
    FSDM->UserCode = user.code;
    // With writeAudit false the audit name is empty. For example, code ADMIN on host PC1 gives
    // "ADMIN (PC1)".
    FSDM->DB->eUserCode = writeAudit ? user.code + QStringLiteral(" (") + HostName + QLatin1Char(')') : QString();
    if (!user.language.isEmpty())
        LanguageName = user.language;
    // A user with no GRUBU becomes its own group, so UserGroup is never empty for a user with a
    // code.
    FSDM->UserGroup = user.group.isEmpty() ? user.code : user.group;
    FSDM->UserPassword = user.password;
    UserLevel = user.groupLevel;
    UserBranchCodes = user.branchCodes;
    // Every login starts with no branch id and the filter 1=1, so it is not limited by branch;
    // only UserBranchCodes keeps the user's SKODU.
    FSDM->DB->eSUBEID.clear();
    UserBranchId.clear();
    BranchFilter = QStringLiteral("1=1");
    FSDM->UserName = user.name;
}

void DeclareUserFields(TDDSet *tUser)
{
    struct Column {
        const char *name;
        FieldKind kind;
        int size;
    };
    static const Column columns[] = {
        {"KODU", FieldKind::String, 15},     {"ADI", FieldKind::String, 30},
        {"GOREVI", FieldKind::String, 15},   {"DEPT", FieldKind::String, 15},
        {"SIFRESI", FieldKind::String, 128}, // wide enough for a salted hash
        {"YETKISI", FieldKind::SmallInt, 0}, {"DIL", FieldKind::String, 15},
        {"GRUBU", FieldKind::String, 15},    {"SKODU", FieldKind::String, 10},
        {"SUBEID", FieldKind::Integer, 0},   {"ONBURO", FieldKind::SmallInt, 0},
        {"STOK", FieldKind::SmallInt, 0},    {"SANTRAL", FieldKind::SmallInt, 0},
        {"POS", FieldKind::SmallInt, 0},     {"PELVAN", FieldKind::SmallInt, 0},
        {"MUHASEBE", FieldKind::SmallInt, 0}, {"PERSONEL", FieldKind::SmallInt, 0},
        {"KVT", FieldKind::SmallInt, 0},     {"RAPORLAR", FieldKind::SmallInt, 0},
        {"SATINALMA", FieldKind::SmallInt, 0}, {"DUNKAR", FieldKind::SmallInt, 0},
        {"SORVANTE", FieldKind::SmallInt, 0}, {"YGRUBU", FieldKind::Boolean, 0},
        {"DEPOID", FieldKind::Integer, 0},   {"USERID", FieldKind::AutoInc, 0},
    };
    // A dataset that already has persistent fields keeps them, and the list below is added only
    // when it has none.
    if (tUser->hasPersistentFields())
        return;
    for (const Column &c : columns)
        tUser->AddField(QString::fromLatin1(c.name), c.kind, c.size);
}

void InstallLoginDataSetEvents(TFSDM *dm)
{
    DeclareUserFields(dm->tUser);
    // New user rows start at level 7.
    dm->tUser->OnNewRecord = [](DataSet &ds) { ds.FieldByName(QStringLiteral("YETKISI"))->setAsInteger(7); };
    dm->tUser->BeforeDelete = [](DataSet &ds) {
        if (!AskYesNo(QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?")))
            nvx::refuse(Translate(QStringLiteral("İşlem iptal Edildi")));
        // The user's rows in USERD are deleted by the quoted KODU before the USER row itself is
        // deleted.
        RunSQL(QStringLiteral("DELETE FROM USERD WHERE KODU=") + SqlQuote(ds.FieldByName(QStringLiteral("KODU"))->AsString()));
    };
    dm->tMesaj->OnNewRecord = [](DataSet &ds) {
        // Without a data module the sender is left empty.
        ds.FieldByName(QStringLiteral("GONDEREN"))->setAsString(FSDM ? FSDM->UserCode : QString());
        ds.FieldByName(QStringLiteral("TARIH"))->setAsDateTime(QDateTime::currentDateTime());
        ds.FieldByName(QStringLiteral("OKUNDU"))->setAsBoolean(false);
    };
}

} // namespace core
