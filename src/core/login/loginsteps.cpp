/*
 * Handles the login's database work on the USER table. It runs a one-time schema upgrade guarded
 * by a CONFIG flag, seeds a first group and user when the table is empty, checks credentials, and
 * runs two post-login steps driven by CONFIG switches. CheckUser reads the row through
 * openUserRow, checks the password with VerifyPassword and fills LoginUser; it then writes back an
 * upgraded hash and resolves the group level with separate queries. ApplyUserLanguage sets the
 * globals LanguageName and TranslateMessages. OfferUnreadMessages reuses the shared dataset
 * FSDM->q, so it closes that dataset before and after its own query.
 */
#include "core/login/loginsteps.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/forms/translate.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/login/passwordhash.h"
#include "platform/dialogs.h"

#include <QApplication>

namespace core::login {

namespace {

// CONFIG switches are compared against this text, so only a stored value of exactly "1" counts as
// on.
const QString kYes = QStringLiteral("1");

// One bound query on its own dataset, left open for the caller.
void openUserRow(TDDSet &q, const QString &code)
{
    // KODU is bound as a parameter rather than concatenated, so a typed code reaches the query
    // only as a value.
    q.setConnection(FSDM->DB);
    q.CommandText = QStringLiteral("SELECT * FROM [USER] WHERE KODU=:KODU");
    q.setParamValue(QStringLiteral("KODU"), code);
    q.Open();
}

// Reads YETKISI from the row whose KODU equals group; a missing row gives level 0.
int groupLevel(const QString &group)
{
    TDDSet q;
    openUserRow(q, group);
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("YETKISI"))->AsInteger();
}

// Reads one column of the current row of q as text; the column is named by a Latin-1 literal.
QString text(TDDSet &q, const char *column)
{
    return q.FieldByName(QString::fromLatin1(column))->AsString();
}

// A database error is only reported through HandleError and does not undo the accepted login. The
// stored plain value then stays, and the next successful login offers the upgrade again.
void replacePassword(const QString &code, const QString &hash)
{
    try {
        FSDM->DB->ExecSQL(QStringLiteral("UPDATE [USER] SET SIFRESI=? WHERE KODU=?"), {hash, code});
    } catch (const DbError &e) {
        HandleError(e.message());
    }
}

} // namespace

// The flag is written only at the end. An exception that escapes an earlier step leaves it at "0",
// so the upgrade runs again the next time the login form is shown.
void UpgradeUserTableOnce()
{
    const QString section = QStringLiteral("Guncelleme");
    const QString key = QStringLiteral("User Tablosu 4Guncellendi");
    if (GetParam(section, key, QStringLiteral("0")) != QLatin1String("0"))
        return;
    // Both branches add the same two columns with engine-specific DDL: IDENTITY(1,1) on SQL Server
    // and COUNTER otherwise.
    if (SqlServerMode) {
        RunSQLQuiet(QStringLiteral("ALTER TABLE dbo.[USER] ADD USERID int NOT NULL IDENTITY (1, 1)"));
        RunSQLQuiet(QStringLiteral("ALTER TABLE dbo.[USER] ADD KVT tinyint "));
    } else {
        RunSQLQuiet(QStringLiteral("ALTER TABLE [USER] ADD COLUMN USERID COUNTER "));
        RunSQLQuiet(QStringLiteral("ALTER TABLE [USER] ADD COLUMN KVT SMALLINT "));
    }
    try {
        // Adds any further field that tUser declares and the table lacks; a failure is reported
        // and the defaults and flag below still run.
        AddMissingTableFields(FSDM->tUser);
    } catch (const DbError &e) {
        HandleError(e.message());
    }
    // Each of the four module columns becomes 1 where it is NULL. For example, a row that existed
    // before KVT was added has KVT NULL and ends with KVT 1.
    for (const char *column : {"KVT", "ONBURO", "PERSONEL", "MUHASEBE"}) {
        const QString c = QString::fromLatin1(column);
        RunSQLQuiet(QStringLiteral("UPDATE [USER] SET ") + c + QStringLiteral("=1 WHERE ") + c + QStringLiteral(" IS NULL "));
    }
    SetParam(section, key, kYes);
}

