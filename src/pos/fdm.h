#pragma once
// TFDM, the point-of-sale data module (one per process, reached through FDM, created after FSDM):
// the open bills of the current department and the lines of the current bill with the lookup
// datasets that serve them, the shared state of the point of sale, the table states and their
// colours, bill totals, line pricing and the guest fields of a bill in hotel mode.
#include "core/dataset/ddset.h"
#include "pos/billing/billingsql.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace core {
class DataSource;
} // namespace core

namespace pos {
class TouchWrites;
} // namespace pos

class TFDM : public QObject
{
    Q_OBJECT
public:
    // Creates the datasets and, with runCreate, runs DataModuleCreate (which reads settings).
    explicit TFDM(QObject *parent = nullptr, bool runCreate = true);
    ~TFDM() override;

    // ---- datasets (all on FSDM->DB)
    TDDSet *tAdisyon = nullptr;  // open bills of the department (filter from ReopenBills)
    TDDSet *tAdsSatir = nullptr; // lines of the current bill, detail by FISCOUNTER, ordered by H
    TDDSet *tMenu = nullptr;     // product buttons (KODU, ADI, FIYAT), rebuilt by the main form
    TDDSet *tDepart = nullptr;   // departments of the touch login (text set by the login)
    TDDSet *tGarson = nullptr;   // waiters, ordered by GADI
    TDDSet *tLUrun = nullptr;    // lookup source of URUNADI and GRUBU
    TDDSet *tDepartL = nullptr;  // lookup source of DEPADI
    TDDSet *tLMasa = nullptr;    // table list from the setting "Adisyon"/"Masa Listesi"
    TDDSet *tMasa = nullptr;
    TDDSet *tUrun = nullptr;
    TDDSet *tOdaNo = nullptr;
    core::DataSource *dsAdisyon = nullptr; // core data sources never start editing by themselves
    core::DataSource *dsAdsSatir = nullptr;
    core::DataSource *Dsmenu = nullptr;
    core::DataSource *dsDepart = nullptr;
    core::DataSource *dsGarson = nullptr;

    // ---- shared state of the point of sale (set by the touch login and the department tabs)
    QString DepartmentCode;
    QString DepartmentName;
    QString WaiterCode;
    QString WaiterName;
    QString CurrentTable;
    QString StdDiscountRate;
    QString StdServiceRate;
    int PrepPlace = 1;
    bool SendingOrders = false;
    bool SeatEditing = false;
    bool TreatInProgress = false;
    bool DepartmentPrices = false;
    bool TreatAfterOrder = false;
    bool OrderChanged = false;

    // ---- clock and time format of bills and happy hours (tests replace them)
    std::function<QDateTime()> Clock;     // default: the system clock
    QString LongTimeFormat;               // Qt format of the long time text, default "HH:mm:ss"
    QDateTime Now() const;
    QString NowText() const;              // the current time in LongTimeFormat
    // The current time of day to the second, as the bill's times (ASAATI, KSAATI) hold it.
    QDateTime NowTimeOfDay() const;

    // ---- the guest list of hotel mode. The main form sets its own tFolyo; until then the
    // module's own list over CIN is used.
    void setGuestList(TDDSet *ds) { m_guestList = ds; }
    TDDSet *GuestList() const;
    TDDSet *DefaultGuestList() const { return m_defaultGuests; }

    void DataModuleCreate();

    // ---- table states (MASALAR.STATU)
    enum TableState { tsFree = 0, tsOpenBill = 1, tsBillPrinted = 2, tsPaid = 3, tsReserved = 4, tsClosed = 5 };
    // The statement that puts CurrentTable of the department into the state.
    QString TableStateSql(int state) const;
    void SetTableState(int state);
    // The two statements that recompute the states below 2 of the department's tables.
    QStringList TableRefreshSql() const;
    void RefreshTableStates();
    // The condition of the department's open bills.
    QString OpenBillsFilter() const;
    // Whether an open bill of the department (other than exceptBill) stands on the table. Inside
    // a write the answer holds to its end: the file engine's write already excludes other
    // writers, on the server the rows read are held.
    bool TableHasOpenBill(const QString &department, const QString &table, const QVariant &exceptBill = QVariant()) const;
    static bool IsClosedTableNo(const QString &masaNo);
    // Colour of a table button from the KISI of its bill (null or empty: no bill) and its state.
    static QColor TableColour(const QVariant &billPersons, int state);

