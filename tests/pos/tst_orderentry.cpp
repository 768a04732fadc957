// Order entry on the bills of the data module: the quantity keypad and the return switch, adding
// a product (pricing, seat, the options prompt, refusals), the product list of a group, and the
// line buttons "Sil", "Artır", "Azalt", "İkram" with the seat change; and one order taken on the
// real main form, from touching a table to the bill's rows.
#include "postest.h"
#include "testregistry.h"
#include "touchfixture.h"

#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/params.h"
#include "pos/mainform/dblabel.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/orderentry/orderentrykeys.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/productlist.h"
#include "pos/orderentry/quantitykeypad.h"
#include "pos/settingkeys.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/keypadbutton.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using postest::PosStation;
using postest::refusalOf;
namespace text = pos::orderentrytext;

namespace {

// The station with a bill on table 1, the keypad widgets and a stand-in options dialog whose
// showings are counted.
struct EntryStation : PosStation {
    // The keypad writes into TAdet and reads the return switch CBIade. Checked, with the caption
    // "+", means a sale, and that is the state a reset keypad returns to.
    EntryStation(bool withBill = true)
        : keypad(&TAdet, &CBIade)
    {
        CBIade.setChecked(true);
        // TFOzellik is registered as a plain QDialog so that adding a product with options can
        // create it by class name.
        core::RegisterFormClass(QStringLiteral("TFOzellik"), [](QWidget *p) -> QWidget * { return new QDialog(p); });
        // Modal forms are not run: the runner records each form's object name and answers 0.
        // optionsPrompt compares these recorded names.
        core::SetModalRunner([this](QWidget *form) {
            modalForms << form->objectName();
            return 0;
        });
        // Without a bill, the module's bills are only reopened, so AddProduct finds no current
        // bill and refuses with NoBill.
        if (withBill)
            openBill();
        else
            fdm->ReopenBills();
    }
    ~EntryStation()
    {
        // The runner and the form class are set through free functions of core, so both are undone
        // here before the next test builds its station.
        core::SetModalRunner({});
        core::UnregisterFormClass(QStringLiteral("TFOzellik"));
    }

