// A new company: on SQL Server the creation script runs against the server's master database,
// on the file engine the template database is copied.
#include "core/fsdm/fsdm.h"

#include "core/db/moravindb.h"
#include "core/dbchoice/dbscript.h"
#include "core/dbchoice/masterconnection.h"
#include "core/dbchoice/tfdbsec.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// On the file engine this defers to CreateAccessCompany; in server mode it asks for a code, runs
// the creation script on a master connection borrowed from a hidden TFDBSec, may store the code as
// the system-wide database and reloads the settings.
void TFSDM::CreateCompany()
{
    using namespace core::keys;
    if (!SqlServerMode) {
        CreateAccessCompany();
        LoadDatabaseSettings();
        return;
    }
    // The same rule text is the input hint and the refusal message.
    const QString rule = Translate(QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır"));
    QString code;
    if (!nvx::dialogs().inputText(Translate(QStringLiteral("Şirket Kodunu Giriniz")), rule, code))
        return;
    // The code names the database and its files inside the script.
    code = code.trimmed();
    // An empty code after trimming cancels silently, while a code with other characters is
    // refused.
    if (code.isEmpty())
        return;
    if (!core::IsCompanyCode(code))
        nvx::refuse(rule);
    {
        // TFDBSec is built only for its prepared master connection (45-second time-out, no login
        // prompt) and is destroyed when this block ends.
        TFDBSec list;
        list.ADOdb->KeepConnection = true; // the script's USE holds for the batches after it
        // The server name comes from the ini with "SERVER" as its default, the login and password
        // from the globals SqlLoginName and SqlPassword.
        list.ADOdb->setConnectionString(core::MasterConnectionString(
            ReadDbIni(SecSqlServerParams, KeyServerName, QStringLiteral("SERVER")), SqlLoginName, SqlPassword));
        BusyCursorScope busy;
        // Which script file runs depends on ProgramModule; both paths are relative to the program
        // folder.
        RunDbScript(*list.ADOdb, ProgramModule == 64 ? QStringLiteral("DB\\Muhasebedbscript.sql")
                                                     : QStringLiteral("DB\\dbscript.sql"),
                    code);
        // When RunDbScript passes a failing batch on, this close, the ini write and the success
        // message are not reached.
        list.ADOdb->Close();
    }
    // Only a yes makes the new code the stored database name; otherwise the database exists but
    // the current choice stays.
    if (AskYesNo(QStringLiteral("Bu şirketin tüm sistemde geçerli olmasını ister misiniz?")))
        WriteDbIni(SecSqlServerParams, KeyDatabaseName, code);
    ShowInfo(code + QStringLiteral(" Kodlu Şirket Başarıyla Yaratılmıştır."));
    LoadDatabaseSettings();
}

// Copies the template file DB\<TemplateDbName> to DB\<name>.MDB and may store that relative path
// as the company file.
void TFSDM::CreateAccessCompany()
{
    const QString rule = Translate(QStringLiteral("Boşluk veya Noktalama Işareti Kullanmayınız"));
    QString name;
    if (!nvx::dialogs().inputText(Translate(QStringLiteral("Yeni Database Adını Giriniz")), rule, name) || name.isEmpty())
        return;
    // The file stays inside DB.
    if (!nvx::isPlainFileName(name))
        nvx::refuse(rule);
    QDir::setCurrent(nvx::programDir());
    const QString relative = QStringLiteral("DB\\") + name + QStringLiteral(".MDB");
    const QString newFile = nvx::programPath(relative);
    {
        BusyCursorScope busy;
        // An existing file is refused, so a company file is never overwritten; QFile::copy would
        // also fail on an existing target.
        if (QFileInfo::exists(newFile))
            nvx::refuse(name + QLatin1Char(' ') + Translate(QStringLiteral("Kodlu Database Zaten Var !")));
        const QString templateFile = nvx::programPath(QStringLiteral("DB\\") + TemplateDbName);
        if (!QFileInfo(templateFile).isFile())
            nvx::refuse(Translate(QStringLiteral("DB\\") + TemplateDbName + QStringLiteral(" Bulunamadi ; Database Yaratilmaz.")));
        if (!AskYesNo(QStringLiteral("Database Yaratilacaktir ; Devam Etmek Için Onaylayiniz")))
            return;
        // The main connection is closed before the copy and opened again only at the end, when a
        // database is selected.
        DB->Close();
        QFile source(templateFile);
        if (!source.copy(newFile))
            nvx::refuse(newFile + QStringLiteral(": ") + source.errorString());
        if (AskYesNo(QStringLiteral("Bu sirketin tüm sistemde kullanilan sirket olmasini ister misiniz?")))
            WriteDbIni(DbIniSection, core::keys::KeyDatabaseFile, relative);
    }
    ShowInfo(newFile + QStringLiteral(": Database Basariyla Yaratilmistir."));
    LoadDatabaseSettings();
    // The new settings' database is opened just long enough for ShowLoginStatus, then closed.
    if (!DatabaseSelected)
        return;
    DB->Open();
    ShowLoginStatus();
    DB->Close();
}
