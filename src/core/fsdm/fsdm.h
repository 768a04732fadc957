#pragma once
// TFSDM, the framework data module (one per process, reached through FSDM): the main connection
// DB and its siblings, the shared scratch datasets, the logged-in user's values and the start-up.
#include <QHash>
#include <QObject>
#include <QString>

class TMoravinDB;
class TMoravinDesigner;
class TDDSet;
class TLookupComboProperties;
namespace core {
class DataSource;
}
namespace script {
class Engine;
}

class TFSDM : public QObject
{
    Q_OBJECT
public:
    // Creates the components and, with runCreate, runs DataModuleCreate (errors are shown and
    // the module stays usable, as a failing start-up step does not stop the program).
    explicit TFSDM(QObject *parent = nullptr, bool runCreate = true);
    ~TFSDM() override;

    // Connections
    TMoravinDB *DB = nullptr;      // main connection of every dataset
    TMoravinDB *DBEnt = nullptr;   // linked database of the user's branch
    TMoravinDB *DBExcel = nullptr; // declared like DB, not used

    // Scratch datasets of the SQL routines, parameters, rates and translation
    TDDSet *q = nullptr;
    TDDSet *q2 = nullptr;
    TDDSet *q3 = nullptr;
    TDDSet *q5 = nullptr;
    TDDSet *qL = nullptr;
    TDDSet *qRapor = nullptr;
    TDDSet *qRapor2 = nullptr;
    TDDSet *qRaporTarih = nullptr;
    TDDSet *qConfig = nullptr;
    TDDSet *qLang = nullptr;
    TDDSet *qDummy = nullptr;
    core::DataSource *dsq = nullptr;
    core::DataSource *dsGrafik = nullptr;

    // Table datasets
    TDDSet *tDoviz = nullptr;
    TDDSet *tDovizD = nullptr;
    TDDSet *tKurGir = nullptr;
    TDDSet *tUser = nullptr;
    TDDSet *tUserD = nullptr;
    TDDSet *tMesaj = nullptr;
    TDDSet *tLog = nullptr;
    TDDSet *tRehber = nullptr;
    TDDSet *tSube = nullptr;
    TDDSet *tHESAPKod = nullptr;
    TDDSet *tHESAPAD = nullptr;
    // Account lookup items over tHESAPKod and tHESAPAD (accountlookup.h)
    TLookupComboProperties *LCBHesapKodAd = nullptr;
    TLookupComboProperties *LCBHesapAdKod = nullptr;

    // The script host of user menu commands (made on first use, core/formdesign/moravindesigner.h)
    TMoravinDesigner *MoravinScripter = nullptr;

    // The logged-in framework user
    QString UserCode;
    QString UserGroup;
    QString UserName;
    QString UserPassword;

    // Parameter cache (section + " " + key -> value); created on first use.
    QHash<QString, QString> ParamCache;
    bool ParamCacheCreated = false;

    // Handlers
    void DataModuleCreate();
    void DataModuleDestroy();
    void DBBeforeConnect(TMoravinDB &connection);

    void ApplyConnection(TMoravinDB *connection);
    void SetConnectionString(TMoravinDB *connection, const QString &databaseName);
    // The status line of the logged-in user, kept as status panel 1 (quietstatus.h).
    QString ShowLoginStatus();
    // "Data Source=" of DB's connection string, or "No Database Selected".
    void DataSourceName(QString &name) const;
    QString DataSourceName() const;
    static bool GetHostNameAndIP(QString &hostName, QString &address, QString &errorText);

    qint64 NextCounter(const QString &series);

    // Currencies and rates (fsdm_rates.cpp): an empty DOVIZ gets the standard currencies; a new
    // rate row is dated with the business date.
    void tDovizAfterOpen();
    void tDovizDNewRecord();
    void tKurGirNewRecord();

    // Sums over a dataset (opened for the walk when closed) and over a table.
    double SumField(TDDSet *ds, const QString &field, const QString &secondField = QString());
    void BalanceText(TDDSet *ds, const QString &debitField, QString &text, const QString &creditField);
    double SumDifference(const QString &table, const QString &fieldA, const QString &where,
                         const QString &fieldB = QString());

    // New company (fsdm_company.cpp): a new database on the current engine; on the file engine a
    // copy of the template database under DB.
    void CreateCompany();
    void CreateAccessCompany();

    // Registers the framework's script vocabulary on an engine (defined with the scripts).
    void RegisterScriptBindings(script::Engine &engine);

private:
    void createComponents();
    void startupParameters();
    void ensureLocalCurrency();
    void prepareBranches();
    void wireRateDatasets();
};

extern TFSDM *FSDM;

// Fills the database settings from the command line or Database.ini; may show the choice dialog.
void LoadDatabaseSettings();
// The connection string for a database name under the current settings.
QString BuildConnectionString(const QString &databaseName);
