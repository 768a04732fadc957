// The point-of-sale data module: its datasets, data sources, handlers and start.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "platform/text/dayserial.h"
#include "pos/billdatasets.h"
#include "pos/settingkeys.h"

// Points at the first TFDM built: the constructor sets it only when it is empty and the destructor
// clears it only when it points to that object.
TFDM *FDM = nullptr;

namespace {

// Creates the dataset unless one is passed in, so the bill and line datasets get the same name,
// connection and table set up. Without FSDM no connection is set.
TDDSet *dataSet(TFDM *owner, const char *name, const QString &table, TDDSet *ds = nullptr)
{
    if (!ds)
        ds = new TDDSet(owner);
    ds->setObjectName(QString::fromLatin1(name));
    if (FSDM)
        ds->setConnection(FSDM->DB);
    ds->eTableName = table;
    return ds;
}

// A dataset whose text is fixed: it survives every close.
TDDSet *fixedText(TFDM *owner, const char *name, const QString &sql)
{
    TDDSet *ds = dataSet(owner, name, QString());
    ds->CommandText = sql;
    ds->eNotClrCT = true;
    return ds;
}

core::DataSource *source(TFDM *owner, const char *name, core::DataSet *ds)
{
    auto *s = new core::DataSource(owner, ds);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

// Every name gets the same kind and size; where fields need sizes of their own, callers set them
// afterwards, as for the waiters.
void addFields(TDDSet *ds, const QStringList &names, core::FieldKind kind, int size)
{
    for (const QString &n : names)
        ds->AddField(n, kind, size);
}

} // namespace

// Clock defaults to the system time. runCreate false skips DataModuleCreate, so the price settings
// are not read.
TFDM::TFDM(QObject *parent, bool runCreate)
    : QObject(parent)
    , Clock([] { return QDateTime::currentDateTime(); })
    , LongTimeFormat(QStringLiteral("HH:mm:ss"))
{
    setObjectName(QStringLiteral("FDM"));
    if (!FDM)
        FDM = this;
    // Datasets before handlers: bindHandlers looks up fields of tAdisyon and tAdsSatir, which
    // exist only after defineBillFields and defineLineFields.
    createDataSets();
    bindHandlers();
    if (runCreate)
        DataModuleCreate();
}

TFDM::~TFDM()
{
    // Lines before bills, so closing the bills does not query the lines again.
    const auto sets = findChildren<TDDSet *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = sets.crbegin(); it != sets.crend(); ++it) {
        try {
            (*it)->setMasterSource(nullptr, QString());
            (*it)->Close();
        } catch (...) {
        }
    }
    if (FDM == this)
        FDM = nullptr;
}

void TFDM::createDataSets()
{
    using core::FieldKind;
    // Lookup sources first: the bill and line fields refer to them.
    tDepartL = dataSet(this, "tDepartL", QStringLiteral("DEPART"));
    tLUrun = dataSet(this, "tLUrun", QStringLiteral("URUN"));
    tGarson = dataSet(this, "tGarson", QStringLiteral("GARSON"));
    tGarson->eOrder = QStringLiteral("GADI");
    addFields(tGarson, {QStringLiteral("GKODU"), QStringLiteral("GADI"), QStringLiteral("GSIFRE")}, FieldKind::String, 0);
    // Each waiter field gets its own size: GKODU 5, GADI 25, GSIFRE 50.
    tGarson->FieldByName(QStringLiteral("GKODU"))->Size = 5;
    tGarson->FieldByName(QStringLiteral("GADI"))->Size = 25;
    tGarson->FieldByName(QStringLiteral("GSIFRE"))->Size = 50;

    tAdisyon = dataSet(this, "tAdisyon", QStringLiteral("ADISYON"), new pos::BillDataSet(this));
    defineBillFields();
    tAdsSatir = dataSet(this, "tAdsSatir", QStringLiteral("ADSSATIR"), new pos::BillLineDataSet(this));
    // Only the current bill's lines: :FISCOUNTER comes from the master link set below.
    tAdsSatir->eFilter = QStringLiteral("FISCOUNTER=:FISCOUNTER");
    // By seat, and within a seat in the order of entry, so a line posted here stands where the
    // next reading puts it; the lines are read again when the bill changes, not on its every post.
    tAdsSatir->eOrder = QStringLiteral("H,COUNTER");
    tAdsSatir->KeepOrder = tAdsSatir->eOrder;
    tAdsSatir->RequeryOnLinkChange = true;
    defineLineFields();
    // Linked once the line fields are defined, on tAdisyon's FISCOUNTER.
    tAdsSatir->setMasterSource(tAdisyon, QStringLiteral("FISCOUNTER"));

    tMenu = dataSet(this, "tMenu", QStringLiteral("URUN"));
    addFields(tMenu, {QStringLiteral("KODU"), QStringLiteral("ADI")}, FieldKind::String, 0);
    tMenu->AddField(QStringLiteral("FIYAT"), FieldKind::Float);
    tMenu->eColumns = QStringLiteral("KODU,ADI,FIYAT"); // its three fields, not every product column
    tDepart = dataSet(this, "tDepart", QStringLiteral("DEPART"));
    addFields(tDepart, {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("TUR")}, FieldKind::String, 0);
    tDepart->AddField(QStringLiteral("YI"), FieldKind::Boolean);

    tLMasa = dataSet(this, "tLMasa", QStringLiteral("MASALAR"));
    tMasa = dataSet(this, "tMasa", QStringLiteral("MASALAR"));
    tUrun = fixedText(this, "tUrun", QStringLiteral("SELECT KODU,ADI,FIYAT,GRUP FROM URUN"));
    tOdaNo = fixedText(this, "tOdaNo",
                       QStringLiteral("SELECT ODANO+' : '+MADI1 AS ODA,ODANO, KNO FROM CIN WHERE ODANO NOT LIKE 'G%' ORDER BY ODANO"));
    // The built-in guest list, returned by GuestList when no other list is set.
    m_defaultGuests = fixedText(this, "tFolyo",
                                QStringLiteral("SELECT  MADI1,ODANO,KNO,CITARIHI,COUTTARIHI,MADI2 FROM [CIN] ORDER BY ODANO"));

    dsAdisyon = source(this, "dsAdisyon", tAdisyon);
    dsAdsSatir = source(this, "dsAdsSatir", tAdsSatir);
    Dsmenu = source(this, "Dsmenu", tMenu);
    dsDepart = source(this, "dsDepart", tDepart);
    dsGarson = source(this, "dsGarson", tGarson);
}

