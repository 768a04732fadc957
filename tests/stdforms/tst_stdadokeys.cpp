// The keyboard of the older list form base (the form sees keys first): Esc by page, open mode and
// state, Home and End on the list, Ctrl+Insert saving and adding except on the document forms,
// Enter walking the grid's columns and appending, Enter as Tab, the lookup combo's Delete and
// arrows, Delete on a lookup column of a grid, and Ctrl+Delete swallowed.
#include "stdadoedit.h"
#include "testregistry.h"

#include "core/dataset/lookupcombo.h"
#include "core/dbcontrols/lookupedit.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace stdformtest;
using namespace stdadoedit;

namespace {

// The card with a memo and a lookup combo of the account codes (bound to KODU) on its record page.
class TFAdoKlavye : public TFAdoKart
{
    Q_OBJECT
public:
    // The memo and the combo sit on Panel3, the record page. The combo writes GRUBU of the list's
    // data source and offers CARI rows keyed by KODU and shown by ADI.
    explicit TFAdoKlavye(QWidget *parent = nullptr)
        : TFAdoKart(parent)
    {
        setObjectName(QStringLiteral("FAdoKlavye"));
        M = new QPlainTextEdit(Panel3);
        M->setGeometry(10, 70, 150, 40);
        // The combo's list set is not opened here. FormShow opens it before the base show, so the
        // combo can show a name as soon as the form appears.
        accounts = new TDDSet(this);
        accounts->eTableName = QStringLiteral("CARI");
        accounts->eOrder = QStringLiteral("KODU");
        LGRUP = new TcxDBLookupComboBox(Panel3);
        LGRUP->setGeometry(10, 120, 150, 24);
        LGRUP->DataBinding()->setDataSource(dsDBG);
        LGRUP->DataBinding()->setDataField(QStringLiteral("GRUBU"));
        LGRUP->Properties()->setListSource(new core::DataSource(this, accounts));
        LGRUP->Properties()->setKeyFieldNames(QStringLiteral("KODU"));
        LGRUP->Properties()->setListFieldNames(QStringLiteral("ADI"));
    }
    void FormShow() override
    {
        accounts->Open();
        TFAdoKart::FormShow();
    }
    QPlainTextEdit *M;
    TDDSet *accounts;
    TcxDBLookupComboBox *LGRUP;
};

// The movements of the accounts shown on the list with the account's name as a lookup column.
class TFAdoHesap : public TFStdAdo
{
    Q_OBJECT
public:
    // A list of HAREKET rows ordered by ID. CARIADI shows the ADI of the CARI row whose KODU
    // equals the movement's KODU.
    explicit TFAdoHesap(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FAdoHesap"));
        accounts = new TDDSet(this);
        accounts->eTableName = QStringLiteral("CARI");
        tDBG->eTableName = QStringLiteral("HAREKET");
        tDBG->eOrder = QStringLiteral("ID");
        tDBG->AddField(QStringLiteral("ID"), core::FieldKind::AutoInc);
        tDBG->AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
        tDBG->AddField(QStringLiteral("BORC"), core::FieldKind::Float);
        tDBG->AddLookupField(QStringLiteral("CARIADI"), core::FieldKind::String, 50, QStringLiteral("KODU"), accounts,
                             QStringLiteral("KODU"), QStringLiteral("ADI"));
    }
    // The lookup set is opened before the base show, so CARIADI already has its value when the
    // list first loads.
    void FormShow() override
    {
        accounts->Open();
        TFStdAdo::FormShow();
    }
    TDDSet *accounts;
};

// Returns the visual position rather than the model column, so the walk is checked in on-screen
// order.
int currentColumn(const core::grid::DBGrid *grid)
{
    return grid->horizontalHeader()->visualIndex(grid->currentIndex().column());
}

} // namespace

