// The database settings: command line, Database.ini, connection strings.
#include "core/fsdm/fsdm.h"

#include "core/db/connectionstring.h"
#include "core/db/moravindb.h"
#include "core/fsdm/databasecheck.h"
#include "core/fsdm/databasechoice.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// True only for a non-empty name that resolves, below the program folder unless absolute, to a
// regular file.
bool databaseFileExists(const QString &name)
{
    return !name.isEmpty() && QFileInfo(DatabaseFilePath(name)).isFile();
}

// An unusable file is said once, with its reason, before the choice is offered.
void chooseInsteadOf(const QString &file, const QString &problem)
{
    DatabaseSelected = false;
    ShowUnusableDatabase(file, problem);
    ShowDatabaseChoice();
}

// An unreadable settings file leads straight to the choice, with nothing read from it. In SQL
// Server mode a missing server name opens the choice without assigning DatabaseSelected, so it
// keeps its earlier value.
void loadFromIni()
{
    using namespace core::keys;
    const QString iniProblem = DbIniProblem();
    if (!iniProblem.isEmpty()) {
        chooseInsteadOf(DbIniPath(), iniProblem);
        return;
    }
    SqlServerMode = ReadDbIni(SecDatabase, KeySqlServer2000, DefSqlServer2000) == QLatin1String("1");
    SqlPassword = ReadDbIni(SecSqlServerParams, KeyPassword, QString());
    SqlServerName = ReadDbIni(SecSqlServerParams, KeyServerName, QString());
    SqlLoginName = ReadDbIni(SecSqlServerParams, KeyLoginName, DefLoginName);
    UseProgramDate = ReadDbIni(SecOtel, KeyProgramDateNightly, DefProgramDateNightly) == QLatin1String("1");
    if (SqlServerMode) {
        DatabaseName = ReadDbIni(SecSqlServerParams, KeyDatabaseName, DefDatabaseName);
        if (SqlServerName.isEmpty())
            ShowDatabaseChoice();
        else
            DatabaseSelected = true;
    } else {
        DatabaseName = ReadDbIni(DbIniSection, KeyDatabaseFile, DefDatabaseFile);
        const QString problem = FileDatabaseProblem(DatabaseName);
        if (!problem.isEmpty())
            chooseInsteadOf(DatabaseFilePath(DatabaseName), problem);
        else
            DatabaseSelected = true;
    }
}

// A first argument containing ".MDB" in any case selects the file engine. The name is tried as
// given, then under DB\. For example, moravin.mdb present only as DB\moravin.mdb becomes
// DatabaseName DB\moravin.mdb. If neither exists, only the hint is shown and DatabaseSelected is
// untouched. Otherwise the arguments are database, server, login and password, and any that are
// missing come out empty.
void loadFromArguments(const QStringList &args)
{
    const QString first = args.value(0);
    if (first.toUpper().contains(QLatin1String(".MDB"))) {
        SqlServerMode = false;
        // Looked up in the program folder, whatever the current folder is.
        QString found;
        if (databaseFileExists(first))
            found = first;
        else if (databaseFileExists(QStringLiteral("DB\\") + first))
            found = QStringLiteral("DB\\") + first;
        if (!found.isEmpty()) {
            const QString problem = FileDatabaseProblem(found);
            if (problem.isEmpty()) {
                DatabaseName = found;
                DatabaseSelected = true;
            } else {
                DatabaseSelected = false;
                ShowUnusableDatabase(DatabaseFilePath(found), problem);
            }
        } else {
            nvx::dialogs().message(nvx::MsgKind::Info,
                                   QStringLiteral("Database db\\moravin.mdb seklinde Exe den sonra yazılmalıdır."));
        }
    } else {
        SqlServerMode = true;
        DatabaseName = args.value(0);
        SqlServerName = args.value(1);
        SqlLoginName = args.value(2);
        SqlPassword = args.value(3);
        DatabaseSelected = true;
    }
    // With arguments the business date is always read from PTARIH, whatever Database.ini says.
    UseProgramDate = true;
}

} // namespace

// DB is closed before the settings change, with errors ignored. Arguments, when any are given,
// take the place of Database.ini entirely.
void LoadDatabaseSettings()
{
    if (FSDM && FSDM->DB) {
        try {
            FSDM->DB->Close();
        } catch (...) {
        }
    }
    if (CommandLineArgs.isEmpty())
        loadFromIni();
    else
        loadFromArguments(CommandLineArgs);
}

// For example, login sa, no password, database X and server S give "Provider=SQLOLEDB;User
// ID=sa;Persist Security Info=False;Initial Catalog=X;Data Source=S". A relative file name is put
// after the program folder with its backslashes kept; they are turned to slashes only for the
// absolute test.
QString BuildConnectionString(const QString &databaseName)
{
    if (SqlServerMode) {
        const QString password = !SqlPassword.isEmpty()
            ? QStringLiteral(";Password=") + SqlPassword + QStringLiteral(";Persist Security Info=True;")
            : QStringLiteral(";Persist Security Info=False;");
        return QStringLiteral("Provider=SQLOLEDB;User ID=") + SqlLoginName + password + QStringLiteral("Initial Catalog=")
            + databaseName + QStringLiteral(";") + QStringLiteral("Data Source=") + SqlServerName;
    }
    QString path;
    if (QDir::isAbsolutePath(QString(databaseName).replace(QLatin1Char('\\'), QLatin1Char('/'))))
        path = databaseName;
    else
        path = nvx::programDir() + QLatin1Char('/') + databaseName;
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

// The settings are reloaded on every connect. When no chosen name is set, ApplyConnection loads
// them a second time.
void TFSDM::DBBeforeConnect(TMoravinDB &connection)
{
    LoadDatabaseSettings();
    if (DatabaseSelected)
        ApplyConnection(&connection);
}

// ChosenDatabaseName, once set, wins over the name in the settings.
void TFSDM::ApplyConnection(TMoravinDB *connection)
{
    QString name;
    if (!ChosenDatabaseName.isEmpty()) {
        name = ChosenDatabaseName;
    } else {
        LoadDatabaseSettings();
        name = DatabaseName;
    }
    SetConnectionString(connection, name);
}

// The connection is closed before its string changes, and the process's current folder is set to
// the program folder.
void TFSDM::SetConnectionString(TMoravinDB *connection, const QString &databaseName)
{
    connection->Close();
    QDir::setCurrent(nvx::programDir());
    connection->setConnectionString(BuildConnectionString(databaseName));
}

void TFSDM::DataSourceName(QString &name) const
{
    name = DataSourceName();
}

// The text after "Data Source=" (12 characters) up to the next semicolon or the end. For example,
// "...;Data Source=S" gives "S".
QString TFSDM::DataSourceName() const
{
    const QString cs = DB ? DB->ConnectionString() : QString();
    const int at = cs.indexOf(QLatin1String("Data Source="));
    if (cs.isEmpty() || at < 0)
        return QStringLiteral("No Database Selected");
    const QString rest = cs.mid(at + 12);
    const int semi = rest.indexOf(QLatin1Char(';'));
    return semi < 0 ? rest : rest.left(semi);
}
