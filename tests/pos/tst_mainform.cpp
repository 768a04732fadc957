// The touch main form: layout from settings with their defaults written back, the department
// set-up, the tables and their colours, touching a table, page changes and closing; screenshots
// of the form with the demo data.
#include "touchfixture.h"

#include "core/dialogs/tfsifregir.h"
#include "pos/mainform/dblabel.h"
#include "pos/mainform/fieldcolumnsmodel.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using touchtest::TouchStation;

namespace {

// Answers every touch login with the department and waiter; records the other forms opened.
struct Logins {
    // Installs a modal runner that handles every modal form the main form opens. The lambda
    // captures this, so each test keeps its Logins alive while the form runs.
    explicit Logins(QString dep = QStringLiteral("01"), QString waiter = QStringLiteral("1"))
    {
        core::SetModalRunner([this, dep, waiter](QWidget *form) {
            // The system password form is answered without being shown, and its outcome is taken
            // from confirmPassword at that moment.
            if (form->objectName() == QLatin1String("FSifreGir")) {
                ::EnteredPassword.clear(); // no system password is set
                ::PasswordConfirmed = confirmPassword;
                return 0;
            }
            // Any form that is neither the password nor the touch login is recorded by object name
            // and returns 0, which lets tests see what would have opened.
            auto *login = qobject_cast<TFTSLogin *>(form);
            if (!login) {
                opened << form->objectName();
                return 0;
            }
            // count grows only for touch logins, so tests can check that a step showed the login
            // again or did not.
            ++count;
            // The login is shown so its fields can be typed into. A refused login aborts the whole
            // run, since no test can go on without one.
            login->show();
            login->EDepKodu->setText(dep);
            login->EGarsonKodu->setText(waiter);
            if (!nvx::guarded([login] { login->BtnOkClick(); }))
                qFatal("touch login refused");
            return login->result();
        });
    }
    int count = 0;
    QStringList opened;
    // Read at each password prompt, so a test can set it after construction, as
    // generalTablesNeedTheSystemPassword does.
    bool confirmPassword = true;
};

// A table-action dialog standing in for the one the table actions bring.
class FakeMasaIslem : public QDialog
{
public:
    using QDialog::QDialog;
};

// DEPO has YI=0, so the default department query "YI<>0" hides it. Tables 1, 2 and 10 belong to 01
// and B1 belongs to 02.
void addHall(TouchStation &t)
{
    t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1), ('02','BAHÇE',1), ('03','DEPO',0)"));
    t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('1','AYŞE','')"));
    t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES "
                          "('01','1',4,0), ('01','2',4,0), ('01','10',4,0), ('02','B1',4,0)"));
}

// persons is a QVariant so a test can pass a null. ADISYONNO becomes "A" followed by the number,
// e.g. "A1".
void addBill(TouchStation &t, int no, const QString &dep, const QString &table, const QVariant &persons)
{
    t.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER, DEPKODU, MASANO, KISI, GARSONKODU, ADISYONNO) VALUES (?,?,?,?,'1',?)"),
           {no, dep, table, persons, QStringLiteral("A%1").arg(no)});
}

// Reads display texts straight from the grid's model, so the result follows the model's row order,
// not the on-screen layout.
QStringList cellTexts(pos::TouchGrid *grid, int column = 0)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

