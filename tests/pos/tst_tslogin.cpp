// The touch login: lookups in step with the code edits, the keypad, the checks in their order,
// salted waiter passwords, the size rules and leaving the program.
#include "touchfixture.h"

#include "core/login/passwordhash.h"
#include "pos/tslogin/lookupcombo.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/keypadbutton.h"
#include "testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using touchtest::TouchStation;

namespace {

void addHall(TouchStation &t)
{
    // Both departments are written with YI set to 1; the rows 01 SALON and 02 BAHÇE are the names
    // the accepted logins are compared against.
    t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1), ('02','BAHÇE',1)"));
    // These three waiters cover the password cases: waiter 2 has a plain text password, waiter 3
    // an empty one and waiter 4 a NULL one. The rows of checksInTheirOrder show that 3 then takes
    // any password and 4 takes an empty one.
    t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('2','AYŞE','Ab1'), ('3','CAN',''), ('4','EDA',NULL)"));
}

// The form is shown for as long as a LoginForm lives and hidden when it goes. Several confirm
// calls on one LoginForm therefore act on the same open form.
struct LoginForm {
    LoginForm() { form.show(); }
    ~LoginForm() { form.hide(); }
    // Types the three values and confirms; the refusal text, or empty when the login went through.
    QString confirm(const QString &dep, const QString &waiter, const QString &password)
    {
        form.EDepKodu->setText(dep);
        form.EGarsonKodu->setText(waiter);
        form.ESifre->setText(password);
        try {
            // A refused login comes out of BtnOkClick as an nvx::Refusal, so the catch turns it
            // into the text the data rows expect. A login that goes through returns normally.
            form.BtnOkClick();
        } catch (const nvx::Refusal &r) {
            return r.message();
        }
        return QString();
    }
    TFTSLogin form;
};

} // namespace

