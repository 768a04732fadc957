// The list form base's keyboard (the form sees keys first: Esc by page and open mode, Ctrl+Insert
// within the add right, Enter as Tab, the calculator and contacts keys, lookup keys, Enter in the
// list grid), the commands following the list (enabling when idle, position and status texts) and
// copying the selected rows.
#include "stdformtest.h"
#include "testregistry.h"
#include "testlauncher.h"

#include "core/dataset/lookupcombo.h"
#include "core/dbcontrols/lookupedit.h"
#include "platform/launcher.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

// The account card with two edits, a memo and two lookups of the account codes on its record
// page, and its rights open to the test.
class TFCariKlavye : public TFCari
{
    Q_OBJECT
public:
    // Puts five controls on the record page's Panel3: two line edits, a memo, LKODU bound to
    // dsDBG's KODU field with its list read through codeSource, and PLAIN, which reads codes
    // directly and is bound to no field.
    explicit TFCariKlavye(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariKlavye"));
        E1 = new QLineEdit(Panel3);
        E2 = new QLineEdit(Panel3);
        M = new QPlainTextEdit(Panel3);
        codes = new TDDSet(this);
        codes->eTableName = QStringLiteral("CARI");
        // codes is ordered by KODU and stays closed until openCodes is called.
        codes->eOrder = QStringLiteral("KODU");
        codeSource = new core::DataSource(this, codes);
        LKODU = new TcxDBLookupComboBox(Panel3);
        LKODU->DataBinding()->setDataSource(dsDBG);
        LKODU->DataBinding()->setDataField(QStringLiteral("KODU"));
        LKODU->Properties()->setListSource(codeSource);
        LKODU->Properties()->setKeyFieldNames(QStringLiteral("KODU"));
        LKODU->Properties()->setListFieldNames(QStringLiteral("ADI"));
        plainList = new TLookupComboProperties(this);
        plainList->KeyFieldNames = QStringLiteral("KODU");
        plainList->ListColumns = {{QStringLiteral("ADI"), 100}};
        plainList->ListSource = codes;
        PLAIN = new TLookupComboBox(plainList, Panel3);
        int y = 0;
        // The controls are stacked 24 px high and 30 px apart, at y = 0, 30, 60, 90 and 120, so
        // none covers another.
        for (QWidget *w : {static_cast<QWidget *>(E1), static_cast<QWidget *>(E2), static_cast<QWidget *>(M),
                           static_cast<QWidget *>(LKODU), static_cast<QWidget *>(PLAIN)}) {
            w->setGeometry(0, y, 200, 24);
            y += 30;
        }
    }
    // PLAIN's list is reloaded only here, after codes has been opened.
    void openCodes()
    {
        codes->Open();
        PLAIN->reloadList();
    }
    using TFStdDev::CanEkle;
    using TFStdDev::CanSil;
    QLineEdit *E1, *E2;
    QPlainTextEdit *M;
    TDDSet *codes;
    core::DataSource *codeSource;
    TcxDBLookupComboBox *LKODU;
    TLookupComboProperties *plainList;
    TLookupComboBox *PLAIN;
};

// A table with a password column.
class TFKullanici : public TFCari
{
    Q_OBJECT
public:
    explicit TFKullanici(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FKullanici"));
        // The grid's dataset is pointed at table KUL, which copyLeavesPasswordsOut creates before
        // opening the form.
        tDBG->eTableName = QStringLiteral("KUL");
        tDBG->eOrder = QStringLiteral("KODU");
    }
};

// Sets the open mode before show, then makes the form the active window so that key presses reach
// its shortcuts; the form is destroyed when the returned pointer goes out of scope.
template <typename F>
std::unique_ptr<F> activeForm(int mode = 0)
{
    auto f = std::make_unique<F>();
    f->setOpenMode(mode);
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
}

void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Focus is set first, so the form's key handling sees the intended widget as the focused one.
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

void idle()
{
    // Runs pending events, including idle-time action updates, before enabled states or texts are
    // checked.
    QCoreApplication::processEvents();
}

// Returns two characters per action, taken from characters 1 and 2 of its object name ("AEkle"
// gives "Ek"), or "--" when the action is disabled; the six actions run add, refresh, delete,
// select, duplicate, save, so "EkYeSiSeCo--" means every action but save is enabled.
QString enabledOf(TFStdDev *f)
{
    QString out;
    for (QAction *a : {f->AEkle, f->AYenile, f->ASil, f->ASec, f->ACogalt, f->AKaydet})
        out += a->isEnabled() ? a->objectName().mid(1, 2) : QStringLiteral("--");
    return out;
}

} // namespace