    // ---- bills
    // Discount and service amounts and the total of a bill from its line sum and its two rates
    // in percent; service is charged on the sum less the discount.
    struct BillTotals {
        double discount = 0;
        double service = 0;
        double total = 0;
    };
    static BillTotals ComputeTotals(double lineSum, double discountRate, double serviceRate);
    void ReopenBills();
    // ReopenBills standing on the table's open bill (the first bill when it has none); true when
    // it has one.
    bool ReopenBillsOn(const QString &table);
    // The totals of a bill live in the database: they are stored from its stored lines in the
    // write that changes a line or a rate, and read back from there. RecalcBillIfChanged posts
    // pending changes of the bill, reads its row again and stores the totals anew when they are
    // not those of its lines; the lines are read again when another station changed them.
    // RecalcBill stores them anew in any case.
    void RecalcBillIfChanged();
    void RecalcBill();
    // Stores STOPLAM of the bill as the sum of its stored lines, and the discount, service and
    // TOPLAM from it and the stored rates; in the caller's write.
    void StoreBillTotals(const QVariant &billNo);
    // On the server: holds the bill's row to the end of the transaction, so two stations' writes
    // of its lines and totals follow one another (the file engine's write transaction already
    // does).
    void LockBill(const QVariant &billNo);
    // Before a bill is printed or paid: reads it and its lines again (one statement each) and
    // stores its totals when they are not those of its lines. When another station changed it
    // since this one showed it, the bill is shown as it now is (pending changes dropped): Changed,
    // or Gone when it is no longer an open bill of the department.
    enum class ShownBill { AsStored, Changed, Gone };
    ShownBill CheckShownBill();
    // RecalcBillIfChanged right after CheckShownBill found the bill as stored, in the same
    // transaction: a browsed bill's row is not read a third time.
    void RecalcCheckedBill();
    bool HotelMode() const;

    // ---- pricing of a line
    // Unit price in local currency of a product for the current department, before happy hour;
    // refuses an unknown code. group receives the product's group code.
    double BasePrice(const QString &productCode, QString *group = nullptr);
    // r: the day's rate of the currency, 1 for local currency and for rates up to 1.
    static double CurrencyRate(const QString &currency);
    // Applies the department's happy-hour windows at the current time.
    double ApplyHappyHour(double price, const QString &departmentName, const QString &groupCode) const;
    // True when the window text "hh:mm-hh:mm" covers the time text (compared as characters).
    static bool WindowCovers(const QString &window, const QString &timeText);

    // ---- event handlers, bound by name to the datasets and fields
    void tAdisyonNewRecord();
    void tAdisyonBeforePost();
    void tAdisyonCalcFields();
    void tAdisyonINDORANChange();
    void tAdisyonSERVISORANChange();
    void tAdisyonMUSTERIKODUChange();
    void tAdsSatirNewRecord();
    void tAdsSatirCalcFields();
    void tAdsSatirBeforeEdit();
    void tAdsSatirAfterChange(); // after post and after delete
    void tAdsSatirURUNKODUValidate(const QVariant &newCode);

