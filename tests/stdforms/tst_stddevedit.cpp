// Record editing on the list form base: saving ends a form opened on one record (modal result 1
// and the key left in SelectedKeyValue) or goes back to the list; Next saves and stays; a failing
// save stays in edit; adding, typing into a data-aware editor, saving and cancelling on the record
// page; cloning; deleting with the count question and the database's refusal; the mandatory
// fields; a batch-optimistic list saved in one go and cancelled back.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "core/script/eventtable.h"
#include "reports/reportforms.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

// Registers nvx::Answer as a meta type so that QTest::addColumn<nvx::Answer> and QFETCH can carry
// the dialog answer through the data rows of deleteAsksWithTheCount.
Q_DECLARE_METATYPE(nvx::Answer)

namespace {

// The account card with a data-aware editor of ADI on its record page; new accounts get a code.
class TFCariDuzen : public TFCari
{
    Q_OBJECT
public:
    // Puts a data-aware editor for ADI on Panel3 through dsDBG, so keys typed into it reach the
    // list data set through the binding and not through setAsString. The OnNewRecord handler fills
    // KODU with 900, so a record added with AEkle can be saved without typing a code;
    // addTypeSaveThenCancelAChange then looks the record up under 900.
    explicit TFCariDuzen(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FCariDuzen"));
        EADI = new TcxDBTextEdit(Panel3);
        EADI->setObjectName(QStringLiteral("EADI"));
        EADI->DataBinding()->setDataSource(dsDBG);
        EADI->DataBinding()->setDataField(QStringLiteral("ADI"));
        script::setEvent(tDBG, QStringLiteral("OnNewRecord"),
                         [this] { tDBG->FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("900")); });
    }
    TcxDBTextEdit *EADI;
};