class TestStdDevKeys : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test so that CreateFormByClass and the opener can build this form by
        // its class name.
        core::RegisterFormClass<TFCariKlavye>(QStringLiteral("TFCariKlavye"));
    }

    void escapeByPageAndOpenMode_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("after"); // the page in front, or "closed"
        QTest::newRow("list page: closes") << "TFCariKart" << 0 << "TSG" << false << "closed";
        QTest::newRow("record page of a list form: back to the list") << "TFCariKart" << 0 << "TSR" << false << "TSG";
        QTest::newRow("record being edited: given up, back to the list") << "TFCariKart" << 0 << "TSR" << true << "TSG";
        QTest::newRow("record being edited, opened on it: closes") << "TFCariKart" << 1 << "TSR" << true << "closed";
        QTest::newRow("row being edited in the list: given up") << "TFCariKart" << 0 << "TSG" << true << "TSG";
        QTest::newRow("record page, opened on one record: closes") << "TFCariKart" << 1 << "TSR" << false << "closed";
        QTest::newRow("detail page, opened on the detail: closes") << "TFCariHareket" << 2 << "TSD" << false << "closed";
        QTest::newRow("detail page of a list form: back") << "TFCariHareket" << 0 << "TSD" << false << "TSG";
    }
    void escapeByPageAndOpenMode()
    {
        QFETCH(QString, form);
        QFETCH(int, mode);
        QFETCH(QString, page);
        QFETCH(bool, editing);
        QFETCH(QString, after);
        FileStation fx;
        // The created form is cast to TFCari, so each class name in the table must name a TFCari
        // subclass.
        std::unique_ptr<TFCari> f(static_cast<TFCari *>(core::CreateFormByClass(form)));
        f->setOpenMode(mode);
        f->show();
        QApplication::setActiveWindow(f.get());
        if (page == "TSR")
            f->AGor->trigger();
        else if (page == "TSD" && mode == 0)
            f->ADetay->trigger();
        if (editing)
            f->ListDataSet()->Edit();
        QCOMPARE(f->PC->currentWidget()->objectName(), page);
        // Escape is pressed on the grid, the detail grid or the record's KODU edit, depending on
        // the page.
        QWidget *focus = page == "TSG" ? static_cast<QWidget *>(f->DBG)
                         : page == "TSD" ? static_cast<QWidget *>(f->DBD.data())
                                         : f->findChild<QLineEdit *>("EKODU");
        press(focus, Qt::Key_Escape);
        if (after == "closed") {
            QVERIFY(!f->isVisible());
        } else {
            QVERIFY(f->isVisible());
            QCOMPARE(f->PC->currentWidget()->objectName(), after);
            QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        }
        // Editing was started but nothing was changed, so Escape gives up the edit without asking.
        QVERIFY(fx.st.dialogs->shown.isEmpty()); // nothing was changed
    }

    // Esc on a record with changes asks as "Kapat" does there: No keeps the record and its
    // changes, Yes gives them up and goes back to the list.
    void escapeOnAChangedRecordAsksFirst_data()
    {
        QTest::addColumn<bool>("giveUp");
        QTest::newRow("kept") << false;
        QTest::newRow("given up") << true;
    }
    void escapeOnAChangedRecordAsksFirst()
    {
        QFETCH(bool, giveUp);
        FileStation fx;
        auto f = activeForm<TFCariKlavye>();
        f->AYenile->trigger();
        TDDSet *ds = f->ListDataSet();
        // The new name is set but not posted, so the dataset stays in Edit and the database keeps
        // the old value in both cases.
        ds->FieldByName("ADI")->setAsString("Değişti");
        // The answer is queued before the key press because Escape asks while the key is being
        // handled.
        fx.st.dialogs->answers.enqueue(giveUp ? nvx::Answer::Yes : nvx::Answer::No);
        press(f->E1, Qt::Key_Escape);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"));
        QCOMPARE(f->PC->currentWidget()->objectName(), giveUp ? QStringLiteral("TSG") : QStringLiteral("TSR"));
        QCOMPARE(ds->State(), giveUp ? core::DataSetState::Browse : core::DataSetState::Edit);
        QCOMPARE(ds->FieldByName("ADI")->AsString(), giveUp ? QStringLiteral("Ahmet") : QStringLiteral("Değişti"));
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet"));
    }

    void ctrlInsertOnTheRecordPageNeedsTheAddRight()
    {
        FileStation fx;
        auto f = activeForm<TFCariKlavye>();
        TDDSet *ds = f->ListDataSet();
        f->AYenile->trigger();
        f->CanEkle = false;
        // Without the add right, Ctrl+Insert does nothing: the dataset stays in Edit and no row is
        // added.
        press(f->E1, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        QCOMPARE(ds->RecordCount(), 4);
        f->CanEkle = true;
        ds->FieldByName("ADI")->setAsString("Ahmet Kaya");
        press(f->E1, Qt::Key_Insert, Qt::ControlModifier);
        // With the right, the pending change is posted first, and then an insert begins.
        QCOMPARE(ds->State(), core::DataSetState::Insert); // the record was saved, a new one begun
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet Kaya"));
        // Ctrl+Delete does nothing anywhere.
        ds->Cancel();
        f->PC->setCurrentWidget(f->TSG);
        // Deleting is allowed in the grid, so an unchanged count shows that Ctrl+Delete itself is
        // ignored, not refused.
        f->DBG->setDeleting(true);
        press(f->DBG, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(ds->RecordCount(), 4);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void enterActsAsTabExceptInMemosAndGrids()
    {
        FileStation fx;
        auto f = activeForm<TFCariKlavye>();
        f->AGor->trigger();
        // Enter in a line edit moves focus forward as Tab would; in the memo it inserts a line
        // break, and in the grid focus stays.
        press(f->E1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->E2);
        press(f->M, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->M);
        QCOMPARE(f->M->toPlainText(), QStringLiteral("\n"));
        f->PC->setCurrentWidget(f->TSG);
        press(f->DBG, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->DBG);
    }

    void calculatorAndContactsKeys()
    {
        FileStation fx;
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        // The recording launcher replaces the platform one and is put back at the end of the test.
        auto old = nvx::setLauncher(launcher);
        auto f = activeForm<TFCariKart>();
        press(f->DBG, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(launcher->calls, QStringList{"calculator"});
        // The contacts form opens modally, whichever library registers it.
        core::RegisterFormClass(QStringLiteral("TFRehber"), [](QWidget *parent) -> QWidget * { return new QDialog(parent); });
        QStringList shown;
        // The runner records each form run modally; the recorded object name is the class name
        // without its leading T.
        core::SetModalRunner([&](QWidget *form) {
            shown << form->objectName();
            return 2;
        });
        press(f->DBG, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown, QStringList{QStringLiteral("FRehber")});
        core::UnregisterFormClass(QStringLiteral("TFRehber"));
        nvx::setLauncher(old);
    }

    void lookupKeys()
    {
        FileStation fx;
        auto f = activeForm<TFCariKlavye>();
        f->openCodes();
        // AutoEdit is off here, so the dataset is in Browse until Delete starts the edit.
        f->AGor->trigger(); // AutoEdit off: Delete still starts the edit
        QCOMPARE(f->LKODU->currentText(), QStringLiteral("Ahmet"));
        press(f->LKODU, Qt::Key_Delete);
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit);
        // Delete on the bound lookup clears the KODU field and leaves the combo with no selection
        // (index -1).
        QVERIFY(f->ListDataSet()->FieldByName("KODU")->IsNull());
        QCOMPARE(f->LKODU->currentIndex(), -1);
        f->ListDataSet()->Cancel();
        // A lookup that edits no field: its own key goes.
        f->PLAIN->setEditValue(QString("200"));
        press(f->PLAIN, Qt::Key_Delete);
        QVERIFY(f->PLAIN->EditValue().isNull());
        // Up or Down drops the list down.
        press(f->PLAIN, Qt::Key_Down);
        QVERIFY(f->PLAIN->view()->isVisible());
        f->PLAIN->hidePopup();
    }

    void enterInTheLastColumnOfTheListAddsARecord()
    {
        FileStation fx;
        // A FORMLAR row with LGIRIS set to 1 turns on editing in the list for FCari.
        fx.exec("INSERT INTO FORMLAR (FORMADI, LGIRIS) VALUES ('FCari', 1)"); // editing in the list
        auto f = activeForm<TFCari>();
        f->DBG->setColumns({{"KODU", "Kod", 80, true}, {"ADI", "Ad", 120, true}});
        QVERIFY(f->DBG->editing());
        f->DBG->setFocus();
        f->DBG->setCurrentIndex(f->DBG->model()->index(0, f->DBG->modelColumn("ADI")));
        // The cell editor is opened directly in the last editable column, ADI, of the first row.
        static_cast<QAbstractItemView *>(f->DBG)->edit(f->DBG->currentIndex());
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && f->DBG->viewport()->isAncestorOf(cell));
        auto *line = qobject_cast<QLineEdit *>(cell);
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, "Ahmet Han");
        QTest::keyClick(line, Qt::Key_Return);
        // Enter in the last column posts the row, which the database query below confirms, and
        // then begins an insert.
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Insert);
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet Han"));
        // Esc in a cell editor gives up the cell, not the form.
        f->ListDataSet()->Cancel();
        f->DBG->setFocus();
        static_cast<QAbstractItemView *>(f->DBG)->edit(f->DBG->model()->index(1, f->DBG->modelColumn("ADI")));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && f->DBG->viewport()->isAncestorOf(editor));
        // Escape in a cell editor closes only the editor; the form stays visible.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(f->isVisible());
    }

    void commandsFollowTheList()
    {
        FileStation fx;
        // The six extra rows bring the list to 10, which the record texts below depend on.
        for (int i = 0; i < 6; ++i)
            fx.exec("INSERT INTO CARI (KODU,ADI) VALUES (?,?)", {QString("3%1").arg(i), QString("Zz%1").arg(i)});
        auto f = activeForm<TFCariKlavye>();
        TDDSet *ds = f->ListDataSet();
        idle();
        QCOMPARE(enabledOf(f.get()), QStringLiteral("EkYeSiSeCo--"));
        QVERIFY(!f->AIlkKayit->isEnabled());
        ds->setRecNo(3);
        idle();
        // The record text is "position / count": position 3 of 10 rows.
        QCOMPARE(f->mnuRecInfo->text(), QStringLiteral("3 / 10"));
        QVERIFY(f->AIlkKayit->isEnabled() && f->ASonraki->isEnabled());
        f->AEkle->trigger();
        idle();
        // A new record counts in both parts, so the text reads 11 / 11, and only add and save stay
        // enabled while inserting.
        QCOMPARE(f->mnuRecInfo->text(), QStringLiteral("11 / 11"));
        QCOMPARE(f->SBar->findChild<QLabel *>("SBarPanel0")->text(), QStringLiteral("Yeni Kayıt"));
        QCOMPARE(enabledOf(f.get()), QStringLiteral("Ek--------Ka"));
        ds->Cancel();
        idle();
        QCOMPARE(f->SBar->findChild<QLabel *>("SBarPanel0")->text(), QString());
        QCOMPARE(f->mnuRecInfo->text(), QStringLiteral("3 / 10"));
        f->CanSil = false;
        ds->Last();
        idle();
        // With the delete right removed, only Si becomes dashes; at the last row, the go-to-last
        // command is disabled.
        QCOMPARE(enabledOf(f.get()), QStringLiteral("EkYe--SeCo--"));
        QVERIFY(!f->ASonKayit->isEnabled());
        ds->Close();
        QCOMPARE(f->SBar->findChild<QLabel *>("SBarPanel0")->text(), QStringLiteral("Aktif Değil"));

        // Read-only: a viewer. Batch-optimistic: save on the record page.
        auto viewer = std::make_unique<TFCariKlavye>();
        // A read-only lock leaves only select enabled.
        viewer->tDBG->setLockType(core::LockType::ReadOnly);
        viewer->show();
        idle();
        QCOMPARE(enabledOf(viewer.get()), QStringLiteral("------Se----"));
        auto batch = std::make_unique<TFCariKlavye>();
        batch->tDBG->setLockType(core::LockType::BatchOptimistic);
        batch->show();
        idle();
        // With a batch-optimistic lock, save is enabled only once the record page is in front.
        QVERIFY(!batch->AKaydet->isEnabled());
        batch->AGor->trigger();
        idle();
        QVERIFY(batch->AKaydet->isEnabled());
    }

    void copyLeavesPasswordsOut()
    {
        FileStation fx;
        fx.exec("CREATE TABLE KUL (KODU TEXT, ADI TEXT, SIFRESI TEXT)");
        fx.exec("INSERT INTO KUL VALUES ('A','Ayşe','gizli1'),('B','Bora','gizli2'),('C','Can','gizli3')");
        auto f = activeForm<TFKullanici>();
        // Rows 0 and 2 are selected and row 1 is not, so the clipboard must hold only those two
        // rows.
        f->DBG->selectionModel()->select(f->DBG->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        f->DBG->selectionModel()->select(f->DBG->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f->ACopyClip->trigger();
        // The copy is tab-separated with a header line; the SIFRESI column appears neither as a
        // header nor as values.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("KODU\tADI\nA\tAyşe\nC\tCan\n"));
        f->ATumunuSec->trigger();
        QCOMPARE(f->DBG->selectedRowCount(), 3);
        f->ATumBirak->trigger();
        QCOMPARE(f->DBG->selectedRowCount(), 0);
    }
};

NUVREX_TEST(TestStdDevKeys)
#include "tst_stddevkeys.moc"
