// The manager's road through the demo station as scripts/make-demo.sh makes it, in the real
// program: from the touch main form, "Çalışma Paremetreleri" (the system password is empty in the
// demo) shows the settings list with the menus "Yönetim" and "Raporlar". Every command opens its
// form, or its report in the viewer with the day's rows; the report catalogue previews its
// designed reports; after the framework login the user form opens and its edits are audited.
// Commands are clicked with the mouse on the menu bar and its popups, forms shown modally.
#include "../core/coretest.h"
#include "testregistry.h"
#include "touchroad.h"

#include "app/program.h"
#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/login/tflogin.h"
#include "core/textreport/viewer/tfcikti.h"
#include "pos/mainform/tfmain.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/engine/prepared.h"
#include "reports/preview/tfraporonizle.h"
#include "reports/queryreport/tffilitre.h"
#include "stdforms/admin/tfuser.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

QAction *itemWithText(const QList<QAction *> &items, const QString &text)
{
    for (QAction *item : items)
        if (item->text() == text)
            return item;
    return nullptr;
}

// What a list form shows: its main dataset's rows once it is shown; -1 for other forms.
int listRows(QWidget *form)
{
    auto *list = dynamic_cast<core::ListFormAccess *>(form);
    if (!list || !list->ListDataSet())
        return -1;
    TDDSet *ds = list->ListDataSet();
    return ds->Active() ? ds->RecordCount() : -1;
}

