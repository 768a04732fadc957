// The framework data module: its components and its start-up.
#include "core/fsdm/fsdm.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dataset/frameworkconnection.h"
#include "core/db/moravindb.h"
#include "core/fsdm/accountlookup.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/hotelname.h"
#include "core/fsdm/linkeddb.h"
#include "core/fsdm/loginstate.h"
#include "core/fsdm/params.h"
#include "core/fsdm/rightsswitch.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"
#include "core/fsdm/upgrade.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/station.h"

// Set by the first TFSDM constructed and cleared only by that same instance's destructor. Any
// later instance leaves it pointing at the first.
TFSDM *FSDM = nullptr;

namespace {

// Makes a dataset owned by the module and bound to db, with table as its eTableName. qL passes no
// connection, and an empty table leaves eTableName empty.
TDDSet *scratch(TFSDM *owner, const char *name, TMoravinDB *db, const QString &table = QString())
{
    auto *ds = new TDDSet(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->setConnection(db);
    ds->eTableName = table;
    return ds;
}

// Each connection is owned by the module and has a 45 timeout, KeepConnection off and no login
// prompt. Its base SQLOLEDB string is replaced by SetConnectionString before real use.
TMoravinDB *connection(TFSDM *owner, const char *name)
{
    auto *db = new TMoravinDB(owner);
    db->setObjectName(QString::fromLatin1(name));
    db->ConnectionTimeout = 45;
    db->KeepConnection = false;
    db->LoginPrompt = false;
    db->setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False"));
    return db;
}

} // namespace

// FSDM is set before the components are made, so the connection provider, which reads FSDM each
// time it is called, returns the first module's DB even for later instances. The components must
// exist before DataModuleCreate, because that step opens and reads them.
TFSDM::TFSDM(QObject *parent, bool runCreate)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FSDM"));
    if (!FSDM)
        FSDM = this;
    core::SetFrameworkConnectionProvider([]() -> TMoravinDB * { return FSDM ? FSDM->DB : nullptr; });
    createComponents();
    if (runCreate)
        nvx::guarded([this] { DataModuleCreate(); });
}

// DataModuleDestroy only closes DB, and anything it throws is swallowed so the destructor never
// raises. Only direct-child datasets are deleted here. The data sources and connections are left
// to QObject's deletion of its children.
TFSDM::~TFSDM()
{
    try {
        DataModuleDestroy();
    } catch (...) {
    }
    // Datasets go before their connections.
    const auto sets = findChildren<TDDSet *>(QString(), Qt::FindDirectChildrenOnly);
    for (TDDSet *ds : sets)
        delete ds;
    // A module that never became FSDM must not clear the pointer of the one that did.
    if (FSDM == this)
        FSDM = nullptr;
}

