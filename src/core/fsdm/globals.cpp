/*
 * Defines the process-wide values declared in globals.h with their start values, and resetGlobals
 * assigns those same values again. The initializers and the body of resetGlobals are two copies of
 * one list. A value added here or given a new start value must change in both places, or a reset
 * state will differ from a fresh process.
 */
#include "core/fsdm/globals.h"

QString DbIniSection = QStringLiteral("Hotel");
QString TemplateDbName = QStringLiteral("DevIrovo.MDB");
QString ProgramCode = QStringLiteral("NUVREX");
int ProgramModule = 8;
QStringList CommandLineArgs;

bool SqlServerMode = false;
QString SqlServerName;
QString SqlLoginName;
QString SqlPassword;
QString DatabaseName;
QString ChosenDatabaseName;
bool DatabaseSelected = false;
bool UseProgramDate = false;

QString ComputerName;
QString WindowsUserName;
QString HostName;
QString HostAddress;
QString UserMenuFile;
QString MainCurrency;
QString HotelName;

int UserLevel = 0;
QString LanguageName = QStringLiteral("TURKISH");
bool TranslateMessages = false;
QString UserBranchCodes;
QString UserBranchId;
QString BranchFilter;
QString ListRecordCount = QStringLiteral("1000");
int ListOutputKind = 0;
bool QueryFormActive = false;
QString ReportTitle;
QString ReportConditions;
QString ReportSubtitle;
bool ShowSqlWithFilters = false;
QString NoRightsMessage;
bool RightsActive = false;
bool ParamCacheActive = false;
bool SaveFormNames = false;
bool BalanceByDifference = false;
// These three flags start true, unlike the other flags, and resetGlobals sets them back to true.
bool ScreenOutputLocked = true;
bool MdiMode = true;
bool ExcelBackgroundColours = true;
QString RightsFormCaption;

namespace core {

// Every global declared in globals.h is assigned here, and each assignment mirrors its initializer
// above.
void resetGlobals()
{
    DbIniSection = QStringLiteral("Hotel");
    TemplateDbName = QStringLiteral("DevIrovo.MDB");
    ProgramCode = QStringLiteral("NUVREX");
    ProgramModule = 8;
    // After a reset the program's arguments are empty until the program block fills them again.
    CommandLineArgs.clear();
    SqlServerMode = false;
    SqlServerName.clear();
    SqlLoginName.clear();
    // The stored SQL login password is cleared along with the other connection values.
    SqlPassword.clear();
    DatabaseName.clear();
    ChosenDatabaseName.clear();
    DatabaseSelected = false;
    UseProgramDate = false;
    ComputerName.clear();
    WindowsUserName.clear();
    HostName.clear();
    HostAddress.clear();
    UserMenuFile.clear();
    MainCurrency.clear();
    HotelName.clear();
    UserLevel = 0;
    LanguageName = QStringLiteral("TURKISH");
    TranslateMessages = false;
    UserBranchCodes.clear();
    UserBranchId.clear();
    BranchFilter.clear();
    ListRecordCount = QStringLiteral("1000");
    ListOutputKind = 0;
    QueryFormActive = false;
    ReportTitle.clear();
    ReportConditions.clear();
    ReportSubtitle.clear();
    ShowSqlWithFilters = false;
    NoRightsMessage.clear();
    RightsActive = false;
    ParamCacheActive = false;
    SaveFormNames = false;
    BalanceByDifference = false;
    ScreenOutputLocked = true;
    MdiMode = true;
    ExcelBackgroundColours = true;
    RightsFormCaption.clear();
}

} // namespace core