class TestTsLogin : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin down the order of the checks. The department is checked first: the "department
    // before waiter" row has both codes unknown and still gets the department text. Passwords are
    // compared with case, so "ab1" fails against "Ab1". Codes are not trimmed, so "01 " matches no
    // department.
    void checksInTheirOrder_data()
    {
        QTest::addColumn<QString>("dep");
        QTest::addColumn<QString>("waiter");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("wrong case") << "01" << "2" << "ab1" << "Şifreniz Hatalı";
        QTest::newRow("right password") << "01" << "2" << "Ab1" << "";
        QTest::newRow("empty password refused") << "01" << "2" << "" << "Şifreniz Hatalı";
        QTest::newRow("no password, anything") << "02" << "3" << "xyz" << "";
        QTest::newRow("NULL password, empty") << "01" << "4" << "" << "";
        QTest::newRow("unknown department") << "99" << "2" << "Ab1" << "Departmanı Seçiniz";
        QTest::newRow("department before waiter") << "99" << "9" << "" << "Departmanı Seçiniz";
        QTest::newRow("unknown waiter") << "01" << "9" << "" << "Garsonu Seçiniz";
        QTest::newRow("code with a blank") << "01 " << "2" << "Ab1" << "Departmanı Seçiniz";
    }
    // Each row builds its own TouchStation and seeds the hall again before showing a new form.
    void checksInTheirOrder()
    {
        QFETCH(QString, dep);
        QFETCH(QString, waiter);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        TouchStation t;
        addHall(t);
        LoginForm login;
        QCOMPARE(FDM->DepartmentCode, QString()); // cleared while the login shows
        QCOMPARE(login.confirm(dep, waiter, password), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(login.form.result(), int(QDialog::Accepted));
            QCOMPARE(FDM->DepartmentCode, dep);
            // Only rows that went through reach this check, and they use department 01 or 02. So
            // "01" maps to SALON and any other code to BAHÇE.
            QCOMPARE(FDM->DepartmentName, dep == QLatin1String("01") ? QStringLiteral("SALON") : QStringLiteral("BAHÇE"));
            QCOMPARE(FDM->WaiterCode, waiter);
            QVERIFY(FDM->tAdisyon->Active()); // the department's bills are open
        } else {
            QVERIFY(login.form.isVisible());
            QCOMPARE(FDM->DepartmentCode, QString());
            QCOMPARE(login.form.EDepKodu->text(), dep); // typed values are kept
            // A wrong password clears only the password box. Any other refusal leaves all three
            // values as typed; for example, "unknown department" keeps "Ab1".
            QCOMPARE(login.form.ESifre->text(), refusal == QStringLiteral("Şifreniz Hatalı") ? QString() : password);
        }
    }

    // The first accepted login with the plain "Ab1" rewrites GSIFRE as a hash. Later logins are
    // checked against that hash and are still case sensitive.
    void plainPasswordIsReplacedByItsHash()
    {
        TouchStation t;
        addHall(t);
        {
            LoginForm login;
            QCOMPARE(login.confirm(QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("Ab1")), QString());
        }
        const QString stored = coretest::scalar(*FSDM->DB, QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='2'")).toString();
        QVERIFY(core::IsPasswordHash(stored));
        QVERIFY(core::VerifyPassword(QStringLiteral("Ab1"), stored));
        LoginForm again;
        QCOMPARE(again.confirm(QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("ab1")), QStringLiteral("Şifreniz Hatalı"));
        QCOMPARE(again.confirm(QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("Ab1")), QString());
    }

    void demoWaiterWithHashedPassword()
    {
        // No hall is seeded here; department 01 and waiter 1, AHMET, come with the station built
        // with true. The wrong password 1235 is refused first, and on the same form 1234 is then
        // accepted.
        TouchStation t(true);
        LoginForm login;
        QCOMPARE(login.confirm(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1235")), QStringLiteral("Şifreniz Hatalı"));
        QCOMPARE(login.confirm(QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1234")), QString());
        QCOMPARE(FDM->WaiterName, QStringLiteral("AHMET"));
    }

    void listsFollowTheCodesAndTheKeypad()
    {
        TouchStation t;
        addHall(t);
        LoginForm login;
        TFTSLogin &f = login.form;
        // The "|| true" stops a window that never becomes active from failing the test; focus is
        // set by hand on the next lines.
        QVERIFY(QTest::qWaitForWindowActive(&f) || true);
        f.EDepKodu->setFocus();
        QApplication::setActiveWindow(&f);
        QCOMPARE(QApplication::focusWidget(), f.EDepKodu);
        // The lambda clicks every keypad button in Digits whose caption matches the text it is
        // given.
        const auto key = [&f](const QString &caption) {
            for (pos::KeypadButton *k : std::as_const(f.Digits))
                if (k->text() == caption)
                    QTest::mouseClick(k, Qt::LeftButton);
        };
        // With "0" alone the code matches no department, so the list has no value. After "2" the
        // code is "02" and the list shows BAHÇE.
        key(QStringLiteral("0"));
        QVERIFY(!f.DBDepKodu->hasValue());
        key(QStringLiteral("2"));
        QCOMPARE(f.EDepKodu->text(), QStringLiteral("02"));
        QCOMPARE(f.DBDepKodu->currentText(), QStringLiteral("BAHÇE"));
        QCOMPARE(QApplication::focusWidget(), f.EDepKodu); // the keys never take the focus
        // BtnSil empties the code box, and the department list loses its value with it.
        QTest::mouseClick(f.BtnSil, Qt::LeftButton);
        QCOMPARE(f.EDepKodu->text(), QString());
        QVERIFY(!f.DBDepKodu->hasValue());

        // Enter moves on; choosing a waiter in the list writes the code and positions the waiters
        QTest::keyClick(f.EDepKodu, Qt::Key_Return);
        // Return in the department code box moves the focus on to the department list.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBDepKodu));
        const int can = f.DBGarsonKodu->findText(QStringLiteral("CAN"));
        QVERIFY(can >= 0);
        f.DBGarsonKodu->setCurrentIndex(can);
        // setCurrentIndex does not emit activated, since Qt emits that only for a user's choice.
        // The test emits it so the handler runs, writes code 3 and moves tGarson onto CAN.
        emit f.DBGarsonKodu->activated(can);
        QCOMPARE(f.EGarsonKodu->text(), QStringLiteral("3"));
        QCOMPARE(FDM->tGarson->FieldByName(QStringLiteral("GADI"))->AsString(), QStringLiteral("CAN"));
    }

    // The Login setting "Gözükecek Departmanlar" gives the query that fills the department list.
    // With only 02 listed, typing 01 is refused even though department 01 exists.
    void departmentsFromTheLoginSetting()
    {
        TouchStation t;
        addHall(t);
        t.setConfig(QStringLiteral("Login"), QStringLiteral("Gözükecek Departmanlar"),
                    QStringLiteral("SELECT * FROM DEPART WHERE KODU='02'"));
        LoginForm login;
        QCOMPARE(login.form.DBDepKodu->count(), 1);
        QCOMPARE(login.confirm(QStringLiteral("01"), QStringLiteral("3"), QString()), QStringLiteral("Departmanı Seçiniz"));
    }

    void brokenDepartmentQueryLeavesTheListEmpty()
    {
        TouchStation t;
        addHall(t);
        t.setConfig(QStringLiteral("Login"), QStringLiteral("Gözükecek Departmanlar"), QStringLiteral("SELECT * FROM YOKTABLO"));
        LoginForm login;
        // The failed query shows an error through the scripted dialogs, yet the form still opens
        // with an empty department list.
        QVERIFY(!t.st.dialogs->shown.isEmpty()); // the error was reported
        QCOMPARE(login.form.DBDepKodu->count(), 0);
        QVERIFY(login.form.isVisible());
    }

    void sizeRules_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("defaults") << "" << "" << QSize(240, 275) << 9;
        QTest::newRow("set") << "320" << "11" << QSize(320, 275) << 11;
        // "24O" ends in a letter O and "9.5" is not a whole number, so both fall back to the
        // defaults of 240 and 9.
        QTest::newRow("not whole numbers") << "24O" << "9.5" << QSize(240, 275) << 9;
    }
    void sizeRules()
    {
        QFETCH(QString, width);
        QFETCH(QString, font);
        QFETCH(QSize, size);
        QFETCH(int, pointSize);
        TouchStation t;
        addHall(t);
        if (!width.isEmpty())
            t.setConfig(QStringLiteral("Ekran"), QStringLiteral("Ekran Genişliği"), width);
        if (!font.isEmpty())
            t.setConfig(QStringLiteral("Görünüm"), QStringLiteral("Font Büyüklüğü"), font);
        LoginForm login;
        QCOMPARE(login.form.size(), size);
        QCOMPARE(login.form.font().pointSize(), pointSize);
        // In every row, showing the form leaves these three settings at 300, 250 and 275, whatever
        // width the row gave.
        QCOMPARE(t.config(QStringLiteral("Görünüm"), QStringLiteral("Ekran Yüksekliği")), QStringLiteral("300"));
        QCOMPARE(t.config(QStringLiteral("Görünüm"), QStringLiteral("Ekran Genişliği")), QStringLiteral("250"));
        QCOMPARE(t.config(QStringLiteral("Ekran"), QStringLiteral("Ekran Yüksekliği")), QStringLiteral("275"));
        QVERIFY(FDM->tGarson->Active()); // the show went on after the bad value
    }

    void cancelAsksFirst_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Vazgeç") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelAsksFirst()
    {
        QFETCH(bool, escape);
        TouchStation t;
        addHall(t);
        LoginForm login;
        // Both paths, the Vazgeç button (BitBtn2) and reject as Esc, must put the same closing
        // question.
        const auto cancel = [&] {
            if (escape)
                login.form.reject();
            else
                QTest::mouseClick(login.form.BitBtn2, Qt::LeftButton);
        };
        // The scripted dialogs answer in queue order: the first No keeps the form open with no
        // termination requested. The second answer, Yes, closes the form as Rejected, requests
        // termination and deactivates tGarson.
        t.st.dialogs->answers.enqueue(nvx::Answer::No);
        cancel();
        QCOMPARE(t.st.dialogs->lastText(), QStringLiteral("Program Kapanacaktır ; Emin misiniz ?"));
        QVERIFY(login.form.isVisible());
        QVERIFY(!core::TerminateRequested());
        t.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        cancel();
        QVERIFY(!login.form.isVisible());
        QCOMPARE(login.form.result(), int(QDialog::Rejected));
        QVERIFY(core::TerminateRequested());
        QVERIFY(!FDM->tGarson->Active()); // closing the form closes the waiters
    }
};

NUVREX_TEST(TestTsLogin)
#include "tst_tslogin.moc"
