// The user form: printing refused, a typed password stored as a salted hash that the login
// accepts (and never shown, kept when untouched), a new user that is no group, the module switches
// flipped by a click and saved with the record, the group rights button, and the level the
// opener asks for.
#include "userstation.h"
#include "testregistry.h"

#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/textedits.h"
#include "core/grid/dbgrid.h"
#include "core/grid/gridcontent.h"
#include "core/login/loginsteps.h"
#include "core/login/passwordhash.h"
#include "core/login/tflogin.h"
#include "stdforms/admin/tfuser.h"
#include "stdforms/admin/tfusergrup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace userstation;

namespace {

const QString kNoPrint = QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz");

std::unique_ptr<TFUser> shownUser()
{
    auto f = std::make_unique<TFUser>();
    f->show();
    // The form is made the active window so that the focusWidget checks see its focus. The
    // unique_ptr destroys it at the end of each test.
    QApplication::setActiveWindow(f.get());
    return f;
}

QString stored(AdminStation &fx, const QString &code)
{
    // Reads the stored column straight from the table, so no form logic is involved.
    return fx.scalar("SELECT SIFRESI FROM [USER] WHERE KODU=?", {code}).toString();
}

// What the login makes of a password typed into its edit.
core::login::CheckResult login(const QString &code, const QString &typed)
{
    TFLogin form;
    // The password is typed into the login's own edit, so anything the edit does to typed text
    // applies as it would in a real login.
    QTest::keyClicks(form.ESifre, typed);
    core::LoginUser user;
    return core::login::CheckUser(code, form.ESifre->text(), user);
}

void editUser(TFUser *f, const QString &code)
{
    // Locate must find the row. EditRec must then switch the page control to TSR.
    QVERIFY(f->tUSER->Locate("KODU", code));
    f->EditRec->click();
    QCOMPARE(f->PC->currentWidget(), f->TSR.data());
}

QStringList columnsOf(const core::grid::DBGrid *grid)
{
    QStringList out;
    // Field names are listed in the grid's column order.
    for (const core::grid::DBGridColumn &c : grid->dbColumns())
        out << c.FieldName;
    return out;
}

} // namespace