    // ---- order sending and bill printing (pos/billing)
    // Sends the unsent lines of the current bill to their preparation places (when order tickets
    // are on) and marks them sent; lines of a ticket that did not reach its printer stay unsent.
    // writes, when given, is committed before the tickets print and resumed for the marks.
    void SendOrders(pos::TouchWrites *writes = nullptr);
    // What an order's tickets did: the places that have a printer and the lines whose ticket
    // reached it.
    struct OrderTickets {
        bool ticketsOn = false;
        QList<int> placesWithPrinter;
        QList<pos::billing::LineSeen> sentLines;
    };
    // The tickets of SendOrders, all sent at once and waited for at most the spooler's answer
    // time, without marking anything; the waiter's messages follow in place order. writes, when
    // given, is committed before the first ticket is printed.
    OrderTickets SendOrderTickets(pos::TouchWrites *writes = nullptr);
    // The order printer of the department for PrepPlace; true when there is one. A missing one
    // is announced when the settings ask for it (GetGroupPrinter shows it, FindGroupPrinter
    // hands the text back).
    bool GetGroupPrinter(QString &printer);
    bool FindGroupPrinter(QString &printer, QString *notice);
    // Prints the ticket of PrepPlace alone and marks its lines sent. False when the ticket failed.
    bool PrintGroupOrder(const QString &printer);
    QString OrderTicketSql(int place) const;
    // Marks the lines whose tickets went out sent (those still as the tickets showed them), and
    // those of places without a printer.
    void MarkOrderSent(const OrderTickets &tickets);
    // Marks the lines shown (and so printed) printed, those still as they were printed.
    void MarkLinesPrinted();
    // Merges identical lines of the bill into one; inside a touch's transaction as a savepoint.
    void MergeSameLines();
    // Fills YTOPLAM and ITOPLAM, the food and drink shares in whole units.
    void SplitFoodDrink();
    // Prints the bill on the department's bill printer; marks the lines printed only when the
    // bill reached its output. writes, when given, is committed before the print and resumed
    // for the marks.
    bool PrintCurrentBill(pos::TouchWrites *writes = nullptr);
    // Closes the current bill: "Z" before its table number, the waiter and the closing time,
    // posted (a change still typed goes with it, in one UPDATE). CloseBill brings the bill up to
    // date first; CloseCheckedBill serves right after CheckShownBill found it as stored in the
    // same write, where reading it again would give what was just read.
    void CloseBill();
    void CloseCheckedBill();
    QString BillNumberSql() const; // the current bill's number as an SQL number
    core::Field *bill(const char *name) const; // a field of the current bill, by name

private:
    void createDataSets();
    void defineBillFields();
    void defineLineFields();
    void bindHandlers();
    bool hasBill() const; // a current bill: open and not empty, or being inserted
    bool reopenBillsAt(const QString &field, const QVariant &value);
    bool readStoredBill();
    void recalcReadBill();
    double shownLineSum() const;
    bool storedTotalsHold(double lineSum) const;
    void storeTotalsNow();
    void followStoredLines(double shownSum);
    bool sameLines(const core::ResultSet &stored) const;
    core::Row shownHeader() const;
    static bool headerChanged(const core::Row &shown, const core::Row &stored);
    ShownBill showBillAsStored(const QVariant &billNo);
    void closeShownBill();
    void markSent(const QList<pos::billing::LineSeen> &lines);
    void openLookupSources();
    void fillWaiterNames();
    core::Field *line(const char *name) const;

    core::Field *m_amount = nullptr; // TUTAR, ADET and BIRIMFIYAT of the lines (persistent fields)
    core::Field *m_quantity = nullptr;
    core::Field *m_unitPrice = nullptr;
    TDDSet *m_defaultGuests = nullptr;
    QPointer<TDDSet> m_guestList;
    QHash<QString, QString> m_waiterNames; // GADI by GKODU, kept while tGarson is closed
};

extern TFDM *FDM;

namespace pos {
// Another station changed the bill since this one showed it.
inline const QString kBillChangedText =
    QStringLiteral("Adisyon başka bir kullanıcı tarafından değiştirilmiş; lütfen adisyonu kontrol edip tekrar deneyiniz.");
} // namespace pos

// Whole-number reading of a rate text; 0 when it is not a whole number.
int WholeNumberOr0(const QString &text);
