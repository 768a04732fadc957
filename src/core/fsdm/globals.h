#pragma once
// Process-wide values of the framework: set by the program block, by the database settings and
// by the start-up of the framework data module. The logged-in user's own values live on FSDM.
#include <QString>
#include <QStringList>

// Set by the program block before the framework data module is created.
extern QString DbIniSection;        // section of Database.ini naming the file database ("Hotel")
extern QString TemplateDbName;      // empty template database under DB ("DevIrovo.MDB")
extern QString ProgramCode;         // CONFIG.PROGNAME ("NUVREX")
extern int ProgramModule;           // 8; module 64 reads DataMuh.ini
extern QStringList CommandLineArgs; // the program's arguments, without the program name

// Database settings (LoadDatabaseSettings).
extern bool SqlServerMode;
extern QString SqlServerName;
extern QString SqlLoginName;
extern QString SqlPassword;
extern QString DatabaseName;
extern QString ChosenDatabaseName;
extern bool DatabaseSelected;
extern bool UseProgramDate;

// Station values recorded at start-up.
extern QString ComputerName;
extern QString WindowsUserName;
extern QString HostName;
extern QString HostAddress;
extern QString UserMenuFile;
extern QString MainCurrency;
extern QString HotelName;

// Login state and start-up parameters.
extern int UserLevel;
extern QString LanguageName;
extern bool TranslateMessages;
extern QString UserBranchCodes;
extern QString UserBranchId;
extern QString BranchFilter;
extern QString ListRecordCount;
extern int ListOutputKind;
extern bool QueryFormActive;
extern QString ReportTitle;
extern QString ReportConditions;
extern QString ReportSubtitle;
extern bool ShowSqlWithFilters;
extern QString NoRightsMessage;
extern bool RightsActive;
extern bool ParamCacheActive;
extern bool SaveFormNames;
extern bool BalanceByDifference;
extern bool ScreenOutputLocked;
extern bool MdiMode;
extern bool ExcelBackgroundColours; // off: spreadsheet cells stay white
extern QString RightsFormCaption;   // the form caption the rights editors open on (query reports set it)

namespace core {
// Puts every value above back to its start value (tests start each case from scratch).
void resetGlobals();
}
