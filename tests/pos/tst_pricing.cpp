// Pricing a bill line when its product is chosen: currency rate, department price, happy hours,
// and the refusals of unknown products and of lines already sent.
#include "postest.h"
#include "testregistry.h"

#include "core/fsdm/counters.h"
#include "pos/settingkeys.h"

#include <QTest>

using postest::PosStation;
using postest::refusalOf;
namespace keys = pos::keys;

// Each slot builds its own PosStation, so rates, settings and bills written by one test never
// reach the next; each _data slot feeds its rows to the slot of the same name.
class TestPricing : public QObject
{
    Q_OBJECT

private:
    // Writes one DOVIZISL row dated ProgramDate() for the given currency code; the values are
    // bound to the placeholders, so neither the code nor the rate needs quoting.
    static void rate(PosStation &st, const QString &currency, double kur4)
    {
        st.exec(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR4) VALUES (?,?,?)"),
                {QVariant(ProgramDate()), currency, kur4});
    }

private slots:
    // Worked example: W1 at rate 30 comes out at 600, so its price of 20 is multiplied by the rate
    // (20 × 30). At 0.5 it stays 20 rather than 10, so a rate below 1 is not applied. A rate of 1,
    // or no rate row, leaves it as it is.
    void foreignCurrencyUsesTheDaysRate_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QVariant>("kur4"); // invalid: no rate row
        QTest::addColumn<double>("price");
        QTest::newRow("USD at 30") << "W1" << QVariant(30.0) << 600.0;
        QTest::newRow("USD at 0.5") << "W1" << QVariant(0.5) << 20.0;
        QTest::newRow("USD at 1") << "W1" << QVariant(1.0) << 20.0;
        QTest::newRow("USD without rate") << "W1" << QVariant() << 20.0;
        // K1 and S1 stay at 20 although a rate of 30 is also stored for TL and for the empty code,
        // so the conversion follows the product's currency and applies to the USD rows only.
        QTest::newRow("TL") << "K1" << QVariant(30.0) << 20.0;
        QTest::newRow("no currency") << "S1" << QVariant(30.0) << 20.0;
    }
    void foreignCurrencyUsesTheDaysRate()
    {
        QFETCH(QString, product);
        QFETCH(QVariant, kur4);
        QFETCH(double, price);
        PosStation st;
        // All three rows get the same rate, so only the product's own currency decides the result;
        // an invalid value skips them all and leaves the day with no rate row.
        if (kur4.isValid()) {
            rate(st, QStringLiteral("USD"), kur4.toDouble());
            rate(st, QStringLiteral("TL"), kur4.toDouble());
            rate(st, QString(), kur4.toDouble());
        }
        st.openBill();
        // addLine puts the product on the opened bill and returns the unit price set on the line.
        QCOMPARE(st.addLine(product), price);
    }

    // Rows: an own price of 18 for department 01 wins over the product's 20; an own price of 0
    // falls back to 20; with the switch off the 18 is ignored; W1's own price of 2 is multiplied
    // by the USD rate 30 like the product price, giving 60.
    void departmentPrice_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("ownPrice");
        QTest::addColumn<double>("price");
        QTest::newRow("own price wins") << true << "K1" << 18.0 << 18.0;
        QTest::newRow("own price 0") << true << "K1" << 0.0 << 20.0;
        QTest::newRow("switched off") << false << "K1" << 18.0 << 20.0;
        QTest::newRow("converted like the product price") << true << "W1" << 2.0 << 60.0;
    }
    void departmentPrice()
    {
        QFETCH(bool, on);
        QFETCH(QString, product);
        QFETCH(double, ownPrice);
        QFETCH(double, price);
        PosStation st;
        rate(st, QStringLiteral("USD"), 30);
        // The switch is written first and DataModuleCreate is run again so that DepartmentPrices
        // is read from it; the next check proves the flag followed the setting before any price is
        // taken.
        st.setting(keys::SecFiyat, keys::KeyDepartmentPrices, on ? QStringLiteral("1") : QStringLiteral("0"));
        st.fdm->DataModuleCreate();
        QCOMPARE(st.fdm->DepartmentPrices, on);
        st.exec(QStringLiteral("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('01',?,?)"), {product, ownPrice});
        // A second row for department '02' at 99 never appears in an expected price, so the line
        // takes only the row of the bill's own department.
        st.exec(QStringLiteral("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('02',?,99)"), {product});
        st.openBill();
        QCOMPARE(st.addLine(product), price);
    }

    // Prices are worked from 20: rate 15 gives 17, rate 10 gives 18 and rate 50 gives 10. Two
    // windows that both cover 12:15 apply one after the other: 20 × 0.9 × 0.9 = 16.2. The end of a
    // window is excluded. A window ending past midnight never matches, a fractional rate such as
    // '12,5' gives no discount, and a rate that is not a number skips only its own window.
    void happyHour_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("first");  // window, rate, groups; empty: defaults
        QTest::addColumn<QStringList>("second"); // window, rate, groups; empty: defaults
        QTest::addColumn<double>("price");
        // An empty list writes no keys for that window, so its defaults stay in place.
        const QStringList none;
        QTest::newRow("inside the default window") << "20:30:00" << "K1" << QStringList{"20:00-21:00", "15", ""} << none << 17.0;
        QTest::newRow("last second of the window") << "20:59:59" << "K1" << QStringList{"20:00-21:00", "15", ""} << none << 17.0;
        QTest::newRow("at the end minute") << "21:00:00" << "K1" << QStringList{"20:00-21:00", "15", ""} << none << 20.0;
        QTest::newRow("default rate 10") << "20:00:00" << "K1" << none << none << 18.0;
        QTest::newRow("both windows at 10") << "12:15:00" << "K1" << QStringList{"12:00-13:00", "10", ""}
                                            << QStringList{"11:00-12:30", "10", ""} << 16.2;
        QTest::newRow("only the second window") << "12:45:00" << "K1" << QStringList{"12:00-12:30", "10", ""}
                                                << QStringList{"12:40-12:50", "50", ""} << 10.0;
        QTest::newRow("past midnight never applies") << "23:30:00" << "K1" << QStringList{"23:00-01:00", "50", ""} << none << 20.0;
        // The groups key holds a list of group codes; 'group found inside the text' shows the
        // product's group is searched for within the whole text, and a list without it ('03')
        // leaves the price alone.
        QTest::newRow("group listed") << "20:30:00" << "K1" << QStringList{"20:00-21:00", "50", "01,02"} << none << 10.0;
        QTest::newRow("group found inside the text") << "20:30:00" << "S1" << QStringList{"20:00-21:00", "50", "01,02"} << none << 10.0;
        QTest::newRow("group not listed") << "20:30:00" << "K1" << QStringList{"20:00-21:00", "50", "03"} << none << 20.0;
        QTest::newRow("rate with a fraction") << "20:30:00" << "K1" << QStringList{"20:00-21:00", "12,5", ""} << none << 20.0;
        QTest::newRow("rate not a number") << "20:30:00" << "K1" << QStringList{"20:00-21:00", "x", ""}
                                           << QStringList{"20:00-21:00", "50", ""} << 10.0;
    }
    void happyHour()
    {
        QFETCH(QString, now);
        QFETCH(QString, product);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(double, price);
        PosStation st;
        // Keeps the station's date and replaces only its time of day with the row's HH:mm:ss text.
        st.now = QDateTime(st.now.date(), QTime::fromString(now, QStringLiteral("HH:mm:ss")));
        // The switch key is the hall name itself; happyHourNeedsTheDepartmentSwitch shows that no
        // discount is given without it.
        st.setting(keys::SecHappyHour1, QStringLiteral("SALON"), QStringLiteral("1"));
        // The key texts are in the same order as the row lists (window, rate, groups); each stored
        // key is 'SALON' followed by one of them.
        const QString keyTexts[] = {keys::KeyHappyHourTimes, keys::KeyHappyHourRate, keys::KeyHappyHourGroups};
        // A list shorter than three writes only its leading keys, and an empty list writes
        // nothing.
        for (const auto &[section, values] : {std::pair{keys::SecHappyHour1, first}, {keys::SecHappyHour2, second}})
            for (int i = 0; i < values.size(); ++i)
                st.setting(section, QStringLiteral("SALON") + keyTexts[i], values.at(i));
        st.openBill();
        QCOMPARE(st.addLine(product), price);
    }

    // Without the SALON switch the line keeps its 20 even at 20:30.
    void happyHourNeedsTheDepartmentSwitch()
    {
        PosStation st;
        st.now.setTime(QTime(20, 30));
        st.openBill();
        QCOMPARE(st.addLine(QStringLiteral("K1")), 20.0);
        // the defaults are stored under the department name
        QCOMPARE(st.scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='%1' AND KEYNAME='SALON'")
                               .arg(keys::SecHappyHour1)).toString(),
                 QStringLiteral("0"));
        // A switch turned on for another hall does not reach a bill of SALON, so the second line
        // is still 20.
        st.setting(keys::SecHappyHour1, QStringLiteral("BAR"), QStringLiteral("1")); // another hall
        QCOMPARE(st.addLine(QStringLiteral("K1")), 20.0);
    }

    // The window is compared as text in the long time format: a one-digit hour breaks it.
    void windowComparesTimeTexts_data()
    {
        // Worked example: '9:30:00' against '09:00-10:00' is compared character by character, '9'
        // against '0' and then against '1', so it lies above the start but not below the end and
        // the window misses it. '00:00-24:00' covers 23:59:59 because '23' sorts before '24'. A
        // window whose start equals its end covers nothing.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("covers");
        QTest::newRow("start") << "09:00-10:00" << "09:00:00" << true;
        QTest::newRow("inside") << "09:00-10:00" << "09:30:00" << true;
        // The start is inside and the end minute is outside the window.
        QTest::newRow("end minute") << "09:00-10:00" << "10:00:00" << false;
        QTest::newRow("before") << "09:00-10:00" << "08:59:59" << false;
        QTest::newRow("one-digit hour") << "09:00-10:00" << "9:30:00" << false;
        QTest::newRow("all day") << "00:00-24:00" << "23:59:59" << true;
        QTest::newRow("empty second window") << "00:00-00:00" << "00:00:00" << false;
    }
    void windowComparesTimeTexts()
    {
        QFETCH(QString, window);
        QFETCH(QString, time);
        QFETCH(bool, covers);
        // WindowCovers is static and is called here without any station or settings.
        QCOMPARE(TFDM::WindowCovers(window, time), covers);
    }

    // With 'H:mm:ss' the clock text is '9:30:00', which the text comparison rejects, so K1 stays
    // at 20. Switching back to 'HH:mm:ss' on the same bill gives '09:30:00', and the default rate
    // 10 turns 20 into 18. The format is therefore read for each line and not kept from the first.
    void timeFormatIsInjectable()
    {
        PosStation st;
        st.fdm->LongTimeFormat = QStringLiteral("H:mm:ss");
        st.now.setTime(QTime(9, 30));
        QCOMPARE(st.fdm->NowText(), QStringLiteral("9:30:00"));
        st.setting(keys::SecHappyHour1, QStringLiteral("SALON"), QStringLiteral("1"));
        st.setting(keys::SecHappyHour1, QStringLiteral("SALON") + keys::KeyHappyHourTimes, QStringLiteral("09:00-10:00"));
        st.openBill();
        QCOMPARE(st.addLine(QStringLiteral("K1")), 20.0);
        st.fdm->LongTimeFormat = QStringLiteral("HH:mm:ss");
        QCOMPARE(st.addLine(QStringLiteral("K1")), 18.0);
    }

    // An unknown code and a code containing an apostrophe get the same not-found refusal; a line
    // whose SIP flag is set refuses any change of product.
    void productChangeRefusals_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("sentColumn"); // marked on the line before the change
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unknown product") << "YOK" << "" << "Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz.";
        QTest::newRow("apostrophe in the code") << "K'1" << "" << "Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz.";
        QTest::newRow("sent, not printed") << "S1" << "SIP" << "Siparişi Verilmiş Ürün Değiştirilemez!";
    }
    void productChangeRefusals()
    {
        QFETCH(QString, product);
        QFETCH(QString, sentColumn);
        QFETCH(QString, refusal);
        PosStation st;
        st.openBill();
        st.addLine(QStringLiteral("K1"));
        TDDSet *l = st.fdm->tAdsSatir;
        if (!sentColumn.isEmpty()) {
            // The UPDATE has no WHERE, which is enough because the bill holds a single line;
            // Refresh makes the open dataset see the new flag before the edit.
            st.exec(QStringLiteral("UPDATE ADSSATIR SET %1=1").arg(sentColumn));
            l->Refresh();
        }
        // The product is changed in edit mode; refusalOf runs the assignment and returns the
        // refusal text it produced, which is compared with the row's message.
        l->Edit();
        QCOMPARE(refusalOf([&] { l->FieldByName(QStringLiteral("URUNKODU"))->setAsString(product); }), refusal);
        // After a refusal the line still holds K1 at 20 and no dialog has been shown, so the
        // refusal only travels back to the caller.
        QCOMPARE(l->FieldByName(QStringLiteral("URUNKODU"))->AsString(), QStringLiteral("K1"));
        QCOMPARE(l->FieldByName(QStringLiteral("BIRIMFIYAT"))->AsFloat(), 20.0);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void emptyCodeLeavesThePrice()
    {
        PosStation st;
        st.openBill();
        st.addLine(QStringLiteral("K1"));
        TDDSet *l = st.fdm->tAdsSatir;
        l->Edit();
        l->FieldByName(QStringLiteral("URUNKODU"))->setAsString(QString());
        // Clearing the code keeps the earlier price of 20 instead of looking up an empty product.
        QCOMPARE(l->FieldByName(QStringLiteral("BIRIMFIYAT"))->AsFloat(), 20.0);
    }

    void lineShowsTheNewProductsNameAndGroup()
    {
        PosStation st;
        st.openBill();
        // The lookup dataset is opened before Y1 exists, and Y1 is still found, with its name and
        // group reaching the line.
        st.fdm->tLUrun->Open();
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP) VALUES ('Y1','Yeni',5,'07')"); // after the lookup opened
        // Quantity 2 at a unit price of 5: addLine returns the 5, and TUTAR must be 2 × 5 = 10.
        QCOMPARE(st.addLine(QStringLiteral("Y1"), 2), 5.0);
        TDDSet *l = st.fdm->tAdsSatir;
        QCOMPARE(l->FieldByName(QStringLiteral("URUNADI"))->AsString(), QStringLiteral("Yeni"));
        QCOMPARE(l->FieldByName(QStringLiteral("GRUBU"))->AsString(), QStringLiteral("07"));
        QCOMPARE(l->FieldByName(QStringLiteral("TUTAR"))->AsFloat(), 10.0);
    }
};

// NUVREX_TEST names the class for the test runner; the moc include that follows is needed because
// the Q_OBJECT class is declared in this .cpp file.
NUVREX_TEST(TestPricing)
#include "tst_pricing.moc"