// Any existing row, whether group or user, means nothing is written. Otherwise GENEL is inserted
// first with YGRUBU 1, then S with GRUBU GENEL, so CheckUser takes S's level from GENEL's row. S
// gets no SIFRESI, so only an empty password matches it until one is set.
bool EnsureFirstUser()
{
    TDDSet q;
    q.setConnection(FSDM->DB);
    q.CommandText = QStringLiteral("SELECT * FROM [USER]");
    q.Open();
    if (!q.Eof())
        return false;
    q.Close();
    RunSQLQuiet(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU,SUBEID,ONBURO,STOK,SANTRAL,POS,MUHASEBE,KVT,PERSONEL,RAPORLAR,SATINALMA,DUNKAR,SORVANTE) VALUES  (")
                + SqlQuote(QStringLiteral("GENEL")) + QLatin1Char(',') + SqlQuote(QStringLiteral("GENEL"))
                + QStringLiteral(",7,1,1,1,1,1,1,1,1,1,1,1,1,1)"));
    RunSQL(QStringLiteral("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,SUBEID,ONBURO,KVT,PERSONEL) VALUES  (")
           + SqlQuote(QStringLiteral("S")) + QLatin1Char(',') + SqlQuote(QStringLiteral("Supervisor")) + QLatin1Char(',')
           + SqlQuote(QStringLiteral("GENEL")) + QStringLiteral(",7,1,1,1,1)"));
    nvx::dialogs().message(nvx::MsgKind::Info, QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !"));
    return true;
}

// The checks run in order: a missing row or a group row gives NotFound, then the password is
// checked. q is closed before replacePassword and groupLevel run their own statements.
// user.password keeps the typed text, not the stored value.
CheckResult CheckUser(const QString &code, const QString &password, LoginUser &user)
{
    TDDSet q;
    openUserRow(q, code);
    // A group row is the key of rights, not an account.
    if (q.Eof() || q.FieldByName(QStringLiteral("YGRUBU"))->AsBoolean())
        return CheckResult::NotFound;
    // Filled by VerifyPassword only when a plain stored password matched; it stays empty for
    // hashed or rejected values.
    QString upgraded;
    if (!VerifyPassword(password, text(q, "SIFRESI"), &upgraded))
        return CheckResult::WrongPassword;
    user.code = text(q, "KODU");
    user.name = text(q, "ADI");
    user.password = password;
    user.language = text(q, "DIL");
    user.group = text(q, "GRUBU");
    user.branchCodes = text(q, "SKODU");
    q.Close();
    if (!upgraded.isEmpty())
        replacePassword(user.code, upgraded);
    // Example: a user in group G1 takes YETKISI from row G1. A user whose GRUBU is empty takes
    // YETKISI from its own row.
    user.groupLevel = groupLevel(user.group.isEmpty() ? user.code : user.group);
    return CheckResult::Accepted;
}

// With the switch off nothing changes and false is returned. A missing row or an empty DIL falls
// back to TURKISH, and only a language other than TURKISH turns message translation on.
bool ApplyUserLanguage(const QString &code)
{
    if (GetParam(QStringLiteral("DIL"), QStringLiteral("Program Dili Kullanıcıya Göre Değişsin"), QStringLiteral("0")) != kYes)
        return false;
    TDDSet q;
    q.setConnection(FSDM->DB);
    q.CommandText = QStringLiteral("SELECT DIL FROM [USER] WHERE KODU = :KODU");
    q.setParamValue(QStringLiteral("KODU"), code);
    q.Open();
    LanguageName = q.Eof() ? QString() : q.Fields(0)->AsString();
    if (LanguageName.isEmpty())
        LanguageName = QStringLiteral("TURKISH");
    TranslateMessages = LanguageName != QLatin1String("TURKISH");
    // The main form's menu follows the new language.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const auto windows = QApplication::topLevelWidgets();
        // Only the first top-level widget named FMain has its menu translated.
        for (QWidget *w : windows)
            if (w->objectName() == QLatin1String("FMain")) {
                TranslateMenu(w, QStringLiteral("MM"));
                break;
            }
    }
    return true;
}

// FSDM->q is shared, so it is closed and its parameters are cleared before the new text is bound.
// A query error leaves unread at 0, so no question is asked, and q is closed in either case.
void OfferUnreadMessages(const QString &code)
{
    if (GetParam(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"), QStringLiteral("0")) != kYes)
        return;
    TDDSet *q = FSDM->q;
    int unread = 0;
    try {
        q->Close();
        q->setConnection(FSDM->DB);
        q->ParamCheck = true;
        q->CommandText = QStringLiteral("SELECT * FROM MESAJ WHERE ALAN=:ALAN AND OKUNDU = 0 ");
        q->clearParams();
        q->setParamValue(QStringLiteral("ALAN"), code);
        q->Open();
        unread = q->RecordCount();
    } catch (const DbError &e) {
        HandleError(e.message());
    }
    q->Close();
    // Only a Yes answer opens TFMesaj filtered to ALAN equal to the quoted code; No and Cancel
    // both skip it.
    if (unread > 0
        && AskYesNoCancel(QString::number(unread) + QLatin1Char(' ')
                          + Translate(QStringLiteral("Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"))))
        OpenForm(QStringLiteral("TFMesaj"), nullptr, 0, QStringLiteral("ALAN = ") + SqlQuote(code), false);
}

} // namespace core::login