    void keys(const QStringList &captions)
    {
        // Each caption goes to KeyTouched in order, as if the tabs were touched one after another.
        for (const QString &c : captions)
            keypad.KeyTouched(c);
    }
    TDDSet *lines() const { return fdm->tAdsSatir; }
    core::Field *line(const char *name) const { return lines()->FieldByName(QString::fromLatin1(name)); }
    // Counts rows in the database, so a line held only in the dataset is not counted.
    int storedLines() { return scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")).toInt(); }
    // Marks the current line as sent and/or printed in the database and reloads the bill.
    void markLine(bool sent, bool printed)
    {
        // The COUNTER is read before the reload because ReopenBills moves the cursor. Locate then
        // makes the same line current again for the button under test.
        const QVariant counter = line("COUNTER")->Value();
        exec(QStringLiteral("UPDATE ADSSATIR SET SIP=?, YAZ=? WHERE COUNTER=?"), {sent ? 1 : 0, printed ? 1 : 0, counter});
        fdm->ReopenBills();
        QVERIFY(lines()->Locate(QStringLiteral("COUNTER"), counter));
    }

    QLineEdit TAdet;
    QCheckBox CBIade{QStringLiteral("+")};
    pos::QuantityKeypad keypad;
    QStringList modalForms;
};

} // namespace

class TestOrderEntry : public QObject
{
    Q_OBJECT

private slots:
    void quantityAndSign_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("sale");
        QTest::addColumn<double>("adet");
        // Worked cases: no key gives 1. "2" then ",50" gives 2,50, which is 2.5, or -2.5 as a
        // return. An empty caption adds nothing to "4".
        QTest::newRow("no key") << QStringList{} << true << 1.0;
        QTest::newRow(",25") << QStringList{",25"} << true << 0.25;
        QTest::newRow("2 ,50") << QStringList{"2", ",50"} << true << 2.5;
        QTest::newRow("2 ,50 return") << QStringList{"2", ",50"} << false << -2.5;
        QTest::newRow("1 0") << QStringList{"1", "0"} << true << 10.0;
        QTest::newRow("3 , 7 5") << QStringList{"3", ",", "7", "5"} << true << 3.75;
        QTest::newRow("empty tab adds nothing") << QStringList{"4", ""} << true << 4.0;
    }
    void quantityAndSign()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, sale);
        QFETCH(double, adet);
        EntryStation st;
        st.keys(keys);
        st.CBIade.setChecked(sale);
        // SignTouched sets the caption from the switch: checked shows "+", unchecked shows "-".
        st.keypad.SignTouched();
        QCOMPARE(st.CBIade.text(), sale ? QStringLiteral("+") : QStringLiteral("-"));
        // Adds product K1 at seat 0. Its unit price makes TOPLAM equal the quantity × 20, for
        // example 2.5 × 20 = 50.
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        QCOMPARE(st.line("ADET")->AsFloat(), adet);
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADET FROM ADSSATIR")).toDouble(), adet);
        QCOMPARE(st.billValue("TOPLAM"), adet * 20);
        // the keypad is back to an empty sale
        QVERIFY(st.TAdet.text().isEmpty());
        QVERIFY(st.CBIade.isChecked());
        QCOMPARE(st.CBIade.text(), QStringLiteral("+"));
        QVERIFY(st.fdm->OrderChanged);
    }

    void clearKey()
    {
        EntryStation st;
        st.keys({"7", ",50"});
        st.keypad.Clear();
        QVERIFY(st.TAdet.text().isEmpty());
    }

    void quantityNotANumber_data()
    {
        QTest::addColumn<QStringList>("keys");
        // Only the comma is a decimal sign. A point, a lone comma, or two commas (",25" then
        // ",50") are refused as not a number.
        QTest::newRow("point") << QStringList{"."};
        QTest::newRow("point as decimal") << QStringList{"2", ".", "5"};
        QTest::newRow("comma alone") << QStringList{","};
        QTest::newRow("two commas") << QStringList{",25", ",50"};
    }
    void quantityNotANumber()
    {
        QFETCH(QStringList, keys);
        EntryStation st;
        st.keys(keys);
        const QString typed = st.TAdet.text();
        const QString refusal = refusalOf([&] { pos::AddProduct(QStringLiteral("K1"), st.keypad, 0); });
        QVERIFY2(refusal.contains(QStringLiteral("geçerli bir sayı değil")), qPrintable(refusal));
        // A refused quantity stores nothing, leaves no half-inserted line, and keeps the typed
        // text so it can be corrected.
        QCOMPARE(st.storedLines(), 0);
        QCOMPARE(st.lines()->State(), core::DataSetState::Browse);
        QCOMPARE(st.TAdet.text(), typed);
    }

    void productWithoutBillIsRefused()
    {
        EntryStation st(false);
        st.keys({"2"});
        QCOMPARE(refusalOf([&] { pos::AddProduct(QStringLiteral("K1"), st.keypad, 0); }), text::NoBill);
        QCOMPARE(st.storedLines(), 0);
        QCOMPARE(st.TAdet.text(), QStringLiteral("2")); // nothing taken
    }

    void productOnSeatIsPriced()
    {
        EntryStation st;
        // Sets 20:30 on a fixed day, with happy hour switched on for SALON.
        st.now = QDateTime(QDate(2026, 3, 14), QTime(20, 30, 0));
        st.setting(pos::keys::SecHappyHour1, QStringLiteral("SALON"), QStringLiteral("1"));
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 3);
        QCOMPARE(st.line("H")->AsInteger(), 3);
        QCOMPARE(st.line("URUNKODU")->AsString(), QStringLiteral("K1"));
        // K1's price of 20 with 10 % off gives 18.
        QCOMPARE(st.line("BIRIMFIYAT")->AsFloat(), 18.0); // happy hour 10 %
        QCOMPARE(st.line("GARSONKODU")->AsString(), QStringLiteral("G1"));
        // The stored line belongs to the open bill: its FISCOUNTER equals the bill's.
        QCOMPARE(st.scalar(QStringLiteral("SELECT FISCOUNTER FROM ADSSATIR")), st.fdm->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value());
    }

    void unknownProductLeavesNoLine()
    {
        EntryStation st;
        const QString refusal = refusalOf([&] { pos::AddProduct(QStringLiteral("NOPE"), st.keypad, 0); });
        // The refusal text is compared word for word, and the insert is cancelled: the dataset is
        // in Browse with no record, and nothing is stored.
        QCOMPARE(refusal, QStringLiteral("Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz."));
        QCOMPARE(st.lines()->State(), core::DataSetState::Browse);
        QCOMPARE(st.lines()->RecordCount(), 0);
        QCOMPARE(st.storedLines(), 0);
    }

    void optionsPrompt_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("ask");
        QTest::addColumn<bool>("shown");
        // Only K1 gets an OZELLIK row below, so S1 has no options and never prompts.
        QTest::newRow("options, prompt on") << "K1" << "1" << true;
        QTest::newRow("options, prompt off") << "K1" << "0" << false;
        QTest::newRow("no options") << "S1" << "1" << false;
    }
    void optionsPrompt()
    {
        QFETCH(QString, product);
        QFETCH(QString, ask);
        QFETCH(bool, shown);
        EntryStation st;
        st.exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('K1','Acili',1)");
        st.setting(pos::orderkeys::SecSiparis, pos::orderkeys::KeyAskOptions, ask);
        pos::AddProduct(product, st.keypad, 0);
        // Adding a product shows the options form only when the product has options and
        // KeyAskOptions is "1".
        QCOMPARE(st.modalForms, shown ? QStringList{QStringLiteral("FOzellik")} : QStringList{});
        // touching the line's name asks whatever the setting says
        st.modalForms.clear();
        // AskOptions ignores the setting: it opens the form for K1 in both K1 rows and never for
        // S1.
        pos::AskOptions();
        QCOMPARE(st.modalForms.size(), product == QStringLiteral("K1") ? 1 : 0);
    }

    void optionsDialogMissingStillResetsKeypad()
    {
        EntryStation st;
        // Without the registered class, the options form cannot be created and AddProduct reports
        // a refusal. The line is still stored and the keypad still reset.
        core::UnregisterFormClass(QStringLiteral("TFOzellik"));
        st.exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('K1','Acili',1)");
        // Starting as a return makes the reset back to a sale visible.
        st.CBIade.setChecked(false);
        QVERIFY(refusalOf([&] { pos::AddProduct(QStringLiteral("K1"), st.keypad, 0); }) != QStringLiteral("<none>"));
        QCOMPARE(st.storedLines(), 1);
        QVERIFY(st.CBIade.isChecked());
        QVERIFY(st.fdm->OrderChanged);
    }

    void productFilter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("departmentOnly");
        QTest::addColumn<QString>("filter");
        // Filters are compared as exact strings, spaces included. The department clause appends
        // this subquery with " AND ", or stands alone when listing all products.
        const QString priced = QStringLiteral("KODU  IN (SELECT URUN FROM UFIYAT WHERE DEPART='01')");
        QTest::newRow("group") << "Yemek" << "01" << false << "GRUP= '01'";
        // An apostrophe in the group code is doubled inside the quoted literal.
        QTest::newRow("group, apostrophe") << "X" << "0'1" << false << "GRUP= '0''1'";
        // Only names with a leading blank, " HIZLI LISTE" and " HEPSI", mean the quick list and
        // all products. The last row shows that "HEPSI" without the blank is treated as a group.
        QTest::newRow("quick list") << " HIZLI LISTE" << "-99" << false << " HLISTE=1 ";
        QTest::newRow("all") << " HEPSI" << "-98" << false << "";
        QTest::newRow("group, department") << "Yemek" << "01" << true << "GRUP= '01' AND " + priced;
        QTest::newRow("quick list, department") << " HIZLI LISTE" << "-99" << true << " HLISTE=1  AND " + priced;
        QTest::newRow("all, department") << " HEPSI" << "-98" << true << priced;
        QTest::newRow("no leading blank is a group") << "HEPSI" << "9" << false << "GRUP= '9'";
    }
    void productFilter()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(bool, departmentOnly);
        QFETCH(QString, filter);
        QCOMPARE(pos::ProductFilter(name, code, departmentOnly, QStringLiteral("01")), filter);
    }

    void productList_data()
    {
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QString>("groupCode");
        QTest::addColumn<QString>("byName");
        QTest::addColumn<QString>("departmentOnly");
        QTest::addColumn<QStringList>("products");
        QTest::newRow("group by name") << "Yemek" << "01" << "1" << "0" << QStringList{"A1", "K1"};
        QTest::newRow("group by code") << "Yemek" << "01" << "0" << "0" << QStringList{"A1", "K1"};
        QTest::newRow("all by name") << " HEPSI" << "-98" << "1" << "0" << QStringList{"A1", "K1", "S1", "W1"};
        QTest::newRow("all by code") << " HEPSI" << "-98" << "0" << "0" << QStringList{"A1", "K1", "S1", "W1"};
        QTest::newRow("quick list") << " HIZLI LISTE" << "-99" << "1" << "0" << QStringList{"S1"};
        // W1 is listed even though its department price is 0, because the filter asks only that a
        // UFIYAT row for department 01 exists.
        QTest::newRow("all, department prices") << " HEPSI" << "-98" << "1" << "1" << QStringList{"K1", "W1"};
        QTest::newRow("group, department prices") << "Yemek" << "01" << "1" << "1" << QStringList{"K1"};
    }
    void productList()
    {
        QFETCH(QString, groupName);
        QFETCH(QString, groupCode);
        QFETCH(QString, byName);
        QFETCH(QString, departmentOnly);
        QFETCH(QStringList, products);
        EntryStation st;
        // Test data: A1 joins group 01 beside K1, S1 goes on the quick list, and department 01
        // prices K1 and W1 (W1 at 0). S1 is priced only for department 02.
        st.exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP) VALUES ('A1','Zeytin',5,'01')");
        st.exec("UPDATE URUN SET HLISTE=1 WHERE KODU='S1'");
        st.exec("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('01','K1',25)");
        st.exec("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('01','W1',0)");
        st.exec("INSERT INTO UFIYAT (DEPART,URUN,FIYAT) VALUES ('02','S1',9)");
        st.setting(pos::orderkeys::SecAdisyon, pos::orderkeys::KeyProductsByName, byName);
        st.setting(pos::orderkeys::SecAdisyon, pos::orderkeys::KeyDepartmentProductsOnly, departmentOnly);
        // A one-row group is built from the row's code and name, and OpenProducts lists the
        // products of that group.
        TDDSet groups;
        groups.CommandText = QStringLiteral("SELECT '") + groupCode + QStringLiteral("' AS KODU, '") + groupName
            + QStringLiteral("' AS ADI");
        groups.Open();
        pos::OpenProducts(st.fdm->tMenu, &groups, QStringLiteral("01"));
        QStringList codes;
        QStringList names;
        for (st.fdm->tMenu->First(); !st.fdm->tMenu->Eof(); st.fdm->tMenu->Next()) {
            codes << st.fdm->tMenu->FieldByName(QStringLiteral("KODU"))->AsString();
            names << st.fdm->tMenu->FieldByName(QStringLiteral("ADI"))->AsString();
        }
        // The set of products is compared sorted, so the list's own order does not matter here.
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(sorted, products);
        // The order is checked separately: by name when KeyProductsByName is "1", otherwise by
        // code, ascending and ignoring case.
        QStringList expectedOrder = byName == QStringLiteral("1") ? names : codes;
        QStringList ordered = expectedOrder;
        ordered.sort(Qt::CaseInsensitive);
        QCOMPARE(expectedOrder, ordered);
    }

    // ---- line buttons

    void sentOrPrintedLineRefused_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("printed");
        // Either flag alone makes the line count as sent.
        QTest::newRow("sent") << true << false;
        QTest::newRow("printed") << false << true;
    }
    void sentOrPrintedLineRefused()
    {
        QFETCH(bool, sent);
        QFETCH(bool, printed);
        EntryStation st;
        st.keys({"2"});
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        // markLine reloads the bill and reselects the line, so the buttons act on it.
        st.markLine(sent, printed);
        QCOMPARE(refusalOf([] { pos::DeleteLine(); }), text::LineSent);
        QCOMPARE(refusalOf([] { pos::IncreaseLine(); }), text::LineSent);
        QCOMPARE(refusalOf([] { pos::DecreaseLine(); }), text::LineSent);
        QVERIFY(st.dialogs->shown.isEmpty()); // refused before the question
        QCOMPARE(st.storedLines(), 1);
        // The quantity of 2, typed before the add, is unchanged by all three refused buttons.
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADET FROM ADSSATIR")).toDouble(), 2.0);
        QCOMPARE(st.lines()->State(), core::DataSetState::Browse);
    }

    void deleteAsksFirst()
    {
        EntryStation st;
        pos::AddProduct(QStringLiteral("S1"), st.keypad, 0);
        st.keys({"2", ",50"});
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        // Worked: S1 at 1 × 20 plus K1 at 2.5 × 20 gives 70. After the delete, only S1's 20
        // remains.
        QCOMPARE(st.billValue("TOPLAM"), 70.0);
        // DeleteLine acts on the current line, so K1 is made current first.
        QVERIFY(st.lines()->Locate(QStringLiteral("URUNKODU"), QStringLiteral("K1")));
        // Each question takes the next answer from the queue. Here the answer is No, so the delete
        // is declined.
        st.dialogs->answers.enqueue(nvx::Answer::No);
        QVERIFY(!pos::DeleteLine());
        // The question names the product and its quantity, written with a decimal comma.
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Kebap x 2,5 Silinecek !"));
        QCOMPARE(st.storedLines(), 2);
        st.dialogs->answers.enqueue(nvx::Answer::Yes);
        QVERIFY(pos::DeleteLine());
        QCOMPARE(st.storedLines(), 1);
        QCOMPARE(st.billValue("TOPLAM"), 20.0);
        QCOMPARE(st.scalar(QStringLiteral("SELECT URUNKODU FROM ADSSATIR")).toString(), QStringLiteral("S1"));
    }

    void increaseAndDecrease()
    {
        EntryStation st;
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        // Going from 1 to 0 keeps the line with quantity 0, and the bill total drops to 0.
        pos::DecreaseLine();
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADET FROM ADSSATIR")).toDouble(), 0.0);
        QCOMPARE(st.billValue("TOPLAM"), 0.0);
        pos::DecreaseLine(); // no lower limit
        QCOMPARE(st.line("ADET")->AsFloat(), -1.0);
        pos::IncreaseLine();
        pos::IncreaseLine();
        // Worked: -1 + 3 = 2, and 2 × 20 gives a total of 40.
        pos::IncreaseLine();
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADET FROM ADSSATIR")).toDouble(), 2.0);
        QCOMPARE(st.billValue("TOPLAM"), 40.0);
    }

    void buttonsWithoutLineDoNothing()
    {
        EntryStation st;
        // With an empty bill, no button asks a question, stores anything or changes a line.
        QVERIFY(!pos::DeleteLine());
        pos::IncreaseLine();
        pos::DecreaseLine();
        QVERIFY(!pos::TreatLine());
        pos::ChangeSeat(2);
        QVERIFY(st.dialogs->shown.isEmpty());
        QCOMPARE(st.storedLines(), 0);
    }

    void treat_data()
    {
        QTest::addColumn<QString>("window"); // empty: the default
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("treated");
        QTest::addColumn<QString>("message");
        const QString question = text::TreatQuestion;
        // An empty window uses the default 00:00-24:00, which still covers 23:59:59. In
        // 20:00-21:00, 20:59:59 is inside but 21:00:00 is not.
        QTest::newRow("default window, 10:00") << QString() << QTime(10, 0) << true << true << question;
        QTest::newRow("default window, 23:59:59") << QString() << QTime(23, 59, 59) << true << true << question;
        QTest::newRow("answered no") << QString() << QTime(10, 0) << false << false << question;
        QTest::newRow("outside 20:00-21:00") << "20:00-21:00" << QTime(10, 0) << true << false << text::NotTreatTime;
        QTest::newRow("inside 20:00-21:00") << "20:00-21:00" << QTime(20, 59, 59) << true << true << question;
        QTest::newRow("end minute over") << "20:00-21:00" << QTime(21, 0, 0) << true << false << text::NotTreatTime;
    }
    void treat()
    {
        QFETCH(QString, window);
        QFETCH(QTime, time);
        QFETCH(bool, yes);
        QFETCH(bool, treated);
        QFETCH(QString, message);
        EntryStation st;
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        if (!window.isEmpty())
            st.setting(pos::orderkeys::SecHappyHour, QStringLiteral("SALON") + pos::orderkeys::KeyTreatWindow, window);
        st.now = QDateTime(QDate(2026, 3, 14), time);
        // One answer is queued for every row. Outside the window, the last text is NotTreatTime
        // instead of the question.
        st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        QCOMPARE(pos::TreatLine(), treated);
        QCOMPARE(st.dialogs->lastText(), message);
        // A treat sets the unit price to 0 and the remark to TreatText. The total follows: 0
        // instead of 20.
        QCOMPARE(st.scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR")).toDouble(), treated ? 0.0 : 20.0);
        QCOMPARE(st.scalar(QStringLiteral("SELECT ACIKLAMA FROM ADSSATIR")).toString(),
                 treated ? text::TreatText : QString());
        QCOMPARE(st.billValue("TOPLAM"), treated ? 0.0 : 20.0);
        // TreatInProgress is cleared again whatever the outcome.
        QVERIFY(!st.fdm->TreatInProgress);
        // the window was stored with its default when missing
        QCOMPARE(GetParam(pos::orderkeys::SecHappyHour, QStringLiteral("SALON") + pos::orderkeys::KeyTreatWindow, QStringLiteral("?")),
                 window.isEmpty() ? QStringLiteral("00:00-24:00") : window);
    }

    void treatOfSentAndPrintedLines_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("afterOrder");
        QTest::addColumn<QString>("refusal");
        const QString guard = QStringLiteral("Sipariş verilen ürün değiştirilemez.");
        QTest::newRow("sent, not printed") << false << false << QStringLiteral("<none>");
        QTest::newRow("printed") << true << false << guard;
        QTest::newRow("printed, treats after order") << true << true << guard;
    }
    void treatOfSentAndPrintedLines()
    {
        QFETCH(bool, printed);
        QFETCH(bool, afterOrder);
        QFETCH(QString, refusal);
        EntryStation st;
        st.fdm->TreatAfterOrder = afterOrder;
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 0);
        st.markLine(true, printed);
        QCOMPARE(refusalOf([] { pos::TreatLine(); }), refusal);
        QVERIFY(!st.fdm->TreatInProgress);
        QCOMPARE(st.lines()->State(), core::DataSetState::Browse);
        // Treated lines cost 0; refused printed lines keep their price of 20.
        QCOMPARE(st.scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR")).toDouble(), printed ? 20.0 : 0.0);
    }

    void seatChangeOfAPrintedLine()
    {
        EntryStation st;
        pos::AddProduct(QStringLiteral("K1"), st.keypad, 1);
        st.markLine(true, true);
        // The line is sent and printed, yet the seat change still goes through.
        pos::ChangeSeat(4);
        QCOMPARE(st.scalar(QStringLiteral("SELECT H FROM ADSSATIR")).toInt(), 4);
        QVERIFY(!st.fdm->SeatEditing);
        // the seat change lets nothing else through
        QCOMPARE(refusalOf([] { pos::IncreaseLine(); }), text::LineSent);
    }

    // ---- the real form

    void orderOnTheMainForm()
    {
        // A touch station with its own departments, waiter, tables, groups and products, driving
        // the real TFMain.
        touchtest::TouchStation t;
        t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1)"));
        t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('1','AYŞE','')"));
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO) VALUES ('01','1'), ('01','2')"));
        t.exec(QStringLiteral("INSERT INTO URUNGRUP (KODU, ADI) VALUES ('01','Yemek'), ('02','Tatlı')"));
        t.exec(QStringLiteral("INSERT INTO URUN (KODU, ADI, FIYAT, GRUP) VALUES ('K1','Kebap',20,'01'), "
                              "('S1','Salata',12.5,'01'), ('B1','Baklava',9,'02')"));
        t.exec(QStringLiteral("INSERT INTO OZELLIK (KODU, ADI, FIYATI) VALUES ('S1','Soğansız',0)"));
        QStringList opened;
        // The runner plays the modal forms: it fills in and accepts the login, answers the table
        // actions, and records every form's object name in opened.
        core::SetModalRunner([&opened](QWidget *form) {
            opened << form->objectName();
            if (auto *login = qobject_cast<TFTSLogin *>(form)) {
                login->show();
                login->EDepKodu->setText(QStringLiteral("01"));
                login->EGarsonKodu->setText(QStringLiteral("1"));
                // A refused login stops the test at once with qFatal.
                if (!nvx::guarded([login] { login->BtnOkClick(); }))
                    qFatal("touch login refused");
                return login->result();
            }
            if (auto *actions = qobject_cast<TFMasaIslem *>(form)) {
                actions->show();
                actions->Keys.at(3)->click(); // "2" into the persons
                actions->BtnYeniAdisyon->click();
                return actions->result();
            }
            // Any other form, such as the options form, is only recorded and answered with 0.
            return 0;
        });
        TFMain form;
        form.show();
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMasa));

        // table 1 has no bill: the table actions open one for 2 persons and lead to the menu
        QTest::mouseClick(form.DBCMasa, Qt::LeftButton, {}, form.DBCMasa->cellRect(0).center());
        // Touching the table first asks for the login, then shows the table actions.
        QCOMPARE(opened, (QStringList{"FTSLogin", "FMasaIslem"}));
        QCOMPARE(FDM->CurrentTable, QStringLiteral("1"));
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMenu));
        QCOMPARE(FDM->tAdisyon->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("1"));
        QCOMPARE(FDM->tAdisyon->FieldByName(QStringLiteral("KISI"))->AsInteger(), 2);

        // the group "Yemek" lists its two products by name
        QTest::mouseClick(form.DBCUGrup, Qt::LeftButton, {}, form.DBCUGrup->cellRect(1).center());
        QCOMPARE(form.PCMenu->currentIndex(), 1);
        // Yemek holds K1 and S1, so it lists two products, with Kebap first by name.
        QCOMPARE(form.DBCUrun->model()->rowCount(), 2);
        QCOMPARE(form.DBCUrun->model()->index(0, 0).data().toString(), QStringLiteral("Kebap"));

        // "2" ",50" Kebap, then a returned Salata (its options are asked)
        form.TabAdetKeys->button(4)->click();
        form.TabAdetKeys->button(2)->click();
        QCOMPARE(form.TAdet->text(), QStringLiteral("2,50"));
        // Touching Kebap adds it with a quantity of 2,50 and empties the keypad.
        QTest::mouseClick(form.DBCUrun, Qt::LeftButton, {}, form.DBCUrun->cellRect(0).center());
        QVERIFY(form.TAdet->text().isEmpty());
        form.CBIade->click();
        QCOMPARE(form.CBIade->text(), QStringLiteral("-"));
        // Salata has an option row, so the options form is opened, and the keypad goes back to a
        // sale afterwards.
        QTest::mouseClick(form.DBCUrun, Qt::LeftButton, {}, form.DBCUrun->cellRect(1).center());
        QCOMPARE(opened.last(), QStringLiteral("FOzellik"));
        QVERIFY(form.CBIade->isChecked());
        QCOMPARE(form.CBIade->text(), QStringLiteral("+"));
        QVERIFY(FDM->OrderChanged);

        // the bill's rows
        QAbstractItemModel *rows = form.RDBD->model();
        QCOMPARE(rows->rowCount(), 2);
        QStringList shown;
        for (int r = 0; r < rows->rowCount(); ++r)
            shown << rows->index(r, 1).data().toString() + QLatin1Char('|') + rows->index(r, 2).data().toString();
        // Columns 1 and 2 of the grid hold the name and the quantity; the returned Salata shows
        // -1.
        QCOMPARE(shown, (QStringList{"Kebap|2,5", "Salata|-1"}));
        const QVariant bill = FDM->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->Value();
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"), {bill}).toInt(), 2);
        // Worked: 2.5 × 20 − 1 × 12.5 = 50 − 12.5 = 37.5.
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?"), {bill}).toDouble(), 37.5);

        // the grid and the lines follow each other: "Artır" acts on the row touched in the grid
        QCOMPARE(form.RDBD->currentIndex().row(), 1);
        form.RDBD->setCurrentIndex(rows->index(0, 1));
        form.SBArtir->click();
        // Worked: 2.5 + 1 = 3.5 for Kebap, while Salata keeps -1.
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT ADET FROM ADSSATIR WHERE URUNKODU='K1'")).toDouble(), 3.5);
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT ADET FROM ADSSATIR WHERE URUNKODU='S1'")).toDouble(), -1.0);
    }

    // The name under the products is the product touched last, also when the waiter comes back
    // to the table (its lines are ordered by seat, not by when they were entered).
    void productLabelShowsTheLastProductTouched()
    {
        touchtest::TouchStation t;
        t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1)"));
        t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('1','AYŞE','')"));
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO) VALUES ('01','1')"));
        t.exec(QStringLiteral("INSERT INTO URUNGRUP (KODU, ADI) VALUES ('01','Yemek')"));
        t.exec(QStringLiteral("INSERT INTO URUN (KODU, ADI, FIYAT, GRUP) VALUES ('K1','Kebap',20,'01'), ('S1','Salata',12.5,'01')"));
        // The same kind of runner, but without recording: the login is accepted, the table actions
        // open a new bill, and other forms are answered with 0.
        core::SetModalRunner([](QWidget *form) {
            if (auto *login = qobject_cast<TFTSLogin *>(form)) {
                login->show();
                login->EDepKodu->setText(QStringLiteral("01"));
                login->EGarsonKodu->setText(QStringLiteral("1"));
                nvx::guarded([login] { login->BtnOkClick(); });
                return login->result();
            }
            if (auto *actions = qobject_cast<TFMasaIslem *>(form)) {
                actions->show();
                actions->BtnYeniAdisyon->click();
                return actions->result();
            }
            return 0;
        });
        TFMain form;
        form.show();
        // Touches the centre of one cell of a touch grid.
        const auto touch = [](pos::TouchGrid *grid, int row) {
            QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(row).center());
        };
        touch(form.DBCMasa, 0);
        touch(form.DBCUGrup, 0);
        QStringList shown;
        // The label is read after every touch, so each entry proves the label followed that touch.
        for (int product : {0, 1, 0, 1}) { // Kebap, Salata, Kebap, Salata
            touch(form.DBCUrun, product);
            shown << form.DBText2->text();
        }
        QCOMPARE(shown, (QStringList{"Kebap", "Salata", "Kebap", "Salata"}));
        form.MR->setCurrentIndex(TFMain::PageMasa);
        // Back at the table, the label must still show Salata, the last product touched, and not a
        // line picked by the reloaded order.
        touch(form.DBCMasa, 0);
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMenu));
        QCOMPARE(form.DBText2->text(), QStringLiteral("Salata"));
    }
};

NUVREX_TEST(TestOrderEntry)
#include "tst_orderentry.moc"