// Creates the folder when it is missing and returns it without a trailing slash.
QString outputFolder()
{
    const QString dir = QStringLiteral(NUVREX_BINARY_DIR) + QStringLiteral("/test-output");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Each test first builds a TouchStation and a Logins and only then constructs TFMain, so the login
// on show is answered.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // With an empty config, showing the form runs one login, uses the default layout and writes
    // the defaults back to the config.
    void defaultsOfAnEmptyConfig()
    {
        TouchStation t;
        addHall(t);
        Logins logins;
        TFMain form;
        form.show();
        QCOMPARE(logins.count, 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("Moravin  Dokunmatik POS"));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form.size(), QSize(240, 275));
        QVERIFY(!form.MM->isVisible());
        QVERIFY(!form.HTab->isVisible());
        QCOMPARE(form.DBCMasa->columns(), 4);
        QCOMPARE(form.DBCMasa->rows(), 8);
        QCOMPARE(form.DBCUGrup->columns(), 2);
        QCOMPARE(form.DBCUGrup->rows(), 5);
        QCOMPARE(form.DBCUrun->rows(), 6);
        // The form starts on the table page.
        QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMasa));
        QCOMPARE(form.MR->pageCaption(3), QStringLiteral("Çık"));
        QVERIFY(!form.Panel1->isVisible());
        QCOMPARE(t.config(QStringLiteral("Ekran"), QStringLiteral("Ekran Genişliği")), QStringLiteral("240"));
        QCOMPARE(t.config(QStringLiteral("Masa"), QStringLiteral("Masa Satir Sayısı")), QStringLiteral("8"));
        QCOMPARE(t.config(QStringLiteral("Adiyon"), QStringLiteral("Fiyat Değişikliği Yapılabilsin")), QStringLiteral("1"));
        QCOMPARE(t.config(QStringLiteral("Program Menusu"), QStringLiteral("Menu Default Olarak Gözükmesin")), QStringLiteral("1"));
        QCOMPARE(t.config(QStringLiteral("KASA1-Login"), QStringLiteral("Gözükecek Departmanlar")),
                 QStringLiteral("SELECT * FROM DEPART WHERE YI<>0"));
        // the menu bar comes up from the label "Masa" on the bill page
        form.MR->setCurrentIndex(TFMain::PageAdisyon);
        // A click on LMasa toggles the menu bar, and a second click hides it again.
        QTest::mouseClick(form.LMasa, Qt::LeftButton);
        QVERIFY(form.MM->isVisible());
        QTest::mouseClick(form.LMasa, Qt::LeftButton);
        QVERIFY(!form.MM->isVisible());
    }

    void settingsThatAreNotWholeNumbersFallBack_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // None of these values is a whole number: units, empty, a decimal comma, words, "2.0", or
        // zero rows. Each falls back to its default.
        QTest::newRow("width") << "Ekran" << "Ekran Genişliği" << "240px";
        QTest::newRow("height") << "Ekran" << "Ekran Yüksekliği" << "";
        QTest::newRow("font") << "Görünüm" << "Font Büyüklüğü" << "9,5";
        QTest::newRow("bill font") << "Görünüm" << "Adisyon Font Büyüklüğü" << "büyük";
        QTest::newRow("table columns") << "Masa" << "Masa Kolon Sayısı" << "dört";
        QTest::newRow("table rows zero") << "Masa" << "Masa Satir Sayısı" << "0";
        QTest::newRow("group columns") << "Menu" << "Menu Grup Kolon Sayısi" << "2.0";
        QTest::newRow("product rows") << "Menu" << "Menu Satir Sayısı" << "x";
    }
    void settingsThatAreNotWholeNumbersFallBack()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TouchStation t;
        addHall(t);
        t.setConfig(section, key, value);
        t.setConfig(QStringLiteral("Masa"), QStringLiteral("Masa Kolon Sayısı"), section == QLatin1String("Masa") && key.contains(QLatin1String("Kolon")) ? value : QStringLiteral("5"));
        Logins logins;
        TFMain form;
        form.show();
        QCOMPARE(logins.count, 1); // the login still shows
        QCOMPARE(form.size(), QSize(240, 275));
        // 9 is the default font size.
        QCOMPARE(form.font().pointSize(), 9);
        QCOMPARE(form.RDBD->font().pointSize(), 9);
        QCOMPARE(form.DBCMasa->columns(), key == QStringLiteral("Masa Kolon Sayısı") ? 4 : 5); // later settings applied
        QCOMPARE(form.DBCMasa->rows(), 8);
        QCOMPARE(form.DBCUGrup->columns(), 2);
        QCOMPARE(form.DBCUrun->rows(), 6);
    }

    void layoutFromSettings()
    {
        TouchStation t;
        addHall(t);
        t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Ekran Genişliği"), QStringLiteral("800"));
        t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Ekran Yüksekliği"), QStringLiteral("600"));
        t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Kisi Paneli Goster"), QStringLiteral("1"));
        t.setConfig(QStringLiteral("Görünüm"), QStringLiteral("Adisyon Font Büyüklüğü"), QStringLiteral("14"));
        t.setConfig(QStringLiteral("Tuslar"), QStringLiteral("Sil Tusu Gözüksün"), QStringLiteral("0"));
        t.setConfig(QStringLiteral("Tuslar"), QStringLiteral("Iade Isareti Gözüksün"), QStringLiteral("0"));
        t.setConfig(QStringLiteral("Adiyon"), QStringLiteral("Fiyat Değişikliği Yapılabilsin"), QStringLiteral("0"));
        t.setConfig(QStringLiteral("Program Menusu"), QStringLiteral("Menu Default Olarak Gözükmesin"), QStringLiteral("0"));
        t.setConfig(QStringLiteral("01 Kodlu Departman Tusları"), QStringLiteral("Ödeme Al"), QStringLiteral("0"));
        Logins logins;
        TFMain form;
        form.show();
        QCOMPARE(form.size(), QSize(800, 600));
        QVERIFY(form.HTab->isVisible());
        // HTab gets 7 pages, the first with an empty caption and the last with "6".
        QCOMPARE(form.HTab->count(), 7);
        QCOMPARE(form.HTab->pageCaption(0), QString());
        QCOMPARE(form.HTab->pageCaption(6), QStringLiteral("6"));
        QVERIFY(form.MM->isVisible());
        QCOMPARE(form.RDBD->font().pointSize(), 14);
        // With price changes turned off, the bill grid cannot be edited.
        QCOMPARE(form.RDBD->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(form.SBSil->isHidden());
        QVERIFY(form.CBIade->isHidden());
        QVERIFY(!form.SBArtir->isHidden());
        // Only the department-01 key Ödeme Al was set to 0, so only that button hides and Siparis
        // stays visible.
        QVERIFY(form.BtnOdemeAl->isHidden());
        QVERIFY(!form.BtnSiparis->isHidden());
        // Siparis was not set, and its default "1" is written back.
        QCOMPARE(t.config(QStringLiteral("01 Kodlu Departman Tusları"), QStringLiteral("Siparis")), QStringLiteral("1"));
    }

    void productGroups_data()
    {
        QTest::addColumn<QString>("quick");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("byName");
        QTest::addColumn<QString>("departmentOnly");
        QTest::addColumn<QStringList>("groups");
        // Quick list and all add " HEPSI" and " HIZLI LISTE". Their leading space puts them before
        // the named groups when sorted by name.
        QTest::newRow("quick list and all") << "1" << "1" << "1" << "0"
                                            << QStringList{" HEPSI", " HIZLI LISTE", "ANA YEMEK", "CORBA", "TATLI"};
        QTest::newRow("plain by name") << "0" << "0" << "1" << "0" << QStringList{"ANA YEMEK", "CORBA", "TATLI"};
        // Without sorting by name, groups follow their codes 1, 2, 3: TATLI, CORBA, ANA YEMEK.
        QTest::newRow("by code") << "0" << "1" << "0" << "0" << QStringList{" HEPSI", "TATLI", "CORBA", "ANA YEMEK"};
        // Department 01 has a UFIYAT price only for product 20, whose group is CORBA, so only that
        // group appears next to the quick list.
        QTest::newRow("priced for the department") << "1" << "0" << "1" << "1" << QStringList{" HIZLI LISTE", "CORBA"};
    }
    void productGroups()
    {
        QFETCH(QString, quick);
        QFETCH(QString, all);
        QFETCH(QString, byName);
        QFETCH(QString, departmentOnly);
        QFETCH(QStringList, groups);
        TouchStation t;
        addHall(t);
        t.exec(QStringLiteral("INSERT INTO URUNGRUP (KODU, ADI) VALUES ('1','TATLI'), ('2','CORBA'), ('3','ANA YEMEK')"));
        t.exec(QStringLiteral("INSERT INTO URUN (KODU, ADI, FIYAT, GRUP) VALUES ('10','SUTLAC',5,'1'), ('20','EZOGELIN',4,'2')"));
        // The department-02 price does not matter here, because the login picks 01.
        t.exec(QStringLiteral("INSERT INTO UFIYAT (DEPART, URUN, FIYAT) VALUES ('01','20',6), ('02','10',7)"));
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Hizli Liste Goster"), quick);
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Hepsi Goster"), all);
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urungruplarini Ada Gore Sirala"), byName);
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin"),
                    departmentOnly);
        Logins logins;
        TFMain form;
        form.show();
        QCOMPARE(cellTexts(form.DBCUGrup), groups);
    }

    // The touch page's groups by name, in the Turkish alphabet whatever the case.
    void productGroupsInTurkishOrder()
    {
        TouchStation t;
        addHall(t);
        t.exec(QStringLiteral("INSERT INTO URUNGRUP (KODU, ADI) VALUES ('1','ŞARAP'), ('2','çorba'), ('3','İÇECEK'), "
                              "('4','ÖZEL'), ('5','Izgara'), ('6','ZEYTİNYAĞLI'), ('7','ANA YEMEK'), ('8','Tatlı')"));
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urungruplarini Ada Gore Sirala"), QStringLiteral("1"));
        Logins logins;
        TFMain form;
        form.show();
        QCOMPARE(cellTexts(form.DBCUGrup),
                 (QStringList{"ANA YEMEK", "çorba", "Izgara", "İÇECEK", "ÖZEL", "ŞARAP", "Tatlı", "ZEYTİNYAĞLI"}));
    }

    void tablesInTextOrderWithTheirColours()
    {
        TouchStation t;
        addHall(t);
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES "
                              "('01','3',4,2), ('01','4',4,4), ('01','5',4,3), ('01','6',4,0)"));
        addBill(t, 1, QStringLiteral("01"), QStringLiteral("2"), 2);  // open bill
        addBill(t, 2, QStringLiteral("01"), QStringLiteral("3"), 1);  // printed
        addBill(t, 3, QStringLiteral("01"), QStringLiteral("5"), 3);  // paid, new bill on it
        addBill(t, 4, QStringLiteral("01"), QStringLiteral("6"), QVariant()); // no persons
        addBill(t, 5, QStringLiteral("02"), QStringLiteral("10"), 1); // other department
        addBill(t, 6, QStringLiteral("01"), QStringLiteral("Z1"), 1); // closed
        Logins logins;
        TFMain form;
        form.show();
        // Table numbers are ordered as text, so "10" comes before "2". Table 10's bill is in
        // department 02 and the Z1 bill is closed, so neither adds a mark.
        QCOMPARE(cellTexts(form.DBCMasa), (QStringList{"1", "10", "2", "3", "4", "5", "6"}));
        // Tables 2, 3, 5 and 6 have open bills in 01 and show "1", table 6 although its persons
        // are null.
        QCOMPARE(cellTexts(form.DBCMasa, 1), (QStringList{"", "", "1", "1", "", "1", "1"}));
        const QColor green(213, 253, 193), yellow(255, 255, 196), pink(252, 197, 205);
        // Row by row in the order above: tables 2 and 5 are pink, table 3 is yellow, and the rest
        // are green, table 6 and table 4 with STATU 4 included.
        const QList<QColor> expected{green, green, pink, yellow, green, pink, green};
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(form.DBCMasa->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), expected.at(row));
        // the refresh recomputed the states below 2 only
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='2'")).toInt(), 1);
        // Table 5 started at 3, so it keeps that value even though a bill is on it.
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='5'")).toInt(), 3);
    }

    void billNumberOnTheTable()
    {
        TouchStation t;
        addHall(t);
        addBill(t, 1, QStringLiteral("01"), QStringLiteral("2"), 2);
        t.setConfig(QStringLiteral("Gorunum"), QStringLiteral("Masada AdisyonNo Gorunsun"), QStringLiteral("1"));
        Logins logins;
        TFMain form;
        form.show();
        // With the setting on, the column shows ADISYONNO, a space and the mark, e.g. "A1 1".
        QCOMPARE(cellTexts(form.DBCMasa, 1), (QStringList{"", "", "A1 1"}));
    }

    void codesWithApostrophesAreQuoted()
    {
        TouchStation t;
        addHall(t);
        t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('O''1','TERAS',1)"));
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES ('O''1','T1',4,0), ('O''1','T2',4,0)"));
        addBill(t, 1, QStringLiteral("O'1"), QStringLiteral("T2"), 2);
        t.exec(QStringLiteral("INSERT INTO URUNGRUP (KODU, ADI) VALUES ('1','TATLI')"));
        t.exec(QStringLiteral("INSERT INTO URUN (KODU, ADI, FIYAT, GRUP) VALUES ('10','SUTLAC',5,'1')"));
        t.exec(QStringLiteral("INSERT INTO UFIYAT (DEPART, URUN, FIYAT) VALUES ('O''1','10',6)"));
        t.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin"),
                    QStringLiteral("1"));
        Logins logins(QStringLiteral("O'1"));
        TFMain form;
        form.show();
        // No message may appear. If one does, the failure shows its text.
        QVERIFY2(t.st.dialogs->shown.isEmpty(), qPrintable(t.st.dialogs->texts().join(QLatin1Char('|'))));
        QCOMPARE(cellTexts(form.DBCMasa), (QStringList{"T1", "T2"}));
        QCOMPARE(cellTexts(form.DBCUGrup), QStringList{"TATLI"});
        // Table T2 with its bill got state 1, so the refresh's update matched the quoted
        // department code.
        QCOMPARE(coretest::scalar(*FSDM->DB, QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='T2'")).toInt(), 1);
    }

    void departmentTabs()
    {
        TouchStation t;
        addHall(t);
        Logins logins;
        TFMain form;
        form.show();
        // Only departments passing "YI<>0" become tabs.
        QCOMPARE(form.DepartTab->count(), 2); // DEPO is not shown (YI=0)
        QCOMPARE(form.DepartTab->pageCaption(0), QStringLiteral("01:SALON"));
        QCOMPARE(form.DepartTab->currentIndex(), 0);
        QVERIFY(form.DepartTab->isVisible());
        // Changing the tab sets the department code and name from its caption and reloads the
        // tables without a new login.
        form.DepartTab->setCurrentIndex(1);
        QCOMPARE(FDM->DepartmentCode, QStringLiteral("02"));
        QCOMPARE(FDM->DepartmentName, QStringLiteral("BAHÇE"));
        QCOMPARE(cellTexts(form.DBCMasa), QStringList{"B1"});
        QCOMPARE(form.DepartTab->currentIndex(), 1);
        QCOMPARE(logins.count, 1);
    }

    void parseDepartTab_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("code and name") << "02:BAHÇE" << "02" << "BAHÇE";
        // Only the first colon separates the code, so the name keeps any later colons.
        QTest::newRow("colon in the name") << "02:A:B" << "02" << "A:B";
        // An empty code or a caption with no colon leaves the code at "01".
        QTest::newRow("no code") << ":BAR" << "01" << "BAR";
        QTest::newRow("no colon") << "BAR" << "01" << "BAR";
    }
    void parseDepartTab()
    {
        QFETCH(QString, caption);
        QFETCH(QString, code);
        QFETCH(QString, name);
        TouchStation t;
        // The form is not shown, so no login runs. ParseDepartTab reads the page added above.
        TFMain form; // not shown
        form.DepartTab->addPage(caption);
        form.ParseDepartTab();
        QCOMPARE(FDM->DepartmentCode, code);
        QCOMPARE(FDM->DepartmentName, name);
    }

    void noDepartmentRowsHideTheTabs()
    {
        TouchStation t;
        addHall(t);
        t.setConfig(QStringLiteral("KASA1-Login"), QStringLiteral("Gözükecek Departmanlar"),
                    QStringLiteral("SELECT * FROM DEPART WHERE KODU='99'"));
        Logins logins;
        TFMain form;
        form.show();
        QVERIFY(!form.DepartTab->isVisible());
        QCOMPARE(cellTexts(form.DBCMasa), (QStringList{"1", "10", "2"}));
    }

    void blanksLeaveTheDepartmentCode()
    {
        TouchStation t;
        addHall(t);
        Logins logins;
        TFMain form;
        form.show();
        // Blanks are removed from the code, so " 0 2 " becomes "02" and the tables of department
        // 02 load.
        FDM->DepartmentCode = QStringLiteral(" 0 2 ");
        form.ApplyDepartment();
        form.RefreshTables();
        QCOMPARE(FDM->DepartmentCode, QStringLiteral("02"));
        QCOMPARE(cellTexts(form.DBCMasa), QStringList{"B1"});
        QCOMPARE(logins.count, 1);
        // an empty code shows the login again
        FDM->DepartmentCode = QStringLiteral("  ");
        form.ApplyDepartment();
        // The code left blank brings up a second login, which sets 01.
        QCOMPARE(logins.count, 2);
        QCOMPARE(FDM->DepartmentCode, QStringLiteral("01"));
    }

    void touchingATable()
    {
        TouchStation t;
        addHall(t);
        addBill(t, 1, QStringLiteral("01"), QStringLiteral("2"), 2);
        addBill(t, 2, QStringLiteral("01"), QStringLiteral("Z10"), 2); // closed bill of table 10
        // TFMasaIslem is registered so that opening it goes through the modal runner and lands in
        // logins.opened.
        core::RegisterFormClass<FakeMasaIslem>(QStringLiteral("TFMasaIslem"));
        Logins logins;
        TFMain form;
        form.show();
        const auto touch = [&form](int row) {
            // Clicks the centre of the grid cell for a model row, e.g. row 2 is table "2" in the
            // text order 1, 10, 2.
            QTest::mouseClick(form.DBCMasa, Qt::LeftButton, {}, form.DBCMasa->cellRect(row).center());
        };
        touch(2); // table 2 has its bill
        QCOMPARE(FDM->CurrentTable, QStringLiteral("2"));
        // Touching a table with an open bill loads that bill and opens no other form.
        QCOMPARE(FDM->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsInteger(), 1);
        QVERIFY(logins.opened.isEmpty());
        touch(1); // table 10: only a closed bill
        QCOMPARE(FDM->CurrentTable, QStringLiteral("10"));
        // Table 10 has only a closed bill, so touching it opens the table-action form instead of
        // loading a bill.
        QCOMPARE(logins.opened, QStringList{"FMasaIslem"});
        // Unregistered so the registration does not reach later tests.
        core::UnregisterFormClass(QStringLiteral("TFMasaIslem"));
    }

    void menuItemsOpenTheirForms_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("className");
        // Each row pairs a menu action's object name with the class the action creates.
        QTest::newRow("printers") << "YazcTanmlar1" << "TFYazici";
        QTest::newRow("products") << "anmlar1" << "TFUrunGiris";
        QTest::newRow("halls") << "SalonMasaveGarsonBilgiGirii1" << "TFSalonMasa";
        QTest::newRow("report design") << "RaporTasarm1" << "TFRaporTas";
        QTest::newRow("room") << "OdaSe1" << "TFOdaNo";
        QTest::newRow("general tables") << "BilgiGirii1" << "TFTableEdit";
    }
    void menuItemsOpenTheirForms()
    {
        QFETCH(QString, item);
        QFETCH(QString, className);
        TouchStation t;
        addHall(t);
        // Registered before the form is built and removed right after the trigger, so only this
        // row's class is known.
        core::RegisterFormClass<FakeMasaIslem>(className);
        Logins logins;
        TFMain form;
        form.show();
        form.findChild<QAction *>(item)->trigger();
        core::UnregisterFormClass(className);
        // The recorded name is compared with core::FormInstanceName of the class rather than with
        // a literal.
        QCOMPARE(logins.opened, QStringList{core::FormInstanceName(className)});
    }

    // Items whose forms this build does not have yet say so instead of doing nothing.
    void unbuiltFormsSayNotOpen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("settings editor") << "almaParemetreleri1";
        // Report design opens here only because the test registers no class for it, unlike
        // menuItemsOpenTheirForms.
        QTest::newRow("report design") << "RaporTasarm1";
        for (const char *report : {"TPXRap", "TPGarson", "TPXTahs", "TPXUrunSat", "TPXDept", "TPCariBA"})
            QTest::newRow(report) << QString::fromLatin1(report);
    }
    void unbuiltFormsSayNotOpen()
    {
        QFETCH(QString, item);
        // The report items are reached through their click members rather than through findChild.
        const QHash<QString, void (TFMain::*)()> reports{
            {QStringLiteral("TPXRap"), &TFMain::TPXRapClick},       {QStringLiteral("TPGarson"), &TFMain::TPGarsonClick},
            {QStringLiteral("TPXTahs"), &TFMain::TPXTahsClick},     {QStringLiteral("TPXUrunSat"), &TFMain::TPXUrunSatClick},
            {QStringLiteral("TPXDept"), &TFMain::TPXDeptClick},     {QStringLiteral("TPCariBA"), &TFMain::TPCariBAClick}};
        TouchStation t;
        addHall(t);
        Logins logins;
        TFMain form;
        form.show();
        t.st.dialogs->clear();
        if (reports.contains(item))
            nvx::guarded([&] { (form.*reports.value(item))(); });
        else
            form.findChild<QAction *>(item)->trigger();
        QVERIFY(logins.opened.isEmpty());
        // Exactly one message, the not-open text, and no form recorded.
        QCOMPARE(t.st.dialogs->texts(), QStringList{QStringLiteral("Bu fonksiyon işleme açık değildir ! ")});
    }

    void generalTablesNeedTheSystemPassword()
    {
        TouchStation t;
        addHall(t);
        core::RegisterFormClass<FakeMasaIslem>(QStringLiteral("TFTableEdit"));
        Logins logins;
        TFMain form;
        form.show();
        // Set after the login so that only the general-tables prompt is cancelled.
        logins.confirmPassword = false; // the password entry cancelled
        form.BilgiGirii1->trigger();
        core::UnregisterFormClass(QStringLiteral("TFTableEdit"));
        QVERIFY(logins.opened.isEmpty());
        QCOMPARE(t.st.dialogs->lastText(), QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
    }

    void totalTogglesTheRatePanel()
    {
        TouchStation t;
        addHall(t);
        addBill(t, 1, QStringLiteral("01"), QStringLiteral("2"), 2);
        Logins logins;
        TFMain form;
        form.show();
        // Row 2 is table "2", which has bill 1.
        form.DBCMasaClick(2);
        form.MR->setCurrentIndex(TFMain::PageAdisyon);
        // A click on the total shows the rate panel and puts the bill into Edit.
        QTest::mouseClick(form.DBTOPLAM, Qt::LeftButton);
        QVERIFY(form.Panel1->isVisible());
        QCOMPARE(FDM->tAdisyon->State(), core::DataSetState::Edit);
        // the receipt mark follows the bill being edited
        const bool fisli = FDM->tAdisyon->FieldByName(QStringLiteral("FISLI"))->AsBoolean();
        QCOMPARE(form.DBFISLI->isChecked(), fisli);
        // The checkbox writes FISLI into the bill being edited, so a click flips the field.
        QTest::mouseClick(form.DBFISLI, Qt::LeftButton);
        QCOMPARE(FDM->tAdisyon->FieldByName(QStringLiteral("FISLI"))->AsBoolean(), !fisli);
        QTest::mouseClick(form.DBTOPLAM, Qt::LeftButton);
        QVERIFY(!form.Panel1->isVisible());
    }

    void leavingTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("question");
        // Every route asks the same question except the menu item, which asks its own.
        QTest::newRow("page Çık") << "page" << "Program Kapanacaktır ? ";
        QTest::newRow("P.Kapat") << "button" << "Program Kapanacaktır ? ";
        QTest::newRow("menu Kapat") << "menu" << "Kapansın mı ?";
        QTest::newRow("window close") << "close" << "Program Kapanacaktır ? ";
    }
    void leavingTheProgram()
    {
        QFETCH(QString, how);
        QFETCH(QString, question);
        TouchStation t;
        addHall(t);
        Logins logins;
        TFMain form;
        form.show();
        form.MR->setCurrentIndex(TFMain::PageAdisyon);
        const auto leave = [&] {
            if (how == QLatin1String("page"))
                QTest::mouseClick(form.MR->tab(TFMain::PageCik), Qt::LeftButton);
            else if (how == QLatin1String("button"))
                QTest::mouseClick(form.BtnPKapat, Qt::LeftButton);
            else if (how == QLatin1String("menu"))
                form.Raporlar1->trigger();
            else
                form.close();
        };
        // The first answer is No: the form stays shown and not terminated, and the page route goes
        // back to the table page.
        t.st.dialogs->answers.enqueue(nvx::Answer::No);
        leave();
        QCOMPARE(t.st.dialogs->lastText(), question);
        QVERIFY(form.isVisible());
        QVERIFY(!form.Terminated());
        if (how == QLatin1String("page"))
            QCOMPARE(form.MR->currentIndex(), int(TFMain::PageMasa));
        // Yes hides the form and marks it terminated.
        t.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        leave();
        QVERIFY(!form.isVisible());
        QVERIFY(form.Terminated());
    }

    void cancelledLoginEndsTheProgram()
    {
        TouchStation t;
        addHall(t);
        // The runner handles only the login. It queues Yes for the confirmation that BitBtn2
        // brings, then clicks it.
        core::SetModalRunner([&t](QWidget *form) {
            auto *login = qobject_cast<TFTSLogin *>(form);
            login->show();
            t.st.dialogs->answers.enqueue(nvx::Answer::Yes);
            QTest::mouseClick(login->BitBtn2, Qt::LeftButton);
            return login->result();
        });
        TFMain form;
        form.show();
        QVERIFY(form.Terminated());
        QVERIFY(!form.isVisible());
        // tMasa was never opened, so no work followed the cancelled login.
        QVERIFY(!form.tMasa->Active()); // nothing after the login ran
    }

    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("page");
        QTest::newRow("default size") << QSize(240, 275) << int(TFMain::PageMasa);
        QTest::newRow("1024x768") << QSize(1024, 768) << int(TFMain::PageMasa);
        QTest::newRow("1024x768 bill") << QSize(1024, 768) << int(TFMain::PageAdisyon);
        QTest::newRow("default size menu") << QSize(240, 275) << int(TFMain::PageMenu);
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        QFETCH(int, page);
        TouchStation t(true);
        // two tables in use, one with its bill printed, so the colours show
        addBill(t, 1, QStringLiteral("01"), QStringLiteral("03"), 2);
        addBill(t, 2, QStringLiteral("01"), QStringLiteral("07"), 4);
        t.exec(QStringLiteral("UPDATE MASALAR SET STATU=2 WHERE MASANO='07'"));
        t.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER, URUNKODU, ADET, BIRIMFIYAT, TUTAR, H) VALUES "
                              "(1,'101',2,260,520,0), (1,'201',2,30,60,0), (1,'105',1,80,80,0)"));
        t.exec(QStringLiteral("UPDATE ADISYON SET STOPLAM=660, TOPLAM=660 WHERE FISCOUNTER=1"));
        // Only the non-default size needs settings. The 240×275 rows rely on the defaults checked
        // in defaultsOfAnEmptyConfig.
        if (size.width() != 240) {
            t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Ekran Genişliği"), QString::number(size.width()));
            t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Ekran Yüksekliği"), QString::number(size.height()));
            t.setConfig(QStringLiteral("Görünüm"), QStringLiteral("Font Büyüklüğü"), QStringLiteral("12"));
            t.setConfig(QStringLiteral("Görünüm"), QStringLiteral("Adisyon Font Büyüklüğü"), QStringLiteral("12"));
            t.setConfig(QStringLiteral("Masa"), QStringLiteral("Masa Satir Sayısı"), QStringLiteral("5"));
        }
        Logins logins(QStringLiteral("01"), QStringLiteral("2"));
        TFMain form;
        form.show();
        QCOMPARE(form.size(), size);
        if (page == TFMain::PageMenu)
            form.MR->setCurrentIndex(page);
        if (page == TFMain::PageAdisyon) {
            // Row 2 is table 03 in this data, so the bill page shows bill 1 with its three lines.
            form.DBCMasaClick(2); // table 03 with its bill
            form.MR->setCurrentIndex(page);
        }
        QCOMPARE(form.MR->currentIndex(), page);
        QCOMPARE(form.DBCMasa->model()->rowCount(), 12);
        QCoreApplication::processEvents(); // the layout follows the settings applied at the show
        // Builds names such as "mainform-1024x768-bill.png" or "mainform-240x275.png".
        const QString name = QStringLiteral("mainform-%1x%2%3.png")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(page == TFMain::PageAdisyon ? QStringLiteral("-bill")
                                      : page == TFMain::PageMenu  ? QStringLiteral("-menu")
                                                                  : QString());
        const QString path = outputFolder() + QLatin1Char('/') + name;
        // The test fails if the image cannot be written.
        QVERIFY(form.grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
};

NUVREX_TEST(TestMainForm)
#include "tst_mainform.moc"
