// The framework user's login: the first user on an empty USER, refusals, the state a login
// fills, hashed passwords, the form's keys and ends, and the user and message datasets.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/login/passwordhash.h"
#include "core/login/tflogin.h"
#include "platform/station.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace coretest;

namespace {

// A station on its own file database with the framework data module started.
struct LoginFixture {
    LoginFixture()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        dm = std::make_unique<TFSDM>();
        core::ClearTerminateRequest();
        LoginSucceeded = false;
    }
    ~LoginFixture() { core::ClearTerminateRequest(); }
    TMoravinDB &db() { return *dm->DB; }
    void exec(const QString &sql, const QVariantList &binds = {}) { db().ExecSQL(sql, binds); }
    // A group G1 (level 5), AYSE in it with a hashed password, MEHMET on his own (level 3).
    void addUsers()
    {
        exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('G1','Grup',5,1)"));
        exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,SIFRESI,SKODU,YGRUBU) VALUES ('AYSE','Ayşe','G1',1,?,'A,B',0)"),
             {core::HashPassword(QStringLiteral("GİZLİ"))});
        exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('MEHMET','Mehmet',3,0)"));
    }
    Station st;
    std::unique_ptr<TFSDM> dm;
};

// Both steps of a login: the first OK leaves the code field, the second checks.
void attempt(TFLogin &f, const QString &code, const QString &password)
{
    f.EUserKodu->setText(code);
    f.ESifre->setText(password);
    f.EUserKodu->setFocus();
    f.BtnOkClick();
    f.BtnOkClick();
}

// Types the characters as key events (Qt Test's key clicks are ASCII only).
void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