void TFDM::bindHandlers()
{
    using DS = core::DataSet;
    // Bills and lines both open the lookup datasets first, since their fields refer to them.
    tAdisyon->BeforeOpen = [this](DS &) { openLookupSources(); };
    tAdisyon->OnNewRecord = [this](DS &) { tAdisyonNewRecord(); };
    tAdisyon->BeforePost = [this](DS &) { tAdisyonBeforePost(); };
    tAdisyon->OnCalcFields = [this](DS &) { tAdisyonCalcFields(); };
    bill("INDORAN")->OnChange = [this](core::Field &) { tAdisyonINDORANChange(); };
    bill("SERVISORAN")->OnChange = [this](core::Field &) { tAdisyonSERVISORANChange(); };
    bill("MUSTERIKODU")->OnChange = [this](core::Field &) { tAdisyonMUSTERIKODUChange(); };

    tAdsSatir->BeforeOpen = [this](DS &) { openLookupSources(); };
    tAdsSatir->OnNewRecord = [this](DS &) { tAdsSatirNewRecord(); };
    tAdsSatir->OnCalcFields = [this](DS &) { tAdsSatirCalcFields(); };
    tAdsSatir->BeforeEdit = [this](DS &) { tAdsSatirBeforeEdit(); };
    tAdsSatir->AfterPost = [this](DS &) { tAdsSatirAfterChange(); };
    tAdsSatir->AfterDelete = [this](DS &) { tAdsSatirAfterChange(); };
    line("URUNKODU")->OnValidate = [this](core::Field &, const QVariant &v) { tAdsSatirURUNKODUValidate(v); };

    // Each open of the waiters rebuilds the code-to-name map from all its rows.
    tGarson->AfterOpen = [this](DS &) { fillWaiterNames(); };
    // Both table datasets take their query from the settings at each open, so a changed table list
    // applies from the next open.
    auto tableListText = [this](DS &) {
        tLMasa->CommandText = GetParam(pos::keys::SecAdisyon, pos::keys::KeyTableList, pos::keys::DefTableList);
    };
    tLMasa->BeforeOpen = tableListText;
    tMasa->BeforeOpen = tableListText;
}

void TFDM::DataModuleCreate()
{
    using namespace pos::keys;
    // Only the exact value "1" turns these on; a missing setting reads as "0".
    DepartmentPrices = GetParam(SecFiyat, KeyDepartmentPrices, QStringLiteral("0")) == QLatin1String("1");
    TreatAfterOrder = GetParam(SecFiyat, KeyTreatAfterOrder, QStringLiteral("0")) == QLatin1String("1");
    SeatEditing = false;
}

QDateTime TFDM::Now() const
{
    // An empty Clock falls back to the system time.
    return Clock ? Clock() : QDateTime::currentDateTime();
}

QDateTime TFDM::NowTimeOfDay() const
{
    const QTime t = Now().time();
    // Milliseconds are dropped: 14:05:09.730 becomes 14:05:09 before conversion.
    return nvx::timeOfDayValue(QTime(t.hour(), t.minute(), t.second()));
}

QString TFDM::NowText() const
{
    return Now().time().toString(LongTimeFormat);
}

TDDSet *TFDM::GuestList() const
{
    // The default CIN list stands in while no other guest list is set.
    return m_guestList ? m_guestList.data() : m_defaultGuests;
}

void TFDM::openLookupSources()
{
    // Only those not yet open are opened, so repeated opens of bills and lines do not reopen them.
    for (TDDSet *ds : {tDepartL, tGarson, tLUrun})
        if (!ds->Active())
            ds->Open();
}

void TFDM::fillWaiterNames()
{
    m_waiterNames.clear();
    const core::Field *code = tGarson->FieldByName(QStringLiteral("GKODU"));
    const core::Field *name = tGarson->FieldByName(QStringLiteral("GADI"));
    for (int r = 0; r < tGarson->rowCount(); ++r)
        m_waiterNames.insert(tGarson->valueAt(r, code->Index()).toString(), tGarson->valueAt(r, name->Index()).toString());
}

core::Field *TFDM::bill(const char *name) const
{
    return tAdisyon->FieldByName(QString::fromLatin1(name));
}

core::Field *TFDM::line(const char *name) const
{
    return tAdsSatir->FieldByName(QString::fromLatin1(name));
}

int WholeNumberOr0(const QString &text)
{
    // Surrounding spaces are ignored; text that is empty, not a whole number or out of int range
    // gives 0: " 12 " gives 12, "12a" gives 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}
