/*
 * Carries out the steps that follow a database change. The settings are reloaded and the main
 * connection reopened, the rights switch and status line are refreshed, and the logged-in user is
 * checked again against the USER table of the new database.
 */
#include "core/dbchoice/afterchoice.h"

#include "core/dataset/ddset.h"
#include "core/dataset/field.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/rightsswitch.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"
#include "core/login/passwordhash.h"

namespace core {

namespace {

// A column that is absent reads as an empty text, so callers need not check for it.
QString text(TDDSet *q, const char *name)
{
    const Field *f = q->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

// The row matches the typed password; a plain stored value that matches gets its hash.
bool acceptsPassword(TDDSet *q, const QString &code, const QString &typed)
{
    // A row with no SIFRESI column, or a NULL in it, accepts any typed password.
    const Field *stored = q->FindField(QStringLiteral("SIFRESI"));
    if (!stored || stored->IsNull())
        return true;
    QString upgraded;
    if (!VerifyPassword(typed, stored->AsString(), &upgraded))
        return false;
    // A non-empty upgraded value is written back over the stored one. A failed write is ignored,
    // since the old value still verifies.
    if (!upgraded.isEmpty()) {
        try {
            FSDM->DB->ExecSQL(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=?"), {upgraded, code});
        } catch (const std::exception &) {
            // The plain value still works; the next check tries again.
        }
    }
    return true;
}

} // namespace

void ApplyDatabaseChoice()
{
    DatabaseSelected = true;
    ClearParamCache();
    LoadDatabaseSettings();
    // The flag is read again after the settings load, so the connection opens only if it is still
    // set.
    if (FSDM && DatabaseSelected)
        FSDM->DB->Open();
}

void RefreshRightsAndStatus()
{
    LoadRightsSwitch();
    if (FSDM)
        FSDM->ShowLoginStatus();
}

void RecheckUser()
{
    if (!FSDM)
        return;
    const QString code = FSDM->UserCode;
    if (OpenRapor(QStringLiteral("SELECT * FROM [USER] WHERE KODU=") + SqlQuote(code))) {
        TDDSet *q = FSDM->qRapor;
        // The first row that is not a group row and accepts the typed password wins. If no row
        // passes, the loop ends and the login form opens.
        for (q->First(); !q->Eof(); q->Next()) {
            const Field *group = q->FindField(QStringLiteral("YGRUBU"));
            if (group && group->AsBoolean())
                continue;
            if (!acceptsPassword(q, code, FSDM->UserPassword))
                continue;
            const QString userGroup = text(q, "GRUBU");
            // An empty GRUBU makes the user's own code their group, and a missing YETKISI column
            // gives level 0.
            FSDM->UserGroup = userGroup.isEmpty() ? code : userGroup;
            FSDM->UserName = text(q, "ADI");
            const Field *level = q->FindField(QStringLiteral("YETKISI"));
            UserLevel = level ? level->AsInteger() : 0;
            return;
        }
    }
    ShowFormModal(QStringLiteral("TFLogin"));
}

} // namespace core