QString refusalOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const nvx::Refusal &r) {
        return r.message();
    }
    return QString();
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void init() { nvx::setComputerNameOverride(QStringLiteral("KASA1")); }
    void cleanup() { nvx::setComputerNameOverride(QString()); }

    void formComponents()
    {
        LoginFixture fx;
        TFLogin f;
        QCOMPARE(f.objectName(), QStringLiteral("FLogin"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Moravin Login"));
        QVERIFY(f.findChild<QLineEdit *>(QStringLiteral("EUserKodu")));
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("ESifre"))->echoMode(), QLineEdit::Password);
        auto *ok = f.findChild<QPushButton *>(QStringLiteral("BtnOk"));
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QVERIFY(ok->isDefault());
        QCOMPARE(f.findChild<QPushButton *>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("&Cancel"));
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void emptyUserTableCreatesTheFirstUser()
    {
        LoginFixture fx;
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("S"), QString());
        QVERIFY(fx.st.dialogs->texts().contains(QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !")));
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU='GENEL' AND YGRUBU=1")).toInt(), 7);
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT GRUBU FROM [USER] WHERE KODU='S'")).toString(), QStringLiteral("GENEL"));
        QCOMPARE(fx.dm->UserCode, QStringLiteral("S"));
        QCOMPARE(fx.dm->UserGroup, QStringLiteral("GENEL"));
        QCOMPARE(fx.dm->UserName, QStringLiteral("Supervisor"));
        QCOMPARE(UserLevel, 7);
        QVERIFY(!HostName.isEmpty());
        QCOMPARE(fx.db().eUserCode, QStringLiteral("S (") + HostName + QLatin1Char(')'));
        QCOMPARE(BranchFilter, QStringLiteral("1=1"));
        QVERIFY(LoginSucceeded);
        QVERIFY(!core::TerminateRequested()); // the form closed after a login
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void emptyUserTableRefusesOtherCodes()
    {
        LoginFixture fx;
        TFLogin f;
        f.FormShow();
        QCOMPARE(refusalOf([&] { attempt(f, QStringLiteral("X"), QString()); }), QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 2);
        QCOMPARE(refusalOf([&] { attempt(f, QStringLiteral("X"), QString()); }), QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 2); // created once
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty code") << "" << "" << "Kullanıcı Kodunu Giriniz";
        QTest::newRow("unknown code") << "YOK" << "" << "Kullanıcı Kodunuz Bulunamadı.";
        QTest::newRow("wrong password") << "AYSE" << "GIZLI" << "Şifreniz Hatalı";
        QTest::newRow("missing password") << "AYSE" << "" << "Şifreniz Hatalı";
        QTest::newRow("password where none is set") << "MEHMET" << "X" << "Şifreniz Hatalı";
        QTest::newRow("group row") << "G1" << "" << "Kullanıcı Kodunuz Bulunamadı.";
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        LoginFixture fx;
        fx.addUsers();
        TFLogin f;
        f.FormShow();
        UserLevel = 7;
        QCOMPARE(refusalOf([&] { attempt(f, code, password); }), message);
        QCOMPARE(UserLevel, 0);
        QVERIFY(fx.dm->UserCode.isEmpty());
        QVERIFY(fx.dm->UserGroup.isEmpty());
        QVERIFY(!LoginSucceeded);
        QVERIFY(fx.db().eUserCode.isEmpty());
        if (message == QStringLiteral("Şifreniz Hatalı"))
            QCOMPARE(f.focusWidget(), f.ESifre);
    }

    // The group row GENEL of a fresh database cannot be used as an account.
    void genelGroupCannotLogIn()
    {
        LoginFixture fx;
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("S"), QString());
        TFLogin again;
        again.FormShow();
        QCOMPARE(refusalOf([&] { attempt(again, QStringLiteral("GENEL"), QString()); }),
                 QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
        QCOMPARE(UserLevel, 0);
    }

    void userValues_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("branches");
        QTest::newRow("level of the group row") << "AYSE" << "GİZLİ" << "G1" << 5 << "A,B";
        QTest::newRow("own group and level") << "MEHMET" << "" << "MEHMET" << 3 << "";
    }
    void userValues()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, group);
        QFETCH(int, level);
        QFETCH(QString, branches);
        LoginFixture fx;
        fx.addUsers();
        UserBranchId = QStringLiteral("3");
        fx.db().eSUBEID = QStringLiteral("3");
        TFLogin f;
        f.FormShow();
        attempt(f, code, password);
        QCOMPARE(fx.dm->UserGroup, group);
        QCOMPARE(UserLevel, level);
        QCOMPARE(UserBranchCodes, branches);
        QVERIFY(UserBranchId.isEmpty());
        QVERIFY(fx.db().eSUBEID.isEmpty());
        QCOMPARE(fx.dm->UserPassword, password);
    }

    // A plain password left by an older database is accepted once and replaced by its hash.
    void plainPasswordIsReplacedByItsHash()
    {
        LoginFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,SIFRESI) VALUES ('ALI','Ali',2,'ESKİ')"));
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("ALI"), QStringLiteral("ESKİ"));
        const QString stored = scalar(fx.db(), QStringLiteral("SELECT SIFRESI FROM [USER] WHERE KODU='ALI'")).toString();
        QVERIFY(core::IsPasswordHash(stored));
        QVERIFY(core::VerifyPassword(QStringLiteral("ESKİ"), stored));
        TFLogin again;
        again.FormShow();
        QCOMPARE(refusalOf([&] { attempt(again, QStringLiteral("ALI"), QStringLiteral("ESKI")); }), QStringLiteral("Şifreniz Hatalı"));
        attempt(again, QStringLiteral("ALI"), QStringLiteral("ESKİ"));
        QCOMPARE(fx.dm->UserCode, QStringLiteral("ALI"));
    }

    void typingIsTurkishUpperCase()
    {
        LoginFixture fx;
        TFLogin f;
        typeText(f.EUserKodu, QStringLiteral("ayşe"));
        typeText(f.ESifre, QStringLiteral("gizli"));
        QCOMPARE(f.EUserKodu->text(), QStringLiteral("AYŞE"));
        QCOMPARE(f.ESifre->text(), QStringLiteral("GİZLİ"));
    }

    void enterLeavesTheCodeFieldThenChecks()
    {
        LoginFixture fx;
        fx.addUsers();
        TFLogin f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        QCOMPARE(f.focusWidget(), f.EUserKodu);
        QTest::keyClicks(f.EUserKodu, QStringLiteral("mehmet"));
        QTest::keyClick(f.EUserKodu, Qt::Key_Escape); // discarded: the form stays
        QTest::keyClick(f.EUserKodu, Qt::Key_Tab);    // discarded too
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), f.EUserKodu);
        QTest::keyClick(f.EUserKodu, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ESifre);
        QVERIFY(fx.dm->UserCode.isEmpty());
        QTest::keyClick(f.ESifre, Qt::Key_Return);
        QCOMPARE(fx.dm->UserCode, QStringLiteral("MEHMET"));
        QVERIFY(!f.isVisible());
    }

    // Enter on the focused Cancel button is Cancel: the closing question, no login.
    void enterOnTheCancelButtonAsksToClose()
    {
        LoginFixture fx;
        fx.addUsers();
        TFLogin f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        f.EUserKodu->setText(QStringLiteral("MEHMET"));
        f.BitBtn2->setFocus();
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        QTest::keyClick(f.BitBtn2, Qt::Key_Return);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"));
        QVERIFY(fx.dm->UserCode.isEmpty());
        QVERIFY(f.isVisible());
        QVERIFY(!core::TerminateRequested());
    }

    void auditUserFollowsTheLogSetting()
    {
        LoginFixture fx;
        fx.addUsers();
        SetParam(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), QStringLiteral("0"));
        fx.db().eUserCode = QStringLiteral("OLD");
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("MEHMET"), QString());
        QVERIFY(fx.db().eUserCode.isEmpty());
    }

    void perUserLanguage_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("translate");
        QTest::addColumn<QString>("menuCaption"); // of the main form's menu item Sistem1
        QTest::newRow("setting off") << "0" << "ENGLISH" << false << "Sistem";
        QTest::newRow("setting on") << "1" << "ENGLISH" << true << "System";
    }
    void perUserLanguage()
    {
        QFETCH(QString, setting);
        QFETCH(QString, language);
        QFETCH(bool, translate);
        QFETCH(QString, menuCaption);
        LoginFixture fx;
        fx.addUsers();
        fx.exec(QStringLiteral("UPDATE [USER] SET DIL='ENGLISH' WHERE KODU='MEHMET'"));
        fx.st.folder.writeFile(QStringLiteral("Lng/NUVREXFMainMM.Ln2"), "[ENGLISH]\r\nMenu Sistem1=System\r\n");
        QWidget mainForm;
        mainForm.setObjectName(QStringLiteral("FMain"));
        auto *menu = new QMenuBar(&mainForm);
        menu->setObjectName(QStringLiteral("MM"));
        QAction *item = menu->addAction(QStringLiteral("Sistem"));
        item->setObjectName(QStringLiteral("Sistem1"));
        SetParam(QStringLiteral("DIL"), QStringLiteral("Program Dili Kullanıcıya Göre Değişsin"), setting);
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("MEHMET"), QString());
        QCOMPARE(LanguageName, language);
        QCOMPARE(TranslateMessages, translate);
        QCOMPARE(item->text(), menuCaption);
    }

    void unreadMessagesAreOffered()
    {
        LoginFixture fx;
        fx.addUsers();
        SetParam(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"), QStringLiteral("1"));
        for (int i = 0; i < 2; ++i)
            fx.exec(QStringLiteral("INSERT INTO MESAJ (MESAJ,ALAN,OKUNDU) VALUES ('x','MEHMET',0)"));
        fx.exec(QStringLiteral("INSERT INTO MESAJ (MESAJ,ALAN,OKUNDU) VALUES ('x','MEHMET',1)"));
        fx.exec(QStringLiteral("INSERT INTO MESAJ (MESAJ,ALAN,OKUNDU) VALUES ('x','AYSE',0)"));
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        TFLogin f;
        f.FormShow();
        attempt(f, QStringLiteral("MEHMET"), QString());
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("2 Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"));
        QVERIFY(!fx.dm->q->Active());
        QVERIFY(LoginSucceeded);
    }

    void formShowClearsTheStateAndUpgradesOnce()
    {
        LoginFixture fx;
        fx.exec(QStringLiteral("INSERT INTO [USER] (KODU,ADI,YETKISI,KVT,ONBURO) VALUES ('ESKI','Eski',2,NULL,NULL)"));
        fx.dm->UserCode = QStringLiteral("ESKI");
        fx.dm->UserGroup = QStringLiteral("G");
        UserLevel = 6;
        TFLogin f;
        f.FormShow();
        QCOMPARE(f.EUserKodu->text(), QStringLiteral("ESKI")); // the previous user is offered
        QVERIFY(fx.dm->UserCode.isEmpty());
        QVERIFY(fx.dm->UserGroup.isEmpty());
        QCOMPARE(UserLevel, 0);
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT KVT + ONBURO FROM [USER] WHERE KODU='ESKI'")).toInt(), 2);
        QCOMPARE(GetParam(QStringLiteral("Guncelleme"), QStringLiteral("User Tablosu 4Guncellendi"), QString()), QStringLiteral("1"));
        fx.exec(QStringLiteral("UPDATE [USER] SET KVT=NULL"));
        f.FormShow();
        QVERIFY(scalar(fx.db(), QStringLiteral("SELECT KVT FROM [USER] WHERE KODU='ESKI'")).isNull()); // once only
    }

    void endsOfTheForm_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("closed without a login") << false << true;
        QTest::newRow("closed after a login") << true << false;
    }
    void endsOfTheForm()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, terminated);
        LoginFixture fx;
        fx.addUsers();
        TFLogin f;
        f.FormShow();
        if (loggedIn)
            attempt(f, QStringLiteral("MEHMET"), QString());
        else
            f.reject();
        QCOMPARE(core::TerminateRequested(), terminated);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!fx.dm->tUser->Active());
    }

    void cancelAsksFirst_data()
    {
        QTest::addColumn<nvx::Answer>("answer");
        QTest::addColumn<bool>("terminated");
        QTest::newRow("yes") << nvx::Answer::Yes << true;
        QTest::newRow("no") << nvx::Answer::No << false;
    }
    void cancelAsksFirst()
    {
        QFETCH(nvx::Answer, answer);
        QFETCH(bool, terminated);
        LoginFixture fx;
        TFLogin f;
        f.FormShow();
        UserLevel = 4;
        fx.st.dialogs->answers.enqueue(answer);
        f.BitBtn2Click();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"));
        QCOMPARE(core::TerminateRequested(), terminated);
        QCOMPARE(UserLevel, 0);
    }

    void userDatasetDefaultsAndDeleteGuard()
    {
        LoginFixture fx;
        fx.addUsers();
        fx.exec(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('MEHMET','Kasa',1)"));
        fx.exec(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES ('G1','Kasa',1)"));
        TDDSet *t = fx.dm->tUser;
        t->Open();
        t->Append();
        QCOMPARE(t->FieldByName(QStringLiteral("YETKISI"))->AsInteger(), 7);
        t->Cancel();
        QVERIFY(t->Locate(QStringLiteral("KODU"), QStringLiteral("MEHMET")));
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        QCOMPARE(refusalOf([&] { t->Delete(); }), QStringLiteral("İşlem iptal Edildi"));
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"));
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT COUNT(*) FROM USERD")).toInt(), 2);
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        t->Delete();
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT COUNT(*) FROM [USER] WHERE KODU='MEHMET'")).toInt(), 0);
        QCOMPARE(scalar(fx.db(), QStringLiteral("SELECT KODU FROM USERD")).toString(), QStringLiteral("G1"));
    }

    void messageDatasetDefaults()
    {
        LoginFixture fx;
        fx.dm->UserCode = QStringLiteral("AYSE");
        TDDSet *m = fx.dm->tMesaj;
        m->Open();
        m->Append();
        QCOMPARE(m->FieldByName(QStringLiteral("GONDEREN"))->AsString(), QStringLiteral("AYSE"));
        QVERIFY(qAbs(m->FieldByName(QStringLiteral("TARIH"))->AsDateTime().secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(m->FieldByName(QStringLiteral("OKUNDU"))->AsBoolean(), false);
        QVERIFY(!m->FieldByName(QStringLiteral("OKUNDU"))->IsNull());
        m->Cancel();
    }
};

NUVREX_TEST(TestLogin)
#include "tst_login.moc"
