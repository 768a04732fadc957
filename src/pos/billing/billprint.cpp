// The food and drink split of a bill, printing the bill and closing it.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/printlistreport.h"
#include "pos/billing/billingsql.h"
#include "pos/billing/printersettings.h"
#include "pos/billing/touchwrites.h"
#include "pos/settingkeys.h"

#include <cmath>

namespace {

// A rate as an SQL number; a negative one in parentheses so "100-" never becomes "100--".
QString rateSql(double rate)
{
    const QString n = FloatToSql(rate);
    return rate < 0 ? QLatin1Char('(') + n + QLatin1Char(')') : n;
}

// Whole units, halves to the even number. The noise of the division is cut first so 2.5 stays
// a half.
double roundHalfEven(double v)
{
    // E.g. 2.4999999997 becomes 2.5 here and then rounds to 2, while 3.5 rounds to 4.
    v = std::round(v * 1e6) / 1e6;
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff < 0.5)
        return down;
    if (diff > 0.5)
        return down + 1;
    // Only an exact half reaches here: an even floor is kept and an odd one goes up. fmod(-3, 2)
    // is -1, so -2.5 (floor -3) gives -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

void editBill(TDDSet *bills)
{
    // Insert or Edit is kept as it is; only Browse is put into Edit, so callers can post in either
    // case.
    if (bills->State() == core::DataSetState::Browse)
        bills->Edit();
}

} // namespace

void TFDM::SplitFoodDrink()
{
    // With no bill there is no query and no post.
    if (!hasBill())
        return;
    const QString discount = rateSql(bill("INDORAN")->AsFloat());
    const QString service = rateSql(bill("SERVISORAN")->AsFloat());
    // Each line gets the bill's discount and service, e.g. 2 × 10.00 with 10 discount and 5
    // service gives 20*(90)/100*(105)/100 = 18.90, and the sums are grouped by URUN.TURU.
    RunSQL(QStringLiteral("SELECT SUM([ADET]*[BIRIMFIYAT]*(100-") + discount + QStringLiteral(")/100*(100+") + service
           + QStringLiteral(")/100) AS TOPLAM, URUN.TURU AS URUNTURU")
           + QStringLiteral(" FROM ADSSATIR INNER JOIN URUN ON ADSSATIR.URUNKODU = URUN.KODU")
           + QStringLiteral(" WHERE (((ADSSATIR.FISCOUNTER)=") + BillNumberSql()
           + QStringLiteral(" )) GROUP BY URUN.TURU "));
    TDDSet *q = FSDM->q;
    double food = 0, drink = 0;
    if (q->Active()) {
        for (q->First(); !q->Eof(); q->Next()) {
            const QString kind = q->FieldByName(QStringLiteral("URUNTURU"))->AsString().trimmed();
            const double sum = q->FieldByName(QStringLiteral("TOPLAM"))->AsFloat();
            // Only kinds "1" and "2" are taken, after trimming; any other kind stays in rest
            // below.
            if (kind == u"1")
                food = sum;
            else if (kind == u"2")
                drink = sum;
        }
    }
    const double total = bill("TOPLAM")->AsFloat();
    // rest is what TOPLAM holds beyond the two sums, so all equals TOPLAM. The shares are then the
    // rounded sums: with TOPLAM 100, food 60.4 and drink 30, YTOPLAM is 60 and ITOPLAM 30.
    const double rest = total - drink - food;
    const double all = food + drink + rest;
    editBill(tAdisyon);
    // A zero total gives zero shares instead of a division by zero.
    bill("YTOPLAM")->setAsFloat(all != 0 ? roundHalfEven(total / all * food) : 0);
    bill("ITOPLAM")->setAsFloat(all != 0 ? roundHalfEven(total / all * drink) : 0);
    tAdisyon->Post();
    // q is FSDM's shared query, closed once the sums are read.
    q->Close();
}

void TFDM::MarkLinesPrinted()
{
    if (!hasBill())
        return;
    try {
        // The lines as tAdsSatir shows them are marked; a line that another station changed
        // meanwhile keeps YAZ unset.
        pos::billing::markLinesSeen(FSDM->DB, QStringLiteral("YAZ"), BillNumberSql(), pos::billing::linesSeen(tAdsSatir));
    } catch (const std::exception &e) {
        // A failed mark is reported and does not undo the print.
        HandleError(core::errorText(e));
    }
}

bool TFDM::PrintCurrentBill(pos::TouchWrites *writes)
{
    if (!hasBill())
        return false;
    editBill(tAdisyon);
    // The print time is posted before the commit, so it is stored even when the print then fails.
    bill("KSAATI")->setAsDateTime(NowTimeOfDay());
    tAdisyon->Post();
    const QString printer = pos::BillPrinter(DepartmentCode);
    // The spooler and the forms of the print are not waited for inside the touch's transaction.
    if (writes)
        writes->commit();
    if (!core::PrintListReport(pos::keys::BillTemplate, tAdisyon, tAdsSatir, printer))
        return false; // not printed, so not marked printed
    // The printed marks are written back inside a transaction of the touch's.
    if (writes)
        writes->resume();
    MarkLinesPrinted();
    return true;
}

void TFDM::CloseBill()
{
    // CloseBill first recalculates the bill when it changed; CloseCheckedBill skips that step.
    RecalcBillIfChanged();
    closeShownBill();
}

void TFDM::CloseCheckedBill()
{
    closeShownBill();
}

void TFDM::closeShownBill()
{
    if (!hasBill())
        return;
    editBill(tAdisyon);
    bill("GARSONKODU")->setAsString(WaiterCode);
    // The table number gets "Z" in front, e.g. "12" becomes "Z12", and the closing waiter and time
    // are stamped with it.
    bill("MASANO")->setAsString(QStringLiteral("Z") + bill("MASANO")->AsString());
    bill("KSAATI")->setAsDateTime(NowTimeOfDay());
    tAdisyon->Post();
}
