// Pricing a bill line when its product changes: the product's price converted with the day's
// rate, the department's own price, and the department's two happy-hour windows.
#include "pos/fdm.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/settingkeys.h"

namespace {

// value starts as def, so def is returned whenever ReadConfig leaves it unchanged.
QString readSetting(const QString &section, const QString &key, const QString &def)
{
    QString value = def;
    ReadConfig(section, key, def, value);
    return value;
}

} // namespace

double TFDM::CurrencyRate(const QString &currency)
{
    // An empty code or "TL" is local currency, and the rate is 1 without reading any rate.
    if (currency.isEmpty() || currency == QLatin1String("TL"))
        return 1.0;
    const double r = GetRate(currency, QStringLiteral("KUR4"), ProgramDate());
    // Rates up to 1, including 0 when the day has none, become 1; for example, a rate of 0.8
    // leaves a price of 32.5 at 32.5.
    return r > 1.0 ? r : 1.0;
}

double TFDM::BasePrice(const QString &productCode, QString *group)
{
    // DOVIZ and FIYAT are read from the shared FSDM->q2 before the UFIYAT lookup runs.
    RunSQL2(QStringLiteral("SELECT KODU,DOVIZ,FIYAT,MALIYET FROM URUN WHERE KODU=") + SqlQuote(productCode));
    TDDSet *q2 = FSDM->q2;
    // A query that did not open or found no row means an unknown product code, which is refused.
    if (!q2->Active() || q2->IsEmpty())
        nvx::refuse(QStringLiteral("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz."));
    const double rate = CurrencyRate(q2->FieldByName(QStringLiteral("DOVIZ"))->AsString());
    double price = rate * q2->FieldByName(QStringLiteral("FIYAT"))->AsFloat();
    if (DepartmentPrices) {
        const double own = SqlLookupFloat(QStringLiteral("SELECT FIYAT FROM UFIYAT WHERE DEPART =") + SqlQuote(DepartmentCode)
                                          + QStringLiteral(" AND URUN=") + SqlQuote(productCode));
        // A department price of 0 counts as none; a set one is converted with the product's own
        // rate, so rate 30 and a department price of 2 give 60.
        if (own != 0)
            price = rate * own;
    }
    if (group) {
        // The group of the new product from the lookup source of GRUBU; a product added since
        // the source opened makes it read again once.
        if (!tLUrun->Active())
            tLUrun->Open();
        const QString code = QStringLiteral("KODU");
        // An invalid lookup result means the code is not in the source, which triggers a single
        // Refresh; if the code is still absent, the group becomes an empty string, and windows
        // limited to groups then skip this line.
        if (!tLUrun->Lookup(code, productCode, code).isValid())
            tLUrun->Refresh();
        *group = tLUrun->Lookup(code, productCode, QStringLiteral("GRUP")).toString();
    }
    return price;
}

bool TFDM::WindowCovers(const QString &window, const QString &timeText)
{
    // The text "17:00-19:00" splits into "17:00" and "19:00", and a time of "18:30:15" falls
    // between them as a string; "19:00:00" sorts after "19:00", so the end minute itself is not
    // covered, and a window whose start is later than its end covers no time.
    const QString start = window.mid(0, 5);
    const QString end = window.mid(6, 5);
    return timeText >= start && timeText <= end;
}

double TFDM::ApplyHappyHour(double price, const QString &departmentName, const QString &groupCode) const
{
    using namespace pos::keys;
    // The on/off switch for both windows is read from the first happy-hour section under the
    // department's name, and only "1" turns it on.
    if (readSetting(SecHappyHour1, departmentName, QStringLiteral("0")) != QLatin1String("1"))
        return price;
    const QString now = NowText();
    const struct {
        const QString &section;
        const QString &defaultWindow;
    } windows[] = {{SecHappyHour1, DefHappyHourTimes1}, {SecHappyHour2, DefHappyHourTimes2}};
    // Both windows are tried in turn and their discounts compound when both cover the time: 100 at
    // 10% and then 20% gives 90 and then 72.
    for (const auto &w : windows) {
        try {
            if (!WindowCovers(readSetting(w.section, departmentName + KeyHappyHourTimes, w.defaultWindow), now))
                continue;
            const QString rateText = readSetting(w.section, departmentName + KeyHappyHourRate, DefHappyHourRate);
            const QString groups = readSetting(w.section, departmentName + KeyHappyHourGroups, QString());
            // A non-empty group list requires the line's group; contains is a substring test on
            // the list text.
            if (!groups.isEmpty() && (groupCode.isEmpty() || !groups.contains(groupCode)))
                continue;
            bool whole = false;
            // Rate text that is not a whole number applies no discount; a rate of 15 on a price of
            // 40 gives 34.
            const int rate = rateText.toInt(&whole);
            if (whole)
                price = (100 - rate) * price / 100;
        } catch (const std::exception &) {
            // a broken happy-hour setting leaves the price as it is
        }
    }
    return price;
}

void TFDM::tAdsSatirURUNKODUValidate(const QVariant &newCode)
{
    const QString code = newCode.toString();
    // An empty code is neither checked nor priced.
    if (code.isEmpty())
        return;
    // A line that was ordered (SIP) or sent (YAZ) refuses a new product.
    if (line("SIP")->AsBoolean() || line("YAZ")->AsBoolean())
        nvx::refuse(QStringLiteral("Siparişi Verilmiş Ürün Değiştirilemez!"));
    QString group;
    const double price = BasePrice(code, &group);
    // With no current bill, the happy-hour settings are read under an empty department name.
    const QString department = hasBill() ? bill("DEPADI")->AsString() : QString();
    // Only BIRIMFIYAT is set here; TUTAR follows from it in tAdsSatirCalcFields.
    line("BIRIMFIYAT")->setAsFloat(ApplyHappyHour(price, department, group));
}