// A table whose first field is its key, with a counter, automatic and calculated fields.
class TFKlon : public TFCari
{
    Q_OBJECT
public:
    // The first field, CARIID, is the one the clone test expects to be drawn from SAYACLAR. OTOID
    // and ID are expected to come out null, SAYAC is numbered by the table, and ETIKET is computed
    // rather than stored. Ordering by SAYAC keeps the rows in insertion order.
    explicit TFKlon(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FKlon"));
        tDBG->eTableName = QStringLiteral("KLON");
        tDBG->eOrder = QStringLiteral("SAYAC");
        tDBG->AddField(QStringLiteral("CARIID"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("ADI"), core::FieldKind::String, 20);
        tDBG->AddField(QStringLiteral("OTOID"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("ID"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("SAYAC"), core::FieldKind::AutoInc);
        tDBG->AddField(QStringLiteral("ETIKET"), core::FieldKind::String, 30, core::FieldClass::Calculated);
        // ETIKET is ADI followed by "!", so a row whose ADI is 'x' shows 'x!'. The clone test
        // checks that this value is computed again for the new row.
        script::setEvent(tDBG, QStringLiteral("OnCalcFields"), [this] {
            tDBG->FieldByName(QStringLiteral("ETIKET"))->setAsString(tDBG->FieldByName(QStringLiteral("ADI"))->AsString() + "!");
        });
    }
};

// A table of 300 columns.
class TFGenis : public TFCari
{
    Q_OBJECT
public:
    explicit TFGenis(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        setObjectName(QStringLiteral("FGenis"));
        tDBG->eTableName = QStringLiteral("GENIS");
        // GENIS has no ordering column, so the order inherited from TFCari is cleared.
        tDBG->eOrder.clear();
    }
};

using Act = std::function<void(TFCari *)>;

// Opens the form modally through the opener; act runs while it is shown. The modal result.
int openModal(const QString &className, int mode, const QString &filter, const Act &act)
{
    // The runner shows the form, runs act while it is up, and returns whatever the form left in
    // its ModalResult property. A form that act leaves open therefore yields 0.
    core::SetModalRunner([&](QWidget *w) {
        w->show();
        act(static_cast<TFCari *>(w));
        return w->property("ModalResult").toInt();
    });
    QPointer<QWidget> variable;
    // With true, OpenForm runs the form through the modal runner set above. With false, as in
    // saveClosesATabAndKeepsAListFormOpen, the form stays open as a tab instead.
    const int result = OpenForm(className, &variable, mode, filter, true);
    // The runner captures act and this frame by reference, so it is cleared before returning.
    // Otherwise a later modal open would call into a frame that no longer exists.
    core::SetModalRunner({});
    return result;
}

// Builds the form and shows it. The caller owns it through the unique_ptr, so it is destroyed at
// the end of the test.
template <typename F>
std::unique_ptr<F> shown()
{
    auto f = std::make_unique<F>();
    f->show();
    return f;
}

// Reads the stored ADI of one account, with the code passed as a bound parameter. A code with no
// row gives an empty string.
QString adi(FileStation &fx, const QString &kodu)
{
    return fx.scalar("SELECT ADI FROM CARI WHERE KODU=?", {kodu}).toString();
}

} // namespace

// Each test builds its own FileStation or ServerStation. The station's dialog stub records every
// message shown and takes the queued answers in order, so an answer must be enqueued before the
// action that asks.
class TestStdDevEdit : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so the registration is in place whatever test
    // runs first.
    void init() { core::RegisterFormClass<TFCariDuzen>(QStringLiteral("TFCariDuzen")); }

    // Mode 1 edits the account filtered by KODU='200'. Mode -1 opens a new record, which the test
    // gives code 300, so the key expected back differs per row.
    void saveEndsAModalFormOpenedOnOneRecord_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::newRow("edit one record") << 1 << "200";
        QTest::newRow("new record") << -1 << "300";
    }
    void saveEndsAModalFormOpenedOnOneRecord()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        FileStation fx;
        QString page;
        const int result = openModal("TFCariKart", mode, "KODU='200'", [&](TFCari *f) {
            TDDSet *list = f->ListDataSet();
            if (mode == -1)
                list->FieldByName("KODU")->setAsString("300");
            list->FieldByName("ADI")->setAsString("Kaydedildi");
            // The page is taken before saving, because the save ends the form.
            page = f->PC->currentWidget()->objectName();
            f->AKaydet->trigger();
        });
        QCOMPARE(page, QStringLiteral("TSR"));
        // A save on a form opened on one record ends it with result 1 and leaves the saved key in
        // SelectedKeyValue.
        QCOMPARE(result, 1);
        QCOMPARE(SelectedKeyValue, key);
        QCOMPARE(adi(fx, key), QStringLiteral("Kaydedildi"));
    }

    void saveClosesATabAndKeepsAListFormOpen()
    {
        FileStation fx;
        QPointer<QWidget> tab;
        // Opened on code 121 as a tab, not modally, so saving has to close the tab itself.
        OpenForm("TFCariKart", &tab, 1, "KODU='121'", false);
        auto *card = qobject_cast<TFCari *>(tab.data());
        QVERIFY(card && card->isVisible());
        card->ListDataSet()->FieldByName("ADI")->setAsString("Zeynep Hanım");
        card->AKaydet->trigger();
        // The tab goes away only after events are processed, so QTRY_VERIFY polls until the
        // QPointer turns null.
        QTRY_VERIFY(!tab);
        QCOMPARE(SelectedKeyValue, QStringLiteral("121"));
        QCOMPARE(adi(fx, "121"), QStringLiteral("Zeynep Hanım"));

        // Opened to list: saving goes back to the list page.
        auto list = shown<TFCariKart>();
        // AYenile takes the list form to its record page, as the next check asserts, and the
        // following setAsString puts the first account, 120, into edit.
        list->AYenile->trigger();
        QCOMPARE(list->PC->currentWidget(), list->TSR.data());
        list->ListDataSet()->FieldByName("ADI")->setAsString("Ahmet Bey");
        list->AKaydet->trigger();
        QVERIFY(list->isVisible());
        QCOMPARE(list->PC->currentWidget(), list->TSG);
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet Bey"));
    }

    void nextWhileEditingSavesAndStays_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("list form") << 0;
        QTest::newRow("opened on one record") << 1;
    }
    void nextWhileEditingSavesAndStays()
    {
        QFETCH(int, mode);
        FileStation fx;
        // On the list form AYenile first takes it to the record page. After ASonraki the record is
        // posted (Browse) and the form stays visible on TSR.
        const auto next = [&](TFCari *f) {
            if (mode == 0)
                f->AYenile->trigger();
            f->ListDataSet()->FieldByName("ADI")->setAsString("Sonraki");
            f->ASonraki->trigger();
            QVERIFY(f->isVisible());
            QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
            QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        };
        if (mode == 0) {
            auto f = shown<TFCariKart>();
            next(f.get());
            // Next moved from the first row to the second.
            QCOMPARE(f->ListDataSet()->RecNo(), 2);
        } else {
            // Result 0: Next does not end a form opened on one record, unlike Save.
            QCOMPARE(openModal("TFCariKart", 1, "KODU='200'", next), 0);
        }
        // The saved row is the one edited before Next: 120 is the first list row, and 200 is the
        // one record the filter opened.
        QCOMPARE(adi(fx, mode == 0 ? "120" : "200"), QStringLiteral("Sonraki"));
    }

    void failingSaveStaysInEditOnTheRecordPage()
    {
        FileStation fx;
        auto f = shown<TFCariKart>();
        f->AYenile->trigger();
        // Emptying KODU makes the database refuse the save. The message names the field, and the
        // data set stays in Edit on the record page.
        f->ListDataSet()->FieldByName("KODU")->Clear(); // NOT NULL in the table
        f->AKaydet->trigger();
        QVERIFY(fx.st.dialogs->lastText().contains("KODU"));
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit);
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QVERIFY(f->isVisible());
    }

    // Typed into the data-aware editor of the record page, saved, then a change cancelled.
    void addTypeSaveThenCancelAChange()
    {
        FileStation fx;
        auto f = shown<TFCariDuzen>();
        QApplication::setActiveWindow(f.get());
        named<QAction>(f.get(), "AEkle")->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Insert);
        // The list holds four accounts, so the appended record shows as the fifth of five. After
        // the save the list is back on its first row, hence "1 / 5".
        QCOMPARE(f->mnuRecInfo->text(), QStringLiteral("5 / 5"));
        f->EADI->setFocus();
        // Typed keys go through the editor's data binding into ADI, which the OnNewRecord handler
        // has already paired with code 900.
        QTest::keyClicks(f->EADI, "Yeni Cari");
        named<QAction>(f.get(), "AKaydet")->trigger();
        QCOMPARE(adi(fx, "900"), QStringLiteral("Yeni Cari"));
        QCOMPARE(f->PC->currentWidget(), f->TSG);
        QCOMPARE(f->mnuRecInfo->text(), QStringLiteral("1 / 5"));

        f->AYenile->trigger();
        f->EADI->setFocus();
        QTest::keyClicks(f->EADI, " Ltd");
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        // Closing the record page with an unsaved change asks the warning below. Answering No
        // keeps both the edit and the typed text.
        f->Kapat->trigger();
        const auto &asked = fx.st.dialogs->shown.last();
        QCOMPARE(asked.text, QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"));
        QCOMPARE(asked.title, QStringLiteral("Kaydetmeden Çıkıyorsunuz !"));
        QCOMPARE(asked.defaultAnswer, nvx::Answer::No);
        QCOMPARE(asked.icon, nvx::MsgKind::Warning);
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit); // No keeps the edit
        QCOMPARE(f->EADI->text(), QStringLiteral("Yeni Cari Ltd"));
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        // Yes drops the change: the editor shows the stored name again and the page returns to the
        // list.
        f->Kapat->trigger();
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        QCOMPARE(f->EADI->text(), QStringLiteral("Yeni Cari"));
        QCOMPARE(f->PC->currentWidget(), f->TSG);
        QCOMPARE(adi(fx, "900"), QStringLiteral("Yeni Cari"));
        // Nothing changed: closing the record page asks nothing.
        const int asked2 = int(fx.st.dialogs->shown.size());
        f->AGor->trigger();
        f->Kapat->trigger();
        QCOMPARE(int(fx.st.dialogs->shown.size()), asked2);
        QCOMPARE(f->PC->currentWidget(), f->TSG);
    }

    void cloneLeavesKeyCountersAndCalculatedFields()
    {
        FileStation fx;
        // The single row gets SAYAC 1, so the clone saved later is the row with SAYAC 2, which the
        // query below reads.
        fx.exec("CREATE TABLE KLON (CARIID INT, ADI TEXT, OTOID INT, ID INT, SAYAC INTEGER PRIMARY KEY AUTOINCREMENT)");
        fx.exec("INSERT INTO KLON (CARIID,ADI,OTOID,ID) VALUES (5,'x',3,9)");
        // The counter row for KLON supplies the CARIID the clone should get, and the check at the
        // end expects exactly this value.
        fx.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('KLON',41)");
        auto f = shown<TFKlon>();
        f->ACogalt->trigger();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QCOMPARE(ds->FieldByName("ETIKET")->AsString(), QStringLiteral("x!")); // calculated again, not copied
        f->AKaydet->trigger();
        const core::ResultSet rs = fx.module->DB->OpenQuery("SELECT CARIID, ADI, OTOID, ID FROM KLON WHERE SAYAC=2");
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows.first().value(0).toInt(), 41); // drawn anew from SAYACLAR
        QCOMPARE(rs.rows.first().value(1).toString(), QStringLiteral("x"));
        QVERIFY(rs.rows.first().value(2).isNull());
        QVERIFY(rs.rows.first().value(3).isNull());
    }

    void cloneCopiesEveryField()
    {
        FileStation fx;
        QStringList columns, values;
        // Builds columns F1 to F300 holding 'v1' to 'v300'. The checks look at a late field and at
        // the last one, to show that every field is copied.
        for (int i = 1; i <= 300; ++i) {
            columns << QStringLiteral("F%1 TEXT").arg(i);
            values << QStringLiteral("'v%1'").arg(i);
        }
        fx.exec("CREATE TABLE GENIS (" + columns.join(',') + ")");
        fx.exec("INSERT INTO GENIS VALUES (" + values.join(',') + ")");
        auto f = shown<TFGenis>();
        f->ACogalt->trigger();
        TDDSet *ds = f->ListDataSet();
        // The clone is made from the first row, which stays current while the data set is in
        // Insert.
        QCOMPARE(ds->RecNo(), 1);
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QCOMPARE(ds->FieldByName("F257")->AsString(), QStringLiteral("v257"));
        QCOMPARE(ds->FieldByName("F300")->AsString(), QStringLiteral("v300"));
    }

    // Grid rows follow ADI: Ahmet 120, Ali 201, Mehmet 200, Zeynep 121. Selecting rows 0, 1 and 3
    // therefore removes 120, 201 and 121 and leaves 200. With no selection only the focused row,
    // 201, goes.
    void deleteAsksWithTheCount_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<nvx::Answer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        // Only the count before this tail changes, so the question reads "1 ..." for the focused
        // row and "3 ..." for three selected rows.
        const QString tail = " Adet Seçili Kayıt Silinecektir. Emin misiniz ? ";
        QTest::newRow("the focused row") << QList<int>{} << nvx::Answer::Yes << "1" + tail
                                         << QStringList{"120", "121", "200"};
        QTest::newRow("three selected") << QList<int>{0, 1, 3} << nvx::Answer::Yes << "3" + tail << QStringList{"200"};
        QTest::newRow("No deletes nothing") << QList<int>{0, 1, 3} << nvx::Answer::No << "3" + tail
                                            << QStringList{"120", "121", "200", "201"};
        QTest::newRow("Cancel deletes nothing") << QList<int>{} << nvx::Answer::Cancel << "1" + tail
                                                << QStringList{"120", "121", "200", "201"};
    }
    void deleteAsksWithTheCount()
    {
        QFETCH(QList<int>, selected);
        QFETCH(nvx::Answer, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        FileStation fx;
        auto f = shown<TFCari>();
        // The position counts from 1, so 2 is the second row by name, Ali.
        f->ListDataSet()->setRecNo(2); // Ali, 201
        // Clearing the selection first means an empty list leaves only the focused row to delete.
        f->DBG->clearRowSelection();
        for (int row : selected)
            f->DBG->selectionModel()->select(f->DBG->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        fx.st.dialogs->answers.enqueue(answer);
        // The question is asked once. Any answer but Yes, including Cancel, leaves all four codes.
        f->ASil->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), question);
        QStringList codes;
        for (const core::Row &r : fx.module->DB->OpenQuery("SELECT KODU FROM CARI ORDER BY KODU").rows)
            codes << r.value(0).toString();
        QCOMPARE(codes, left);
    }

    void deleteRefusedByTheDatabaseStopsAndSaysWhy()
    {
        FileStation fx;
        // The trigger aborts only the deletion of code 200, with its own message.
        fx.exec("CREATE TRIGGER CARIBAGLI BEFORE DELETE ON CARI WHEN OLD.KODU='200' "
                "BEGIN SELECT RAISE(ABORT, 'Bağlı hareket var'); END");
        auto f = shown<TFCari>();
        // All four rows are selected. Deleting runs from the last grid row upward: Zeynep goes,
        // Mehmet is refused and the run stops, so Ali and Ahmet stay and three rows remain.
        f->ATumunuSec->trigger();
        QCOMPARE(f->DBG->selectedRowCount(), 4);
        f->ASil->trigger();
        QVERIFY(fx.st.dialogs->lastText().contains("Bağlı hareket var")); // the file engine's words, unchanged
        // From the bottom: Zeynep went, Mehmet (200) was refused, the others stay.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI").toInt(), 3);
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='121'").toInt(), 0);
    }

    void deleteRefusedOnTheServerNamesTheTable()
    {
        ServerStation fx;
        // The stub server answers the list query with one account. It fails any statement that
        // begins with "DELETE FROM [CARI]" with a foreign-key message naming table ADSSATIR.
        fx.server->setKeyColumns("CARI", {"ID"});
        fx.server->answer("SELECT  * FROM [CARI] ORDER BY ADI ",
                          core::RecordingBackend::table({"KODU", "ADI", "ID"}, {{QString("120"), QString("Ahmet"), qint64(1)}}));
        fx.server->fail("DELETE FROM [CARI]",
                        "[FreeTDS][SQL Server]DELETE statement conflicted with COLUMN REFERENCE constraint 'FK_X'. The "
                        "conflict occurred in database 'D', table 'ADSSATIR', column 'ADISYONID'.",
                        QString(), core::RecordingBackend::Match::Prefix);
        auto f = shown<TFCari>();
        f->ASil->trigger();
        // The message shown names ADSSATIR, the table given in the server's error, and the row
        // stays in the list.
        QCOMPARE(fx.st.dialogs->lastText(),
                 QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: ADSSATIR"));
        QCOMPARE(f->ListDataSet()->RecordCount(), 1);
    }

    void mandatoryFieldsAreStoredAndEnforced()
    {
        FileStation fx;
        reports::registerReportForms();
        auto f = shown<TFCariKart>();
        QStringList offered;
        // The chooser's CLB list offers the list's fields. Only ADI is checked, and returning 1
        // accepts, so FORMLAR stores "ADI," as a comma-terminated list.
        core::SetModalRunner([&](QWidget *chooser) {
            auto *list = chooser->findChild<QListWidget *>("CLB");
            for (int i = 0; i < list->count(); ++i) {
                offered << list->item(i)->text();
                list->item(i)->setCheckState(list->item(i)->text() == "ADI" ? Qt::Checked : Qt::Unchecked);
            }
            return 1;
        });
        f->AZorunlu->trigger();
        QCOMPARE(offered.mid(0, 3), (QStringList{"KODU", "ADI", "AKTIF"}));
        QCOMPARE(fx.scalar("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FCariKart'").toString(), QStringLiteral("ADI,"));
        // The list opened again keeps its mandatory field.
        f->tDBG->Close();
        f->tDBG->Open();
        QVERIFY(f->ListDataSet()->FieldByName("ADI")->Required);
        QVERIFY(!f->ListDataSet()->FieldByName("KODU")->Required);
        f->AYenile->trigger();
        f->ListDataSet()->FieldByName("ADI")->Clear();
        f->AKaydet->trigger();
        // Saving with the mandatory ADI empty is refused with a message naming the field, and the
        // record stays in Edit.
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("'ADI' alanına değer girilmelidir."));
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit);
        // Cancelled in the chooser: nothing changes.
        core::SetModalRunner([](QWidget *) { return 2; });
        f->ListDataSet()->Cancel();
        f->AZorunlu->trigger();
        QCOMPARE(fx.scalar("SELECT ZORUNLUALAN FROM FORMLAR WHERE FORMADI='FCariKart'").toString(), QStringLiteral("ADI,"));
    }

    void batchListIsSavedInOneGoAndCancelledBack()
    {
        FileStation fx;
        fx.exec("CREATE TRIGGER CARIKONTROL BEFORE UPDATE ON CARI WHEN NEW.ADI='HATA' "
                "BEGIN SELECT RAISE(ABORT, 'Geçersiz ad'); END");
        auto f = std::make_unique<TFCariKart>();
        // The lock type is set before show, so the list opens in batch mode. There, Next and
        // Delete collect changes without writing them, as the unchanged 120 at this point shows.
        f->tDBG->setLockType(core::LockType::BatchOptimistic);
        f->show();
        TDDSet *ds = f->ListDataSet();
        f->AYenile->trigger();
        ds->FieldByName("ADI")->setAsString("Ahmet B");
        ds->Next(); // posted into the batch
        ds->Edit();
        ds->FieldByName("ADI")->setAsString("Ali B");
        ds->Next();
        // After two Nexts the current row is the third by name, Mehmet 200, so this is the row
        // deleted.
        ds->Delete(); // Mehmet
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet"));
        // UpdateActions recomputes the actions' enabled state, so AKaydet is enabled by the
        // pending batch even though no record is being edited.
        f->UpdateActions();
        QVERIFY(f->AKaydet->isEnabled()); // the record page sends the batch
        f->AKaydet->trigger();
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet B"));
        QCOMPARE(adi(fx, "201"), QStringLiteral("Ali B"));
        // After the batch is sent: two renames written, and Mehmet's deletion leaves three rows.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI").toInt(), 3);
        QCOMPARE(f->PC->currentWidget(), f->TSG);

        // A batch whose last change fails leaves the table as it was; cancelling restores the rows.
        f->AYenile->trigger();
        ds->First();
        ds->Edit();
        ds->FieldByName("ADI")->setAsString("Ahmet C");
        ds->Next();
        ds->Delete();
        ds->Edit();
        // The trigger refuses ADI 'HATA'. Because this last change fails, the table keeps Ahmet B
        // and three rows, so none of the batch was written.
        ds->FieldByName("ADI")->setAsString("HATA");
        f->AKaydet->trigger();
        QVERIFY(fx.st.dialogs->lastText().contains("Geçersiz ad"));
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet B"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI").toInt(), 3);
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        // Yes confirms leaving without saving. The cancelled batch restores the rows as read, with
        // nothing pending, and the list page is shown.
        f->Kapat->trigger();
        QCOMPARE(ds->RecordCount(), 3);
        ds->First();
        QCOMPARE(ds->FieldByName("ADI")->AsString(), QStringLiteral("Ahmet B"));
        QVERIFY(!ds->UpdatesPending());
        QCOMPARE(f->PC->currentWidget(), f->TSG);
    }

    void readOnlyListAndEmptyListSayWhy()
    {
        FileStation fx;
        auto f = std::make_unique<TFCariKart>();
        // On a read-only list AEkle only says so, leaving the data set in Browse.
        f->tDBG->setLockType(core::LockType::ReadOnly);
        f->show();
        f->AEkle->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Sadece Okuma Modu Aktif"));
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        fx.exec("DELETE FROM CARI");
        f->tDBG->Close();
        f->tDBG->Open();
        // With the table emptied and the list read again, AGor has no record to show: it says so
        // and stays on the list page.
        f->AGor->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Kayıt Yok!"));
        QCOMPARE(f->PC->currentWidget(), f->TSG);
    }

private:
    // Finds a descendant by object name through QObject::findChild, which searches recursively and
    // gives nullptr when no such child exists.
    template <typename T>
    static T *named(QObject *parent, const char *name)
    {
        return parent->findChild<T *>(QString::fromLatin1(name));
    }
};

NUVREX_TEST(TestStdDevEdit)
#include "tst_stddevedit.moc"