void TFSDM::createComponents()
{
    DB = connection(this, "DB");
    // DBBeforeConnect reloads the settings and sets the connection string on every connect.
    // DBExcel gets copies of the same two handlers, so connecting it reloads the settings and
    // applies them to DBExcel.
    DB->BeforeConnect = [this](TMoravinDB &c) { DBBeforeConnect(c); };
    DB->OnWillExecute = [](TMoravinDB &c, const QString &sql) { DBWillExecute(c, sql); };
    DBExcel = connection(this, "DBExcel");
    DBExcel->BeforeConnect = DB->BeforeConnect;
    DBExcel->OnWillExecute = DB->OnWillExecute;
    DBEnt = connection(this, "DBEnt");
    DBEnt->BeforeConnect = [](TMoravinDB &c) { DBEntBeforeConnect(c); };
    DBEnt->AfterConnect = [](TMoravinDB &c) { DBEntAfterConnect(c); };

    q = scratch(this, "q", DB);
    q2 = scratch(this, "q2", DB);
    q3 = scratch(this, "q3", DB);
    q5 = scratch(this, "q5", DB);
    // qL has no connection; any use of it needs one set first.
    qL = scratch(this, "qL", nullptr);
    qRapor = scratch(this, "qRapor", DB, QStringLiteral("CARI"));
    qRapor2 = scratch(this, "qRapor2", DB, QStringLiteral("CARI"));
    qRaporTarih = scratch(this, "qRaporTarih", DB);
    qConfig = scratch(this, "qConfig", DB, QStringLiteral("CONFIG"));
    qLang = scratch(this, "qLang", DB);
    qDummy = scratch(this, "qDummy", DB);
    // Both data sources show q, so a statement run on q appears through either.
    dsq = new core::DataSource(this, q);
    dsq->setObjectName(QStringLiteral("dsq"));
    dsGrafik = new core::DataSource(this, q);
    dsGrafik->setObjectName(QStringLiteral("dsGrafik"));

    tDoviz = scratch(this, "tDoviz", DB, QStringLiteral("DOVIZ"));
    tDovizD = scratch(this, "tDovizD", DB, QStringLiteral("DOVIZISL"));
    // tDovizD is a detail of tDoviz: it is linked through KODU and filtered on KODU=:KODU, so it
    // holds the rates of the current currency row.
    tDovizD->eFilter = QStringLiteral("KODU=:KODU");
    tDovizD->setMasterSource(tDoviz, QStringLiteral("KODU"));
    tKurGir = scratch(this, "tKurGir", DB, QStringLiteral("DOVIZISL"));
    tUser = scratch(this, "tUser", DB, QStringLiteral("USER"));
    tUserD = scratch(this, "tUserD", DB, QStringLiteral("USERD"));
    tMesaj = scratch(this, "tMesaj", DB, QStringLiteral("MESAJ"));
    tLog = scratch(this, "tLog", DB, QStringLiteral("LOG"));
    tRehber = scratch(this, "tRehber", DB, QStringLiteral("REHBER"));
    tSube = scratch(this, "tSube", DB, QStringLiteral("SUBELER"));
    tHESAPKod = scratch(this, "tHESAPKod", DB, QStringLiteral("QKVT_UCHESAP"));
    tHESAPAD = scratch(this, "tHESAPAD", DB, QStringLiteral("QKVT_UCHESAP"));
    // Runs after tHESAPKod and tHESAPAD exist, since the lookup items are built over them.
    // wireRateDatasets likewise needs tDoviz, tDovizD and tKurGir already created.
    SetupAccountLookups(*this);
    wireRateDatasets();
    // Login: the declared USER columns and the defaults of the user and message datasets.
    core::InstallLoginDataSetEvents(this);
}

void TFSDM::DataModuleDestroy()
{
    if (DB)
        DB->Close();
}

qint64 TFSDM::NextCounter(const QString &series)
{
    return NextDocumentNo(series);
}

// If the first reopen throws, the missing table fields are added and the table reopened once more.
// A second failure propagates to the caller. Every row whose SUBEID is null gets the next number
// of the SUBELER series. If there is no SUBEID column, no row changes.
void TFSDM::prepareBranches()
{
    // Branch rows without an id get one from the counters.
    try {
        Reopen(tSube);
    } catch (const std::exception &) {
        AddMissingTableFields(tSube);
        Reopen(tSube);
    }
    tSube->First();
    while (!tSube->Eof()) {
        core::Field *id = tSube->FindField(QStringLiteral("SUBEID"));
        if (id && id->IsNull()) {
            tSube->Edit();
            id->setValue(NextCounter(QStringLiteral("SUBELER")));
            tSube->Post();
        }
        tSube->Next();
    }
}

