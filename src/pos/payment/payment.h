#pragma once
// Taking the payment of the current bill of FDM: the tender split, the checks that confirming
// runs, the posting of the on-account part (customer account or guest folio) and the closing of
// the bill. The dialog TFPosOdeme is only the face of these routines.
#include "pos/settingkeys.h"

#include <QList>
#include <QString>

#include <functional>

class TFDM;

namespace pos {

// The customer / guest code that means "none".
inline const QString kNoAccount = QStringLiteral("T9999");

// The value of "Entegrasyon"/"Otel/Restoran (0/1)". The payment treats every value other than
// "1" as hotel mode; only "0" runs the credit check.
QString PaymentModeValue();
bool PaymentHotelMode();

// Amounts are compared in whole cents, rounded as they are shown (nvx::toCents): sums of
// amounts with cents are not exact in binary, and a total on a half cent is paid as shown.
qint64 Cents(double amount);

struct PaymentAmounts {
    double cash = 0;    // ONAKIT
    double card = 0;    // OKK
    double ticket = 0;  // OTICKET
    double account = 0; // OACIK
    // An amount whose sign is not the total's: a negative one on a sale (or a zero total), a
    // positive one on a refund bill.
    bool signDiffersFrom(double total) const;
    bool equalsTotal(double total) const;
};

enum class Tender { Cash, Card, Ticket, Account };

// The amounts of the current bill, and writing them (the bill goes into edit when browsing).
PaymentAmounts BillAmounts(TFDM &fdm);
void SetBillAmounts(TFDM &fdm, const PaymentAmounts &amounts);
// A tender button: that amount := TOPLAM, the other three 0, the bill posted.
void ApplyTender(TFDM &fdm, Tender tender);
// Puts the current bill into edit when it is browsing.
void EditBill(TFDM &fdm);

// Card search: hotel mode looks in MKARTNO1..5 of CIN, restaurant mode in KARTNO of MUSTERI; the
// bill's MUSTERIKODU and FKISINO are set from the hit. Refuses with "Kart No Tanımlı Değil".
// An empty card number does nothing.
void FindCard(TFDM &fdm, const QString &cardNo);

// The credit check of hotel mode: refuses (nvx::Refusal) when the guest's limit is below the
// folio balance plus the bill total. guestRoom is ODANO of the guest list's current row.
bool CreditCheckApplies(const QString &guestRoom);
void CheckCreditLimit(TFDM &fdm);
QString CreditLimitText(double balance, double limit);

// Posts the on-account part of the current bill: nothing for 0 (or a cash guest when the
// setting says so); restaurant mode one MUSTISL row dated with the business date (read from
// PTARIH by the statement itself), hotel mode one FOLYOISL row per revenue group carrying the
// group's share of the on-account part (made from the stored bill, so a change still typed is
// posted first). Database errors are thrown to the caller.
void PostToAccount(TFDM &fdm);
// The revenue groups of a bill with their folio debits (line amounts less the line and bill
// discounts, no service), in group order; the bill number is its one bound value.
QString FolioGroupsSql();
// One folio line: the columns of FolioGroupsSql bound in their order.
QString FolioLineSql();
// The part of each group's debit that goes to the folio: debit x onAccount / total in cents, the
// cents lost to rounding given to the largest group, so the lines add up to the on-account part
// of the debits. With the whole total on account the debits stay as they are.
QList<double> FolioShares(const QList<double> &debits, double onAccount, double total);

// Closes the current bill: "Z" + table number, waiter and closing time; posted with what the
// payment typed. Runs in the payment's write, right after the bill was checked as stored.
void CloseBill(TFDM &fdm);

enum class PaymentOutcome { Paid, SignMismatch, SplitMismatch, AccountMissing, PostingFailed, BillChanged };

struct PaymentSteps {
    // Closing the bill; default CloseBill(fdm). Runs inside the payment's transaction.
    std::function<void()> closeBill;
    // The table grid after a payment; default the module's table state refresh.
    std::function<void()> refreshTables;
};

// Confirming the payment of the current bill in this order: the bill and its lines read again
// (another station changed them since they were shown: the bill is shown as it now is, the
// amounts typed are dropped and the waiter is asked to check it; nothing is charged), credit
// check (refuses by throwing),
// every amount of the total's sign (a refund bill is paid back with negative amounts), the split
// equal to the total in cents, an account for an on-account amount, the closing time, then in one
// transaction the posting, the closing of the bill (posted once, with the amounts) and the
// table's state 3; then the table refresh and the department's bills reopened. The checks and a
// failed posting show their message and leave the bill open.
PaymentOutcome ConfirmPayment(TFDM &fdm, const QString &guestRoom, const PaymentSteps &steps = {});

// Message texts.
inline const QString kSplitMismatchText = QStringLiteral("Ödeme Tutarı Adisyon Toplamına Eşit Olmalıdır ! ");
inline const QString kAccountMissingText = QStringLiteral("Açık Hesap Varsa Müşteri Hesaplarından Biri Seçilmelidir ! ");
inline const QString kNegativeAmountText = QStringLiteral("Ödeme Tutarları Eksi Olamaz ! ");
inline const QString kPositiveRefundText = QStringLiteral("İade Adisyonunda Ödeme Tutarları Artı Olamaz ! ");
inline const QString kPostingFailedText = QStringLiteral("Ödeme Kaydedilemedi, Adisyon Açık Kaldı ! ");
inline const QString kCardUnknownText = QStringLiteral("Kart No Tanımlı Değil");

} // namespace pos