class TestStdAdoKeys : public QObject
{
    Q_OBJECT

private slots:
    // mode 0 opens the form as a list form and 1 opens it on one record. "on" is the page in front
    // before Esc is pressed.
    void escapeByPageOpenModeAndState_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("on");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("after"); // the page in front, or "closed"
        QTest::newRow("list page: closes") << 0 << "TSG" << false << "closed";
        QTest::newRow("record page of a list form: back to the list") << 0 << "TSR" << false << "TSG";
        QTest::newRow("detail page of a list form: back to the list") << 0 << "TSD" << false << "TSG";
        QTest::newRow("editing: nothing") << 0 << "TSR" << true << "TSR";
        QTest::newRow("opened on one record: closes") << 1 << "TSR" << false << "closed";
    }
    void escapeByPageOpenModeAndState()
    {
        QFETCH(int, mode);
        QFETCH(QString, on);
        QFETCH(bool, editing);
        QFETCH(QString, after);
        AdoStation fx;
        auto f = activeForm(mode);
        // A list form needs EditRec to reach the record page. A form opened on one record starts
        // on TSR, and BtnDetay reaches the detail page in either mode.
        if (on == "TSR" && mode == 0)
            f->EditRec->click();
        else if (on == "TSD")
            f->BtnDetay->click();
        // Cancel ends the editing that EditRec starts, so Esc meets a browsing dataset unless the
        // row is testing the editing case.
        if (!editing)
            f->ListDataSet()->Cancel();
        QCOMPARE(page(f.get()), on);
        // The key goes to a widget on the page in front: the list grid, the detail grid or the
        // name edit.
        QWidget *focus = on == "TSG" ? static_cast<QWidget *>(f->DBG) : on == "TSD" ? static_cast<QWidget *>(f->DBD.data()) : f->EADI;
        press(focus, Qt::Key_Escape);
        if (after == "closed") {
            // The check waits because the form need not be hidden at the moment the key returns.
            QTRY_VERIFY(!f->isVisible()); // on the list page Esc presses "Kapa&t"
        } else {
            QVERIFY(f->isVisible());
            QCOMPARE(page(f.get()), after);
        }
    }

    // The form is opened by class name as a tab, not as a window of its own. Making its window
    // active lets the key presses reach it.
    void keysReachAFormShownAsATab()
    {
        AdoStation fx;
        registerForms();
        QPointer<QWidget> tab;
        OpenForm(QStringLiteral("TFAdoKart"), &tab, 0, QString(), false);
        auto *f = qobject_cast<TFAdoKart *>(tab.data());
        QVERIFY(f && f->isVisible());
        QApplication::setActiveWindow(f->window());
        f->EditRec->click();
        // Enter moves from the code edit to the name edit, so Enter works as Tab on a tabbed form
        // too.
        press(f->EKODU, Qt::Key_Return);
        QVERIFY(f->EADI->hasFocus());
        press(f->EADI, Qt::Key_Escape); // editing: nothing
        QCOMPARE(page(f), QStringLiteral("TSR"));
        f->ListDataSet()->Cancel();
        press(f->EADI, Qt::Key_Escape);
        QCOMPARE(page(f), QStringLiteral("TSG"));
        f->close();
    }

    // The fixture holds four accounts, so End moves to record 4 and Home back to 1.
    void homeAndEndOnTheList()
    {
        AdoStation fx;
        auto f = activeForm();
        press(f->DBG, Qt::Key_End);
        QCOMPARE(f->ListDataSet()->RecNo(), 4);
        press(f->DBG, Qt::Key_Home);
        QCOMPARE(f->ListDataSet()->RecNo(), 1);
    }

    // The form's object name decides the behaviour: FAdisyon and FUretimTalep keep Ctrl+Insert to
    // themselves, while other forms save and then add.
    void ctrlInsertSavesAndAdds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("adds");
        QTest::newRow("a card") << "FAdoKart" << true;
        QTest::newRow("bills keep their own") << "FAdisyon" << false;
        QTest::newRow("production requests keep their own") << "FUretimTalep" << false;
    }
    void ctrlInsertSavesAndAdds()
    {
        QFETCH(QString, name);
        QFETCH(bool, adds);
        AdoStation fx;
        auto f = activeForm();
        f->setObjectName(name);
        f->EditRec->click();
        type(f->EADI, " Bey");
        // On a card, Ctrl+Insert stores "Ahmet Bey" for account 120 and leaves the dataset
        // inserting. On the two excluded names nothing is stored and the state stays Edit.
        press(f->EADI, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f->ListDataSet()->State(), adds ? core::DataSetState::Insert : core::DataSetState::Edit);
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(),
                 adds ? QStringLiteral("Ahmet Bey") : QStringLiteral("Ahmet"));
    }

    // Enter moves one visual column to the right, and on the last column it appends a row and goes
    // back to the first column.
    void enterWalksTheGridColumnsAndAppends()
    {
        AdoStation fx;
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('120',100,0)");
        auto f = activeForm();
        f->BtnDetay->click();
        core::grid::DBGrid *grid = f->DBD;
        const int columns = grid->horizontalHeader()->count();
        grid->setFocus();
        // The walk starts at visual column 0, whatever the logical order.
        grid->setCurrentIndex(grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0)));
        for (int i = 1; i < columns; ++i) {
            press(grid, Qt::Key_Return);
            QCOMPARE(currentColumn(grid), i);
        }
        QCOMPARE(f->tHareket->RecordCount(), 1);
        press(grid, Qt::Key_Return); // after the last column: a new line, first column
        QCOMPARE(f->tHareket->RecordCount(), 2);
        QCOMPARE(f->tHareket->State(), core::DataSetState::Insert);
        QCOMPARE(currentColumn(grid), 0);

        // A read-only grid, or the account movements, get no new line.
        f->tHareket->Cancel();
        // Two cases get no new row at the last column: a read-only grid, and a writable grid whose
        // dataset is named tHESAPISL. In both, the row count stays at 1 and the cursor wraps to
        // column 0.
        for (const bool readOnly : {true, false}) {
            grid->setReadOnly(readOnly);
            f->tHareket->setObjectName(readOnly ? QStringLiteral("tHareket") : QStringLiteral("tHESAPISL"));
            grid->setCurrentIndex(grid->model()->index(0, grid->horizontalHeader()->logicalIndex(columns - 1)));
            press(grid, Qt::Key_Return);
            QCOMPARE(f->tHareket->RecordCount(), 1);
            QCOMPARE(currentColumn(grid), 0);
        }
    }

    // The [Zorunlu Alanlar] section makes ADI mandatory. Enter on the last column of the fourth
    // row tries to post before appending, and the empty ADI stops it.
    void enterAppendingOnTheListChecksTheMandatoryFields()
    {
        AdoStation fx;
        fx.st.folder.writeFile("Tnm/FAdoKart.tnm", "[Zorunlu Alanlar]\r\nADI=1\r\n");
        auto f = activeForm();
        TDDSet *ds = f->ListDataSet();
        ds->Last();
        ds->Edit();
        ds->FieldByName("ADI")->Clear();
        const int last = f->DBG->horizontalHeader()->count() - 1;
        f->DBG->setFocus();
        f->DBG->setCurrentIndex(f->DBG->model()->index(3, f->DBG->horizontalHeader()->logicalIndex(last)));
        press(f->DBG, Qt::Key_Return);
        QCOMPARE(fx.st.dialogs->lastText(),
                 QStringLiteral("ADI Alanı Doldurulması Zorunludur\nLütfen Kaydetmeden Önce Bu Alanı Doldurunuz"));
        // After the refusal the dataset is still in Edit, no fifth row exists, and account 201
        // keeps its stored name.
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='201'").toString(), QStringLiteral("Ali"));
    }

    // Enter moves focus from the code edit to the name edit. In the memo it stays a line break and
    // focus does not move.
    void enterMovesToTheNextControlButNotInAMemo()
    {
        AdoStation fx;
        auto f = activeForm<TFAdoKlavye>();
        f->EditRec->click();
        press(f->EKODU, Qt::Key_Return);
        QVERIFY(f->EADI->hasFocus());
        f->M->setFocus();
        QTest::keyClicks(f->M, "a");
        QTest::keyClick(f->M, Qt::Key_Return);
        QVERIFY(f->M->hasFocus());
        QCOMPARE(f->M->toPlainText(), QStringLiteral("a\n"));
    }

    // Account 120 is put in group 121, so the combo shows that account's name on the first record.
    void lookupComboKeys()
    {
        AdoStation fx;
        fx.exec("UPDATE CARI SET GRUBU='121' WHERE KODU='120'");
        auto f = activeForm<TFAdoKlavye>();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(f->LGRUP->currentText(), QStringLiteral("Zeynep"));
        f->PC->setCurrentWidget(f->TSR);
        // Down opens the drop-down list without starting an edit. Delete does start one, clearing
        // both GRUBU and the combo's value.
        press(f->LGRUP, Qt::Key_Down);
        QVERIFY(f->LGRUP->view()->isVisible());
        f->LGRUP->hidePopup();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        press(f->LGRUP, Qt::Key_Delete);
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        QVERIFY(ds->FieldByName("GRUBU")->IsNull());
        QVERIFY(f->LGRUP->EditValue().isNull());
    }

    // Delete on the lookup column clears its key field KODU, not the lookup itself, and puts the
    // dataset in Edit.
    void deleteOnALookupColumnClearsItsKey()
    {
        AdoStation fx;
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('121',10,0)");
        // The form class is registered by name before activeForm creates it.
        core::RegisterFormClass<TFAdoHesap>(QStringLiteral("TFAdoHesap"));
        auto f = activeForm<TFAdoHesap>();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(ds->FieldByName("CARIADI")->AsString(), QStringLiteral("Zeynep"));
        f->DBG->setFocus();
        f->DBG->setCurrentIndex(f->DBG->model()->index(0, f->DBG->modelColumn("CARIADI")));
        press(f->DBG, Qt::Key_Delete);
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        QVERIFY(ds->FieldByName("KODU")->IsNull());
        // Ctrl+Delete is swallowed: no row goes.
        ds->Cancel();
        // Even with deleting allowed, Ctrl+Delete removes no row and shows no confirmation dialog.
        f->DBG->setDeleting(true);
        press(f->DBG, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ds->RecordCount(), 1);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    // Entering a lookup column of the list drops its list only while the record is being edited.
    void lookupColumnOfTheListDropsItsListWhileEditing()
    {
        AdoStation fx;
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('121',10,0)");
        auto f = activeForm<TFAdoHesap>();
        TDDSet *ds = f->ListDataSet();
        const auto enter = [&](const char *field) {
            f->DBG->setFocus();
            f->DBG->setCurrentIndex(f->DBG->model()->index(0, f->DBG->modelColumn(QString::fromLatin1(field))));
        };
        // While browsing, entering the lookup column opens no editor.
        enter("CARIADI");
        QVERIFY(!f->DBG->lookupEditor());
        // Moving to BORC first makes the next step a real column change, so the editor is opened
        // on entry while editing. The open list then starts on the current name.
        enter("BORC");
        ds->Edit();
        enter("CARIADI");
        QComboBox *list = f->DBG->lookupEditor();
        QVERIFY(list);
        QVERIFY(list->view()->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Zeynep"));
    }
};

NUVREX_TEST(TestStdAdoKeys)
#include "tst_stdadokeys.moc"
