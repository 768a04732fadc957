// The main menu's "Rapor Tasarım" asks the named password "Rapor Tasarıma Giriş Şifresi" before
// it opens the report design front end, like the other openers of that form.
#include "touchfixture.h"

#include "core/dialogs/tfsifregir.h"
#include "pos/tslogin/tftslogin.h"
#include "testregistry.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace touchtest;

class TestReportDesignItem : public QObject
{
    Q_OBJECT

private slots:
    // Rows: with no stored password the design form opens straight away; with one stored, the
    // password form comes first, and the design form follows only when the typed text matches.
    void namedPasswordFirst_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("no password set") << "" << "" << QStringList{"FRaporTas"};
        QTest::newRow("right password") << "gizli" << "gizli" << QStringList{"FSifreGir", "FRaporTas"};
        QTest::newRow("wrong password") << "gizli" << "yanlış" << QStringList{"FSifreGir"};
    }
    void namedPasswordFirst()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entered);
        QFETCH(QStringList, opened);
        TouchStation t;
        // One hall, a waiter with an empty password and a free table, so the login form can be
        // passed with hall 01 and waiter 1.
        t.exec(QStringLiteral("INSERT INTO DEPART (KODU, ADI, YI) VALUES ('01','SALON',1)"));
        t.exec(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('1','AYŞE','')"));
        t.exec(QStringLiteral("INSERT INTO MASALAR (DEPART, MASANO, KISIS, STATU) VALUES ('01','1',4,0)"));
        if (!stored.isEmpty())
            t.setConfig(QStringLiteral("Sistem"), QStringLiteral("Rapor Tasarıma Giriş Şifresi"), stored);
        // A plain QDialog is registered under the class name TFRaporTas so the menu item can
        // create it by name; FRaporTas is the object name the runner records for it.
        core::RegisterFormClass<QDialog>(QStringLiteral("TFRaporTas"));
        QStringList shown;
        // Every modal form goes through this runner. The login form is filled in and accepted, and
        // its result is returned. Any other form is only recorded, and the password form also gets
        // the typed text and the confirmation flag in the globals before 0 is returned. A wrong
        // password then still keeps the design form shut, so the typed text, not the returned
        // value, decides.
        core::SetModalRunner([&shown, entered](QWidget *form) {
            if (auto *login = qobject_cast<TFTSLogin *>(form)) {
                login->show();
                login->EDepKodu->setText(QStringLiteral("01"));
                login->EGarsonKodu->setText(QStringLiteral("1"));
                login->BtnOkClick();
                return login->result();
            }
            shown << form->objectName();
            if (form->objectName() == u"FSifreGir") {
                ::EnteredPassword = entered;
                ::PasswordConfirmed = true;
            }
            return 0;
        });
        TFMain form;
        form.show();
        form.findChild<QAction *>(QStringLiteral("RaporTasarm1"))->trigger();
        // The class is unregistered before the comparison, because a failing QCOMPARE returns from
        // the slot and would leave it registered.
        core::UnregisterFormClass(QStringLiteral("TFRaporTas"));
        QCOMPARE(shown, opened);
    }
};

NUVREX_TEST(TestReportDesignItem)
#include "tst_reportdesignitem.moc"