class TestUser : public QObject
{
    Q_OBJECT

private slots:
    void printingIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Listele") << "Report";
        QTest::newRow("Yaz") << "PrintRec";
    }
    void printingIsRefused()
    {
        QFETCH(QString, button);
        AdminStation fx;
        int modals = 0;
        // Counts every modal form the click opens; the refusal must open none.
        core::SetModalRunner([&](QWidget *) { return ++modals, 0; });
        auto f = shownUser();
        QTest::mouseClick(f->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(fx.st.dialogs->texts(), QStringList{kNoPrint});
        QCOMPARE(modals, 0);
        const QDir temp(fx.st.folder.filePath("Temp"));
        // The Temp folder must be absent or empty, so no print output was written.
        QVERIFY(!temp.exists() || temp.isEmpty());
    }

    void typedPasswordIsStoredAsAHashTheLoginAccepts()
    {
        AdminStation fx;
        auto f = shownUser();
        QTest::mouseClick(f->NewRec, Qt::LeftButton);
        // New must put the focus on the code edit, so the typed "U3" goes into the new record.
        QCOMPARE(QApplication::focusWidget(), f->EKODU);
        QTest::keyClicks(f->EKODU, "U3");
        QTest::keyClicks(f->ESifre, "abc");
        QCOMPARE(f->ESifre->echoMode(), QLineEdit::Password);
        QTest::mouseClick(f->BtnKaydet, Qt::LeftButton);

        const QString hash = stored(fx, "U3");
        QVERIFY2(core::IsPasswordHash(hash), qPrintable(hash));
        // The stored value is checked to be a hash and not to contain the typed text in any case.
        QVERIFY(!hash.contains("abc", Qt::CaseInsensitive));
        QCOMPARE(fx.scalar("SELECT YGRUBU FROM [USER] WHERE KODU='U3'").toInt(), 0); // a user, not a group
        QCOMPARE(login("U3", "abc"), core::login::CheckResult::Accepted);
        // A password one letter off must be rejected, which shows the acceptance above is not
        // unconditional.
        QCOMPARE(login("U3", "abd"), core::login::CheckResult::WrongPassword);

        // Shown again the edit is empty; saved untouched, the stored hash stays.
        editUser(f.get(), "U3");
        // The stored hash is not loaded back into the edit.
        QCOMPARE(f->ESifre->text(), QString());
        QTest::keyClicks(f->EADI, "Ali");
        QTest::mouseClick(f->BtnKaydet, Qt::LeftButton);
        QCOMPARE(fx.scalar("SELECT ADI FROM [USER] WHERE KODU='U3'").toString(), QStringLiteral("Ali"));
        // Saving with the edit untouched must not replace the hash with an empty password's.
        QCOMPARE(stored(fx, "U3"), hash);

        // A new password replaces it.
        editUser(f.get(), "U3");
        QTest::keyClicks(f->ESifre, "xyz");
        QTest::mouseClick(f->BtnKaydet, Qt::LeftButton);
        QVERIFY(stored(fx, "U3") != hash);
        QCOMPARE(login("U3", "xyz"), core::login::CheckResult::Accepted);
        QCOMPARE(login("U3", "abc"), core::login::CheckResult::WrongPassword);
    }

    // The stored value is in no list (a layout naming it included), output or audit row.
    void passwordIsNeverShown()
    {
        AdminStation fx;
        // A plain, known value, so any leak is a fixed string to search for.
        fx.exec("UPDATE [USER] SET SIFRESI='eski-sifre' WHERE KODU='U1'");
        // The layout names SIFRESI on purpose, yet the list below shows only KODU and GRUPADI.
        fx.st.folder.writeFile("Tnm/FUser.tnm", "[Alanlar]\r\nKODU=Kodu,80\r\nSIFRESI=Şifre,80\r\nGRUPADI=Grup,120\r\n");
        fx.module->DB->eUserCode = QStringLiteral("ADMIN (PC)");
        auto f = shownUser();
        QCOMPARE(columnsOf(f->DBG), QStringList({"KODU", "GRUPADI"}));
        QVERIFY(!f->filterEdit("SIFRESI"));
        // The grid's own text export is searched too, not just its columns.
        const core::grid::GridTable table = core::grid::gridTable(*f->DBG);
        for (const QStringList &row : table.rows)
            QVERIFY(!row.contains("eski-sifre"));
        QVERIFY(f->tUSER->Locate("KODU", "U1"));
        // GRUPADI shows the looked-up name of the user's group.
        QCOMPARE(f->tUSER->FieldByName("GRUPADI")->AsString(), QStringLiteral("Garsonlar"));

        editUser(f.get(), "U1");
        QTest::keyClicks(f->ESifre, "yeni");
        QTest::mouseClick(f->BtnKaydet, Qt::LeftButton);
        QVERIFY(core::IsPasswordHash(stored(fx, "U1")));
        // Both audit columns are joined into one string and searched for the column name, the
        // hash's "pbkdf2" marker and the old value.
        const QString audit = fx.scalar("SELECT ICERIK1 || '|' || DEGISIKLIK FROM [LOG]").toString();
        QVERIFY2(!audit.contains("SIFRESI") && !audit.contains("pbkdf2") && !audit.contains("eski-sifre"),
                 qPrintable(audit));
    }

    void switchClickFlipsAndIsSavedWithTheRecord()
    {
        AdminStation fx;
        // U1 and U2 get the same starting values, so U1 can be checked after U2's save to show it
        // is unchanged.
        fx.exec("UPDATE [USER] SET POS=0, STOK=1 WHERE KODU IN ('U1','U2')");
        auto f = shownUser();
        editUser(f.get(), "U2");
        core::grid::DBGrid *grid = f->RDBD;
        QCOMPARE(columnsOf(grid), QStringList({"ONBURO", "STOK", "SANTRAL", "POS", "PELVAN", "MUHASEBE", "PERSONEL",
                                               "KVT", "KVTGIRISIZNI", "RAPORLAR", "SATINALMA", "DUNKAR", "SORVANTE"}));
        // The grid's model holds every user, and only the row being edited is left unhidden.
        const int current = f->tUSER->currentRow();
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            QCOMPARE(grid->isRowHidden(r), r != current); // the user's own row only

        const auto click = [grid, current](const char *field) {
            // One click at the centre of a cell flips its switch: POS goes from 0 to 1 and STOK
            // from 1 to 0.
            const QRect cell = grid->visualRect(grid->model()->index(current, grid->modelColumn(field)));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        click("POS");
        click("STOK");
        QCOMPARE(f->tUSER->FieldByName("POS")->AsBoolean(), true);
        QCOMPARE(f->tUSER->FieldByName("STOK")->AsBoolean(), false);
        // The click changes only the dataset. The table keeps 0 until the record is saved.
        QCOMPARE(fx.scalar("SELECT POS FROM [USER] WHERE KODU='U2'").toInt(), 0); // not yet
        QTest::mouseClick(f->BtnKaydet, Qt::LeftButton);
        QCOMPARE(fx.scalar("SELECT POS FROM [USER] WHERE KODU='U2'").toInt(), 1);
        QCOMPARE(fx.scalar("SELECT STOK FROM [USER] WHERE KODU='U2'").toInt(), 0);
        QCOMPARE(fx.scalar("SELECT POS FROM [USER] WHERE KODU='U1'").toInt(), 0);
    }

    void groupRightsButton_data()
    {
        // A QVariant column lets the "no group" row write NULL into GRUBU.
        QTest::addColumn<QVariant>("group");
        // Format: form name, filter, the group's KODU and its state. An empty string means no form
        // opened.
        QTest::addColumn<QString>("opened"); // "<form> <filter> <record> <state>"
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no group") << QVariant() << "" << QStringList{"Lütfen Önce Bir Yetki Grubu Seçiniz"};
        QTest::newRow("group G") << QVariant("G") << "FUserGrup YGRUBU<>0 AND KODU='G' G edit" << QStringList{};
        // The quote in O'G is doubled inside the filter's string literal.
        QTest::newRow("quoted") << QVariant("O'G") << "FUserGrup YGRUBU<>0 AND KODU='O''G' O'G edit"
                                << QStringList{};
    }
    void groupRightsButton()
    {
        QFETCH(QVariant, group);
        QFETCH(QString, opened);
        QFETCH(QStringList, texts);
        AdminStation fx;
        // A group with a quote in its code, with YGRUBU 1, gives the "quoted" row a record to
        // find.
        fx.exec("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('O''G','Tırnaklı',1,1)");
        fx.exec("UPDATE [USER] SET GRUBU=? WHERE KODU='U1'", {group});
        QStringList log;
        // Only the group form is logged; any other modal form is ignored. Every call returns 0.
        core::SetModalRunner([&](QWidget *w) {
            if (auto *g = qobject_cast<TFUserGrup *>(w)) {
                const bool editing = g->tDBG->State() == core::DataSetState::Edit;
                log << QStringLiteral("%1 %2 %3 %4")
                           .arg(g->objectName(), g->tDBG->eFilter, g->tDBG->FieldByName("KODU")->AsString(),
                                editing ? "edit" : "browse");
            }
            return 0;
        });
        auto f = shownUser();
        editUser(f.get(), "U1");
        QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        QCOMPARE(log.join('\n'), opened);
        QCOMPARE(fx.st.dialogs->texts(), texts);
        // On both paths, the refusal message and the opened group form, the focus ends on ESKODU.
        QCOMPARE(QApplication::focusWidget(), f->ESKODU);
    }

    void theOpenerAsksForLevelFive_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("level 4") << 4 << "" << QStringList{"Yetki Seviyeniz 4 ten büyük olmalıdır"};
        QTest::newRow("level 5") << 5 << "FUser" << QStringList{};
    }
    void theOpenerAsksForLevelFive()
    {
        QFETCH(int, level);
        QFETCH(QString, opened);
        QFETCH(QStringList, texts);
        AdminStation fx;
        // The level is set before the form is asked for. Level 4 must be refused with the message,
        // and level 5 must open FUser.
        UserLevel = level;
        QString shown;
        core::SetModalRunner([&](QWidget *w) {
            shown = w->objectName();
            return 0;
        });
        // The form is asked for by class name, the way an opener does.
        nvx::guarded([] { ShowFormModal(QStringLiteral("TFUser")); });
        // Holds the object name of the form handed to the modal runner, and stays empty when
        // nothing opened.
        QCOMPARE(shown, opened);
        QCOMPARE(fx.st.dialogs->texts(), texts);
    }
};

NUVREX_TEST(TestUser)
#include "tst_user.moc"