// The demo station in a fresh program folder, run through its menus: the touch login as waiter
// 1, the settings list behind the empty system password, where `inSettings` works; the framework
// login as `user`; query reports run at once and their viewer lines kept; other forms shown,
// their rows counted and handed to `inForm` by Name.
struct ManagerRoad {
    ManagerRoad()
    {
        QProcess make;
        make.start(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("scripts/make-demo.sh")),
                                            QStringLiteral(NUVREX_BINARY_DIR), st.folder.path()});
        made = make.waitForFinished(60000) && make.exitCode() == 0;
        if (!made)
            qWarning("make-demo.sh: %s", make.readAllStandardError().constData());
        core::SetModalRunner([this](QWidget *form) { return answer(form); });
    }
    ~ManagerRoad() { core::SetModalRunner({}); }

    // Starts the program and opens the settings list from the main menu; false when it did not
    // come up.
    bool run()
    {
        bool shown = false;
        program::run(application(), {}, [&] {
            if (!FMain || !FMain->isVisible())
                return 0;
            if (atTheTill)
                atTheTill();
            FMain->almaParemetreleri1->trigger();
            shown = settingsShown;
            return 0;
        });
        return shown;
    }

    // Clicks the command in the settings list with the mouse, the menu on its bar, then the item
    // in the menu's popup; false when the menus have no such item or the popup did not open.
    bool click(QWidget *settings, const QString &menu, const QString &command)
    {
        auto *bar = settings->findChild<QMenuBar *>();
        QAction *top = bar ? itemWithText(bar->actions(), menu) : nullptr;
        QPointer<QMenu> popup = top ? top->menu() : nullptr;
        QAction *item = popup ? itemWithText(popup->actions(), command) : nullptr;
        if (!item)
            return false;
        settings->activateWindow();
        if (!QTest::qWaitForWindowActive(settings, 3000))
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        if (!QTest::qWaitFor([&] { return popup && popup->isVisible(); }, 3000))
            return false;
        // The command runs inside the click, its forms included.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
        return true;
    }

    int answer(QWidget *form)
    {
        // as the openers show them
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        const QString name = form->objectName();
        if (auto *login = qobject_cast<TFTSLogin *>(form)) {
            login->EDepKodu->setText(QStringLiteral("01"));
            login->EGarsonKodu->setText(QStringLiteral("1"));
            login->ESifre->setText(QStringLiteral("1234"));
            QTest::mouseClick(login->BtnOk, Qt::LeftButton);
            return login->result();
        }
        if (auto *password = qobject_cast<TFSifreGir *>(form)) {
            password->BtnPost->click(); // the demo's system password is empty
            return password->result();
        }
        if (auto *table = qobject_cast<TFMasaIslem *>(form)) {
            touchroad::touchKey(table, QStringLiteral("2")); // persons
            table->BtnYeniAdisyon->click();
            return table->result();
        }
        if (auto *payment = qobject_cast<TFPosOdeme *>(form)) {
            touchroad::typeAmount(payment->DBEONAKIT, QStringLiteral("0"));
            touchroad::typeAmount(payment->DBEOACIK, onAccount);
            touchroad::chooseItem(payment->DBLM, QStringLiteral("M001"));
            payment->BtnOk->click();
            return payment->result();
        }
        opened << name;
        if (auto *login = qobject_cast<TFLogin *>(form)) {
            QTest::keyClicks(login->EUserKodu, user.first);
            QTest::keyClicks(login->ESifre, user.second);
            login->BtnOk->click(); // the first OK leaves the code field
            login->BtnOk->click();
            return login->result();
        }
        if (auto *query = qobject_cast<TFFilitre *>(form)) {
            reportTitle = query->Panel1->text();
            query->Raporla->click();
            return 0;
        }
        if (auto *viewer = qobject_cast<core::TFCikti *>(form)) {
            viewerLines = viewer->lines();
            return 0;
        }
        if (auto *preview = qobject_cast<TFRaporOnizle *>(form)) {
            previews << preview->report().texts(0, previewMemo);
            return 0;
        }
        if (auto *catalogue = qobject_cast<TFRaporSec *>(form)) {
            for (int i = 0; i < catalogue->RFLB->count(); ++i)
                catalogued << catalogue->RFLB->item(i)->text();
            for (int i = 0; i < catalogue->RFLB->count(); ++i) {
                catalogue->RFLB->setCurrentRow(i);
                catalogue->BitBtn1->click();
            }
            return 0;
        }
        rows[name] = listRows(form);
        if (name == u"FConfig" && !settingsShown) {
            settingsShown = true;
            if (inSettings)
                inSettings(form);
            return 0;
        }
        if (inForm.count(name))
            inForm[name](form);
        return 0;
    }

    // The demo's database, as the program left it.
    std::unique_ptr<TMoravinDB> demoDb() const
    {
        auto db = st.fileDb();
        db->setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                + st.folder.filePath(QStringLiteral("DB/MORAVIN.MDB")));
        return db;
    }

    coretest::Station st;
    bool made = false;
    bool settingsShown = false;
    std::function<void()> atTheTill; // after the touch login, before the settings list
    QString onAccount;               // what the payment puts on DEMO GIDA's account
    std::function<void(QWidget *settings)> inSettings;
    std::map<QString, std::function<void(QWidget *form)>> inForm;
    QPair<QString, QString> user{QStringLiteral("mudur"), QStringLiteral("1234")}; // typed in lower case
    QStringList opened;
    std::map<QString, int> rows;
    QString reportTitle;
    QStringList viewerLines;
    QString previewMemo;
    QStringList catalogued;
    QList<QStringList> previews;
};

const QString kAdministration = QStringLiteral("Yönetim");
const QString kReports = QStringLiteral("Raporlar");
const QString kLogin = QStringLiteral("Kullanıcı Girişi");

} // namespace