// The resets come first so that a failed start keeps defaults. When the settings name no usable
// database, every later step is skipped, including the parameters and the schema upgrade.
void TFSDM::DataModuleCreate()
{
    ListRecordCount = QStringLiteral("1000");
    UserLevel = 0;
    ChosenDatabaseName.clear();
    if (ProgramModule == 1024)
        prepareBranches();
    LoadDatabaseSettings();
    if (!DatabaseSelected)
        return;
    // Creates the view LOGLISTESI over LOG, renaming USER to KULLANICI and TABLE to TABLOADI.
    CreateViewOnce(QStringLiteral("2"), QStringLiteral("LOGLISTESI"),
                   QStringLiteral(" SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] "));
    // Both names are cut to 50 characters. If either lookup throws, the names keep their previous
    // values.
    try {
        ComputerName = nvx::computerName().left(50);
        WindowsUserName = nvx::userName().left(50);
    } catch (...) {
    }
    {
        QString host, address, error;
        // Host name and address change only when the lookup succeeds; on failure the error text is
        // dropped.
        if (GetHostNameAndIP(host, address, error)) {
            HostName = host;
            HostAddress = address;
        }
    }
    ExcelBackgroundColours = GetParam(core::keys::SecExcel, core::keys::KeyExcelBackground, QStringLiteral("1"))
        == QLatin1String("1");
    {
        bool ok = false;
        // A station value that is not a number gives kind 0.
        const int kind = GetStationParam(core::keys::SecPrinter, core::keys::KeyListOutputKind, QStringLiteral("0")).toInt(&ok);
        ListOutputKind = ok ? kind : 0;
    }
    try {
        // The menu file is named after the Windows user when the parameter is "1", else after the
        // computer. For example, computer KASA1 gives MNU\KASA1.MNU under the program folder,
        // whose MNU folder is made first.
        const bool byUser = GetParam(core::keys::SecMenu, core::keys::KeyMenuByUserName, QStringLiteral("0"))
            == QLatin1String("1");
        const QString name = byUser ? WindowsUserName : ComputerName;
        nvx::ensureDir(nvx::programPath(QStringLiteral("MNU")));
        UserMenuFile = nvx::programPath(QStringLiteral("MNU\\") + name + QStringLiteral(".MNU"));
    } catch (...) {
    }
    // Called for its effect: when PTARIH answers without a row, this writes today as the business
    // date.
    ProgramDate();
    ensureLocalCurrency();
    LanguageName = QStringLiteral("TURKISH");
    TranslateMessages = false;
    nvx::ensureDir(nvx::programPath(QStringLiteral("RPR")));
    nvx::ensureDir(nvx::programPath(QStringLiteral("TSR")));
    QueryFormActive = false;
    HotelName.clear();
    GetHotelName(HotelName);
    ReportSubtitle = ReadDbIni(core::keys::SecRaporTasarim, core::keys::KeyReportSubtitle, QString());
    startupParameters();
    UpgradeSchema();
}

// Any failure in this step is swallowed. The local currency code is uppercased and is also the
// default of the main currency. A DOVIZ row named TURK LIRASI is inserted only when no row has
// that code.
void TFSDM::ensureLocalCurrency()
{
    try {
        WriteConfig(core::keys::SecTL, core::keys::KeyTLKodu, QStringLiteral("TL"));
        const QString code = GetParam(core::keys::SecTL, core::keys::KeyTLKodu, QStringLiteral("TL")).toUpper();
        MainCurrency = GetParam(core::keys::SecTL, core::keys::KeyMainCurrency, code);
        if (CheckRecord(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU=") + SqlQuote(code)) == RecordCheck::Missing)
            RunSQLQuiet(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (") + SqlQuote(code) + QLatin1Char(',')
                        + SqlQuote(QStringLiteral("TURK LIRASI")) + QLatin1Char(')'));
    } catch (...) {
    }
}

// ParamCacheActive is turned on before its own setting is read, so that read runs with the cache
// on; the value read then decides.
void TFSDM::startupParameters()
{
    using namespace core::keys;
    const QString one = QStringLiteral("1");
    ShowSqlWithFilters = GetParam(SecRaporTasarimParam, KeyShowSqlWithFilters, QStringLiteral("0")) == one;
    NoRightsMessage = GetParam(SecSistem, KeyNoRightsMessage, QString());
    LoadRightsSwitch();
    ParamCacheActive = true;
    ParamCacheActive = GetParam(SecSistem, KeyParamCache, one) == one;
    ListRecordCount = GetParam(SecDataSet, KeyListRecordCount, QStringLiteral("1000"));
    GetParam(SecSistem, KeyLogActive, one);
    SaveFormNames = GetParam(SecSistem, KeySaveFormNames, QStringLiteral("0")) == one;
    BalanceByDifference = GetParam(SecGenelTanimlar, KeyBalanceByDifference, QStringLiteral("0")) == one;
    ScreenOutputLocked = GetParam(SecRaporTasarim, KeyScreenOutputLocked, one) == one;
    GetParam(SecTL, KeyTLDecimals, QStringLiteral("2"));
    MdiMode = GetParam(SecSistem, KeyMdiMode, one) == one;
}