class TestManagerRoad : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        core::SetModalRunner({});
        core::ClearTerminateRequest();
    }

    // Each command of "Yönetim" after the login as the administrator: the form it names is
    // shown over the demo's rows (-1: not a list, or its list is not checked).
    void administrationCommandsOpenTheirForms_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rows");
        QTest::newRow("users") << "Kullanıcılar" << "FUser" << 4;
        QTest::newRow("groups") << "Gruplar" << "FUserGrup" << 2;
        QTest::newRow("rights") << "Yetki Tanımlama" << "FYetkiTDev" << 11;
        QTest::newRow("rights, older list") << "Yetki Tanımlama (Çoklu Seçim)" << "FYetkiT" << 11;
        QTest::newRow("log") << "Log Listesi" << "FLog" << 0;
        QTest::newRow("settings table") << "Konfigürasyon Tablosu" << "FConfig" << -1;
        QTest::newRow("caption translations") << "Dil Çeviri Tablosu" << "FDilCeviri" << 5;
        QTest::newRow("manual") << "Kullanım Kılavuzu" << "FManual" << 3;
        QTest::newRow("contacts") << "Telefon Rehberi" << "FRehber" << 2;
        QTest::newRow("messages, unread") << "Mesajlar" << "FMesaj" << 1;
        QTest::newRow("SMS") << "SMS Gönder" << "FSendSMS" << -1;
        QTest::newRow("form list") << "Form Listesi" << "FFormList" << -1;
    }
    void administrationCommandsOpenTheirForms()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(int, rows);
        ManagerRoad road;
        QVERIFY(road.made);
        bool clicked = false;
        road.inSettings = [&](QWidget *settings) {
            clicked = road.click(settings, kAdministration, kLogin) && road.click(settings, kAdministration, command);
        };
        QVERIFY(road.run());
        QVERIFY(clicked);
        QCOMPARE(road.opened, (QStringList{QStringLiteral("FConfig"), QStringLiteral("FLogin"), form}));
        if (rows >= 0)
            QCOMPARE(road.rows[form], rows);
        else if (form == u"FFormList")
            QVERIFY(road.rows[form] >= 14);
        QVERIFY2(road.st.dialogs->shown.isEmpty(), qPrintable(road.st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // Each report of "Raporlar", run with the query form's own output: the text viewer shows the
    // business date's rows and the totals of the demo's five closed bills. The touch main form's
    // report handlers open the same reports.
    void reportCommandsShowTheDaysRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown"); // texts each found on one line of the viewer
        QTest::newRow("sales by table and waiter")
            << "Günlük Satış (Masa ve Garson)" << "TPXRap.RPR" << "GÜNLÜK SATIŞ RAPORU - MASA VE GARSON"
            << QStringList{"03       AHMET", "11       MEHMET", "1.000,00", "3.745,00", "Listelenen    5"};
        QTest::newRow("waiters") << "Garson Toplamları" << "TPGarson.RPR" << "GARSON SATIŞ RAPORU"
                                 << QStringList{"AHMET", "1.605,00", "MEHMET", "2.140,00", "3.745,00"};
        QTest::newRow("collections by payment kind")
            << "Tahsilat Türleri" << "TPXTahs.RPR" << "TAHSİLAT RAPORU - ÖDEME TÜRLERİ"
            << QStringList{"NAKİT", "1.580,00", "KREDİ KARTI", "1.140,00", "YEMEK ÇEKİ", "CARİ HESAP", "3.745,00"};
        QTest::newRow("products") << "Ürün Satışları" << "TPXUrunSat.RPR" << "ÜRÜN SATIŞ RAPORU"
                                  << QStringList{"ADANA KEBAP", "1.300,00", "Grup : YİYECEKLER", "3.745,00"};
        QTest::newRow("halls and revenue groups")
            << "Departman Satışları" << "TPXDept.RPR" << "DEPARTMAN SATIŞ RAPORU - GELİR GRUPLARI"
            << QStringList{"YİYECEK", "3.300,00", "İÇECEK", "445,00", "3.745,00"};
        QTest::newRow("customer accounts")
            << "Müşteri Cari Hesapları" << "TPCariBA.RPR" << "MÜŞTERİ CARİ HESAP RAPORU (BORÇ / ALACAK)"
            << QStringList{"DEMO GIDA LTD. ŞTİ.", "910,00 (B)", "YILDIZ TURİZM A.Ş.", "0,00 (-)", "ATLAS İNŞAAT LTD.",
                           "850,00 (B)"};
    }
    void reportCommandsShowTheDaysRows()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        ManagerRoad road;
        QVERIFY(road.made);
        QStringList fromHandler;
        road.inSettings = [&](QWidget *settings) {
            QVERIFY(road.click(settings, kReports, command));
            const QStringList fromMenu = road.viewerLines;
            road.viewerLines.clear();
            // the main form's handler of the same file
            const std::map<QString, void (TFMain::*)()> handlers{
                {QStringLiteral("TPXRap.RPR"), &TFMain::TPXRapClick},   {QStringLiteral("TPGarson.RPR"), &TFMain::TPGarsonClick},
                {QStringLiteral("TPXTahs.RPR"), &TFMain::TPXTahsClick}, {QStringLiteral("TPXUrunSat.RPR"), &TFMain::TPXUrunSatClick},
                {QStringLiteral("TPXDept.RPR"), &TFMain::TPXDeptClick}, {QStringLiteral("TPCariBA.RPR"), &TFMain::TPCariBAClick}};
            (FMain->*handlers.at(file))();
            fromHandler = road.viewerLines;
            road.viewerLines = fromMenu;
        };
        QVERIFY(road.run());
        QCOMPARE(road.opened, (QStringList{"FConfig", "FFilitre", "FCikti", "FFilitre", "FCikti"}));
        QCOMPARE(road.reportTitle, title);
        const QString text = road.viewerLines.join(QLatin1Char('\n'));
        if (qEnvironmentVariableIsSet("SHOW_REPORTS"))
            qInfo().noquote() << text;
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
        // the time of the run aside, the handler shows the same lines
        const auto withoutTime = [](QStringList lines) { return lines.mid(2); };
        QCOMPARE(withoutTime(fromHandler), withoutTime(road.viewerLines));
        QVERIFY2(road.st.dialogs->shown.isEmpty(), qPrintable(road.st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // A sale taken at the till counts with its amount in every report of "Raporlar": table 01,
    // two İSKENDER KEBAP and a KOLA (685,00) sent, billed and put on DEMO GIDA's account. The
    // till stores no line amount, so the reports take quantity times unit price as it does.
    void reportsCountASaleOfTheTill()
    {
        ManagerRoad road;
        QVERIFY(road.made);
        road.onAccount = QStringLiteral("685");
        road.atTheTill = [] {
            touchroad::touchTable(QStringLiteral("01"));
            touchroad::enterProduct(QStringLiteral("01"), QStringLiteral("103"), QStringLiteral("2"));
            touchroad::enterProduct(QStringLiteral("02"), QStringLiteral("204"));
            FMain->BtnSiparis->click();
            touchroad::touchTable(QStringLiteral("01"));
            FMain->BtnAdisyon->click();
            touchroad::touchTable(QStringLiteral("01"));
            FMain->BtnOdemeAl->click();
        };
        // texts each found on one line of the report, with the sale's amount in it
        const QList<QPair<QString, QStringList>> reports{
            {QStringLiteral("Günlük Satış (Masa ve Garson)"), {"685,00", "4.430,00", "Listelenen    6"}},
            {QStringLiteral("Garson Toplamları"), {"2.290,00", "4.430,00"}},
            {QStringLiteral("Tahsilat Türleri"), {"1.345,00", "4.430,00"}},
            {QStringLiteral("Ürün Satışları"), {"1.280,00", "4.430,00"}},
            {QStringLiteral("Departman Satışları"), {"3.940,00", "490,00", "4.430,00"}},
            {QStringLiteral("Müşteri Cari Hesapları"), {"685,00", "1.595,00 (B)"}},
        };
        std::map<QString, QString> shown;
        road.inSettings = [&](QWidget *settings) {
            road.st.dialogs->clear(); // the order's messages to the waiter
            for (const auto &report : reports) {
                road.viewerLines.clear();
                QVERIFY2(road.click(settings, kReports, report.first), qPrintable(report.first));
                shown[report.first] = road.viewerLines.join(QLatin1Char('\n'));
            }
        };
        QVERIFY(road.run());
        // the bill itself: paid on account and closed
        const core::ResultSet bill = road.demoDb()->OpenQuery(QStringLiteral("SELECT printf('%s|%.2f', MASANO, OACIK) FROM ADISYON WHERE FISCOUNTER = 6"));
        QCOMPARE(bill.rows.value(0).value(0).toString(), QStringLiteral("Z01|685.00"));
        for (const auto &report : reports)
            for (const QString &text : report.second)
                QVERIFY2(shown[report.first].contains(text),
                         qPrintable(report.first + ": " + text + " not in:\n" + shown[report.first]));
        QVERIFY2(road.st.dialogs->shown.isEmpty(), qPrintable(road.st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // "Rapor Kataloğu" lists the two designed reports and previews each with the day's bills.
    void catalogueListsAndPreviewsItsReports()
    {
        ManagerRoad road;
        QVERIFY(road.made);
        road.previewMemo = QStringLiteral("Masano");
        road.inSettings = [&](QWidget *settings) { QVERIFY(road.click(settings, kReports, QStringLiteral("Rapor Kataloğu"))); };
        QVERIFY(road.run());
        QCOMPARE(road.opened, (QStringList{"FConfig", "FRaporSec", "FRaporOnizle", "FRaporOnizle"}));
        QCOMPARE(road.catalogued, (QStringList{"Garson Raporu.FR3", "Günlük Satış Raporu.FR3"}));
        // by waiter (AHMET, then MEHMET), then by table
        QCOMPARE(road.previews, (QList<QStringList>{{"02", "03", "07", "05", "11"}, {"02", "03", "05", "07", "11"}}));
        QVERIFY2(road.st.dialogs->shown.isEmpty(), qPrintable(road.st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // Before the framework login the user form is refused; after it, as the administrator, it
    // opens, an edit writes an audit row with the user, and the record history lists it.
    void userFormAfterTheLoginAuditsItsEdits()
    {
        ManagerRoad road;
        QVERIFY(road.made);
        QStringList before;
        road.inSettings = [&](QWidget *settings) {
            QVERIFY(road.click(settings, kAdministration, QStringLiteral("Kullanıcılar")));
            before = road.st.dialogs->texts();
            road.st.dialogs->clear();
            QVERIFY(road.click(settings, kAdministration, kLogin));
            QVERIFY(road.click(settings, kAdministration, QStringLiteral("Kullanıcılar")));
        };
        road.inForm[QStringLiteral("FUser")] = [&](QWidget *form) {
            auto *users = static_cast<TFUser *>(form);
            QVERIFY(users->tUSER->Locate(QStringLiteral("KODU"), QStringLiteral("AYSE")));
            users->tUSER->Edit();
            users->tUSER->FieldByName(QStringLiteral("GOREVI"))->setAsString(QStringLiteral("ŞEF"));
            users->tUSER->Post();
            users->KaytTarihesiLog1Click();
        };
        QVERIFY(road.run());
        // shown as the user form raised it, without a position in the menu's command
        QCOMPARE(before, QStringList{QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır")});
        QCOMPARE(road.opened, (QStringList{"FConfig", "FLogin", "FUser", "FLog"}));
        const core::ResultSet log = road.demoDb()->OpenQuery(QStringLiteral("SELECT [USER], ISLEM, [TABLE] FROM [LOG]"));
        QCOMPARE(log.rows.size(), 1);
        QVERIFY2(log.rows.first().value(0).toString().startsWith(QStringLiteral("MUDUR (")),
                 qPrintable(log.rows.first().value(0).toString()));
        QCOMPARE(log.rows.first().value(2).toString(), QStringLiteral("USER"));
        QCOMPARE(road.rows["FLog"], 1);
        QVERIFY2(road.st.dialogs->shown.isEmpty(), qPrintable(road.st.dialogs->texts().join(QLatin1Char('|'))));
    }
};

NUVREX_TEST(TestManagerRoad)
#include "tst_managerroad.moc"
