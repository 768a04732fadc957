// Record editing on the older list form base: a mandatory field stops the save before anything
// reaches the database (button, Ctrl+Insert and closing alike); saving, saving and printing,
// saving and adding in a form opened on one record, also when the database refuses; cloning
// leaves the key to the counter; deleting the selected rows with the count question and the
// server's refusal in the system's words; a batch-optimistic list sent at save and cancelled
// back; a read-only list that never edits; the whole round by component name.
#include "stdadoedit.h"
#include "testregistry.h"

#include "core/script/eventtable.h"
#include "stdforms/common/recorddelete.h"

#include <QItemSelectionModel>
#include <QPushButton>

using namespace stdformtest;
using namespace stdadoedit;

// Registering the answer type lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(nvx::Answer)

namespace {

// The mandatory-field message is shared so both the save tests and the close test compare against
// the same text.
const QString kAdiMissing =
    QStringLiteral("ADI Alanı Doldurulması Zorunludur\nLütfen Kaydetmeden Önce Bu Alanı Doldurunuz");

// A table whose first field is its key, with a counter, automatic and calculated fields.
class TFAdoKlon : public TFStdAdo
{
    Q_OBJECT
public:
    // The key CARIID comes first, SAYAC is an autoincrement and ETIKET is calculated, so cloning
    // can be checked for which values are carried over and which are left to the new record.
    explicit TFAdoKlon(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FAdoKlon"));
        tDBG->eTableName = QStringLiteral("KLON");
        tDBG->eOrder = QStringLiteral("SAYAC");
        tDBG->AddField(QStringLiteral("CARIID"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
        tDBG->AddField(QStringLiteral("OTOID2"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("ID"), core::FieldKind::Integer);
        tDBG->AddField(QStringLiteral("SAYAC"), core::FieldKind::AutoInc);
        tDBG->AddField(QStringLiteral("ETIKET"), core::FieldKind::String, 30, core::FieldClass::Calculated);
        // On each recalculation ETIKET becomes KODU with "!" appended. For example, K1 gives K1!.
        script::setEvent(tDBG, QStringLiteral("OnCalcFields"), [this] {
            tDBG->FieldByName(QStringLiteral("ETIKET"))->setAsString(tDBG->FieldByName(QStringLiteral("KODU"))->AsString() + "!");
        });
        // The edit is parented to Panel3, so Qt frees it with the panel. It is bound to KODU
        // through the form's list data source.
        auto *e = new TDBEdit(Panel3);
        e->setDataSource(dsDBG);
        e->setDataField(QStringLiteral("KODU"));
    }
};

// Holds what the modal run returned and whether the form was still visible once its pending events
// had run.
struct ModalRun {
    int result = 0;
    bool visibleAfter = false;
};

// Opens the form modally on one record through the opener; act runs while it is shown, then the
// events the handlers left run as the modal loop would run them.
ModalRun openOnRecord(const QString &filter, const std::function<void(TFAdoKart *)> &act)
{
    // The runner lambda captures run by reference, so run has to outlive OpenForm, which it does
    // here.
    ModalRun run;
    // The runner stands in for a modal loop. It shows and activates the form, runs act, processes
    // pending events so deferred closes take effect, records visibility and returns the form's
    // ModalResult property.
    core::SetModalRunner([&](QWidget *w) {
        w->show();
        QApplication::setActiveWindow(w);
        act(static_cast<TFAdoKart *>(w));
        QCoreApplication::processEvents();
        run.visibleAfter = w->isVisible();
        return w->property("ModalResult").toInt();
    });
    QPointer<QWidget> variable;
    // Mode 1 opens the form on the records matching filter. The result is whatever the runner
    // returned.
    run.result = OpenForm(QStringLiteral("TFAdoKart"), &variable, 1, filter, true);
    // The runner is reset so later tests open forms normally.
    core::SetModalRunner({});
    return run;
}

// The code is bound as a parameter rather than pasted into the SQL text.
QString adi(AdoStation &fx, const QString &kodu)
{
    return fx.scalar("SELECT ADI FROM CARI WHERE KODU=?", {kodu}).toString();
}

void mandatoryAdi(AdoStation &fx)
{
    // The settings section marks ADI mandatory; the form reads it into MandatoryFields.
    fx.st.folder.writeFile("Tnm/FAdoKart.tnm", "[Zorunlu Alanlar]\r\nADI=1\r\n");
}

void select(core::grid::DBGrid *grid, const QList<int> &rows)
{
    // Earlier selections are cleared first, so only the given rows, selected as whole rows, are
    // selected.
    grid->clearRowSelection();
    for (int row : rows)
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TestStdAdoEdit : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test so OpenForm can find TFAdoKart by name.
    void init() { registerForms(); }

    void mandatoryFieldStopsTheSaveBeforeAnyStatement_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Kaydet") << false;
        QTest::newRow("Ctrl+Insert") << true;
    }
    void mandatoryFieldStopsTheSaveBeforeAnyStatement()
    {
        QFETCH(bool, byKey);
        // The recording backend logs each statement, so the test can prove that no statement was
        // sent at all.
        ServerStation fx;
        fx.st.folder.writeFile("Tnm/FAdoKart.tnm", "[Zorunlu Alanlar]\r\nADI=1\r\n");
        fx.server->setKeyColumns("CARI", {"KODU"});
        // Only this exact list query gets a one-row answer, 120 Ahmet.
        fx.server->answer("SELECT TOP 1000  * FROM [CARI] ORDER BY KODU ",
                          core::RecordingBackend::table(QStringList{"KODU", "ADI"}, {{QString("120"), QString("Ahmet")}}));
        auto f = activeForm();
        QCOMPARE(f->MandatoryFields, QStringList{"ADI"});
        f->NewRec->click();
        type(f->EKODU, "300");
        // The log is cleared after the list has loaded, so only statements from the save attempt
        // are counted.
        fx.server->clear();
        if (byKey)
            press(f->EKODU, Qt::Key_Insert, Qt::ControlModifier);
        else
            f->BtnKaydet->click();
        QCOMPARE(fx.st.dialogs->lastText(), kAdiMissing);
        // An empty log shows the check ran before any INSERT was built. The record stays in Insert
        // on the record page.
        QCOMPARE(fx.server->others(), QStringList());
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Insert);
        QCOMPARE(page(f.get()), QStringLiteral("TSR"));

        // Filled in, the record goes.
        type(f->EADI, "Yeni");
        f->BtnKaydet->click();
        // Once ADI is filled, the save sends exactly one statement, and it is the INSERT.
        QCOMPARE(fx.server->others().size(), 1);
        QVERIFY(fx.server->others().first().startsWith("INSERT INTO [CARI]"));
    }

    // With no name, closing shows the mandatory message plus the closing notice and 300 is not
    // written. With a name, closing shows no message and 300 is added.
    void closingDoesNotWriteAHalfFilledRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("name missing") << "" << kAdiMissing + " : Form Kapanacaktır ! Kayıt Yapılamadı."
                                      << QStringList{"120", "121", "200", "201"};
        QTest::newRow("complete") << "Yeni" << "" << QStringList{"120", "121", "200", "201", "300"};
    }
    void closingDoesNotWriteAHalfFilledRecord()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        AdoStation fx;
        mandatoryAdi(fx);
        auto f = activeForm();
        f->NewRec->click();
        type(f->EKODU, "300");
        if (!name.isEmpty())
            type(f->EADI, name);
        // The form is closed while the new record is still in Insert.
        f->close();
        QCOMPARE(fx.st.dialogs->lastText(), message);
        QCOMPARE(codes(fx), left);
    }

    // Kaydet and KYaz close the form with result 1 and leave key 200. KYaz also prints once.
    // BitBtn10 keeps the form open with result 0. A refused save keeps the form open with result 0
    // and no key whichever button was used.
    void savingAFormOpenedOnOneRecord_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("printed");
        QTest::addColumn<bool>("stays");
        QTest::newRow("Kaydet") << "BtnKaydet" << false << 1 << "200" << 0 << false;
        QTest::newRow("Kaydet ve Yazdır") << "KYaz" << false << 1 << "200" << 1 << false;
        QTest::newRow("Kaydet ve Yeni") << "BitBtn10" << false << 0 << "" << 0 << true;
        QTest::newRow("Kaydet refused") << "BtnKaydet" << true << 0 << "" << 0 << true;
        QTest::newRow("Kaydet ve Yazdır refused") << "KYaz" << true << 0 << "" << 0 << true;
        QTest::newRow("Kaydet ve Yeni refused") << "BitBtn10" << true << 0 << "" << 0 << true;
    }
    void savingAFormOpenedOnOneRecord()
    {
        QFETCH(QString, button);
        QFETCH(bool, refused);
        QFETCH(int, result);
        QFETCH(QString, key);
        QFETCH(int, printed);
        QFETCH(bool, stays);
        AdoStation fx;
        // The trigger aborts any update whose new ADI ends in HATA, giving the refused cases a
        // real database error.
        fx.exec("CREATE TRIGGER CARIKONTROL BEFORE UPDATE ON CARI WHEN NEW.ADI LIKE '%HATA' "
                "BEGIN SELECT RAISE(ABORT, 'Geçersiz ad'); END");
        int printedCount = -1;
        const ModalRun run = openOnRecord("KODU='200'", [&](TFAdoKart *f) {
            QCOMPARE(page(f), QStringLiteral("TSR"));
            QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit);
            // Typing appends to the existing name, so Mehmet becomes "Mehmet Bey" or "Mehmet
            // HATA".
            type(f->EADI, refused ? " HATA" : " Bey");
            f->findChild<QPushButton *>(button)->click();
            printedCount = f->printed;
            if (refused) {
                QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Kayıt yapılamadı : Geçersiz ad"));
                // On refusal the record stays in Edit with the typed text kept, so it can be
                // corrected.
                QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Edit); // left to correct
                QCOMPARE(f->EADI->text(), QStringLiteral("Mehmet HATA"));
            } else if (button == "BitBtn10") {
                // After save and new, the form drops mode 1 and starts an empty insert on the
                // record page.
                QCOMPARE(f->OpenMode, 0);
                QCOMPARE(page(f), QStringLiteral("TSR"));
                QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Insert);
                QCOMPARE(f->EADI->text(), QString());
            }
        });
        QCOMPARE(run.result, result);
        QCOMPARE(run.visibleAfter, stays);
        QCOMPARE(SelectedKeyValue, key);
        QCOMPARE(printedCount, printed);
        // The stored name changes only when the save was not refused.
        QCOMPARE(adi(fx, "200"), refused ? QStringLiteral("Mehmet") : QStringLiteral("Mehmet Bey"));
    }

    void cancelInAListFormGoesBackAndInModeOneCloses()
    {
        AdoStation fx;
        auto f = activeForm();
        f->EditRec->click();
        type(f->EADI, " Bey");
        // In a list form Cancel returns to the list in Browse and restores the name read earlier.
        f->BtnVazgec->click();
        QCOMPARE(page(f.get()), QStringLiteral("TSG"));
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        QCOMPARE(f->ListDataSet()->FieldByName("ADI")->AsString(), QStringLiteral("Ahmet"));
        f.reset(); // the opener would free a form of the same name

        // Opened on one record, Cancel hides the form with result 2 and writes nothing.
        const ModalRun run = openOnRecord("KODU='200'", [](TFAdoKart *card) {
            type(card->EADI, " Bey");
            card->BtnVazgec->click();
        });
        QVERIFY(!run.visibleAfter);
        QCOMPARE(run.result, 2);
        QCOMPARE(adi(fx, "200"), QStringLiteral("Mehmet"));
    }

    void cloneLeavesTheKeyAndCountersToTheNewRecord()
    {
        AdoStation fx;
        fx.exec("CREATE TABLE KLON (CARIID INT, KODU TEXT, OTOID2 INT, ID INT, SAYAC INTEGER PRIMARY KEY AUTOINCREMENT)");
        fx.exec("INSERT INTO KLON (CARIID,KODU,OTOID2,ID) VALUES (5,'K1',3,9)");
        // SAYACLAR holds 41 for KLON, so the clone's CARIID is drawn from there and not copied
        // from 5.
        fx.exec("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('KLON',41)");
        auto f = activeForm<TFAdoKlon>();
        f->CloneRec->click();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(page(f.get()), QStringLiteral("TSR"));
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        // ETIKET is worked out again for the copy from its KODU.
        QCOMPARE(ds->FieldByName("ETIKET")->AsString(), QStringLiteral("K1!")); // calculated again
        f->BtnKaydet->click();
        // The first row took SAYAC 1, so the clone is the row with SAYAC 2. KODU is copied while
        // OTOID2 and ID stay NULL.
        const core::ResultSet rs = fx.module->DB->OpenQuery("SELECT CARIID, KODU, OTOID2, ID FROM KLON WHERE SAYAC=2");
        QCOMPARE(rs.rows.size(), 1);
        QCOMPARE(rs.rows.first().value(0).toInt(), 41); // drawn from SAYACLAR
        QCOMPARE(rs.rows.first().value(1).toString(), QStringLiteral("K1"));
        QVERIFY(rs.rows.first().value(2).isNull());
        QVERIFY(rs.rows.first().value(3).isNull());
    }

    // The current row is record 4 (index 3, code 201). With rows 0, 1 and 3 selected the count is
    // 3. With rows 0 and 1 selected the current row joins them, again 3. Yes leaves only 200. No
    // and Cancel keep all four.
    void deleteAsksWithTheCountOfTheSelectedRows_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<nvx::Answer>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << QList<int>{0, 1, 3} << nvx::Answer::Yes << QStringList{"200"};
        QTest::newRow("No") << QList<int>{0, 1, 3} << nvx::Answer::No << QStringList{"120", "121", "200", "201"};
        QTest::newRow("Cancel") << QList<int>{0, 1, 3} << nvx::Answer::Cancel << QStringList{"120", "121", "200", "201"};
        QTest::newRow("the current row joins the selection") << QList<int>{0, 1} << nvx::Answer::Yes
                                                              << QStringList{"200"};
    }
    void deleteAsksWithTheCountOfTheSelectedRows()
    {
        QFETCH(QList<int>, selected);
        QFETCH(nvx::Answer, answer);
        QFETCH(QStringList, left);
        AdoStation fx;
        auto f = activeForm();
        f->ListDataSet()->setRecNo(4); // 201
        select(f->DBG, selected);
        fx.st.dialogs->answers.enqueue(answer);
        f->DeleteRec->click();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
        QCOMPARE(codes(fx), left);
        QCOMPARE(f->ListDataSet()->RecordCount(), int(left.size()));
        // The total label follows the rows left.
        QCOMPARE(f->LCount->text(), QStringLiteral("Toplam : %1 Kayıt").arg(left.size()));
    }

    // The two server wordings put the table name in different quotes. The name is taken as
    // written, so a schema prefix such as dbo. stays in it.
    void deleteRefusedOnTheServerNamesTheTable_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("table");
        QTest::newRow("older wording") << "[FreeTDS][SQL Server]DELETE statement conflicted with COLUMN REFERENCE "
                                          "constraint 'FK_A'. The conflict occurred in database 'D', table "
                                          "'ADISYON', column 'CARIKODU'."
                                       << "ADISYON";
        QTest::newRow("current wording") << "[FreeTDS][SQL Server]The DELETE statement conflicted with the "
                                            "REFERENCE constraint \"FK_A\". The conflict occurred in database "
                                            "\"D\", table \"dbo.ADISYON\", column 'CARIKODU'."
                                         << "dbo.ADISYON";
    }
    void deleteRefusedOnTheServerNamesTheTable()
    {
        QFETCH(QString, message);
        QFETCH(QString, table);
        ServerStation fx;
        fx.server->setKeyColumns("CARI", {"KODU"});
        fx.server->answer("SELECT TOP 1000  * FROM [CARI] ORDER BY KODU ",
                          core::RecordingBackend::table(QStringList{"KODU", "ADI"}, {{QString("120"), QString("Ahmet")}}));
        // Any statement starting with this text fails with the given server message.
        fx.server->fail("DELETE FROM [CARI]", message, QString(), core::RecordingBackend::Match::Prefix);
        auto f = activeForm();
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->DeleteRec->click();
        // The shown text is the shared related-rows prefix followed by the table. The next check
        // spells the prefix out in full.
        QCOMPARE(fx.st.dialogs->lastText(), stdforms::kRelatedRowsText + table);
        QCOMPARE(fx.st.dialogs->lastText(),
                 "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: " + table);
        // The refused delete leaves the one row in the list.
        QCOMPARE(f->ListDataSet()->RecordCount(), 1);
    }

    void batchListIsSentAtSaveAndDroppedByCancel()
    {
        AdoStation fx;
        auto f = std::make_unique<TFAdoKart>();
        // With batch-optimistic locking, edits are held in the dataset until the save sends them,
        // which is why the table still holds Ahmet before Kaydet.
        f->tDBG->setLockType(core::LockType::BatchOptimistic);
        f->show();
        TDDSet *ds = f->ListDataSet();
        f->EditRec->click();
        ds->FieldByName("ADI")->setAsString("Ahmet B");
        ds->Next(); // into the batch
        ds->Edit();
        ds->FieldByName("ADI")->setAsString("Zeynep B");
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet"));
        f->BtnKaydet->click();
        QCOMPARE(adi(fx, "120"), QStringLiteral("Ahmet B"));
        QCOMPARE(adi(fx, "121"), QStringLiteral("Zeynep B"));
        QCOMPARE(page(f.get()), QStringLiteral("TSG"));

        // Two edited rows given up together.
        f->EditRec->click();
        ds->FieldByName("ADI")->setAsString("X");
        ds->Next();
        ds->Edit();
        ds->FieldByName("ADI")->setAsString("Y");
        f->BtnVazgec->click();
        QVERIFY(!ds->UpdatesPending());
        ds->First();
        QCOMPARE(ds->FieldByName("ADI")->AsString(), QStringLiteral("Ahmet B"));
        ds->Next();
        QCOMPARE(ds->FieldByName("ADI")->AsString(), QStringLiteral("Zeynep B"));
        QCOMPARE(adi(fx, "121"), QStringLiteral("Zeynep B"));

        // A row posted into the batch is sent although the current one is not being edited.
        f->EditRec->click();
        ds->FieldByName("ADI")->setAsString("Zeynep C");
        ds->Next();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        f->BtnKaydet->click();
        QCOMPARE(adi(fx, "121"), QStringLiteral("Zeynep C"));
        QVERIFY(!ds->UpdatesPending());
    }

    void readOnlyListNeverEditsOrInserts()
    {
        AdoStation fx;
        auto f = std::make_unique<TFAdoKart>();
        // With a read-only list every edit path below leaves the set in Browse.
        f->tDBG->setLockType(core::LockType::ReadOnly);
        f->show();
        QApplication::setActiveWindow(f.get());
        TDDSet *ds = f->ListDataSet();
        f->NewRec->click();
        // New still shows the record page, but no insert is started.
        QCOMPARE(page(f.get()), QStringLiteral("TSR")); // shown, not inserted
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        press(f->EKODU, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        f->BtnVazgec->click();
        f->EditRec->click();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        f->BtnVazgec->click();
        f->CloneRec->click();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        // Clone neither starts an insert nor leaves the list page.
        QCOMPARE(page(f.get()), QStringLiteral("TSG"));
        f->DeleteRec->click();
        // Delete asks nothing and removes nothing: four codes remain in the table and in the list.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        QCOMPARE(codes(fx).size(), 4);
        QCOMPARE(ds->RecordCount(), 4);
    }

    // The whole round as a user makes it, each control found by its name.
    void addTypeSaveDetailByComponentName()
    {
        AdoStation fx;
        // One movement on account 120 gives the detail grid a single row.
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('120',100,0)");
        auto f = activeForm();
        const auto button = [&](const char *name) { return f->findChild<QPushButton *>(QString::fromLatin1(name)); };
        button("NewRec")->click();
        QCOMPARE(f->PC->currentWidget(), f->findChild<QWidget *>("TSR"));
        QVERIFY(button("BtnKaydet")->isEnabled());
        type(f->findChild<QLineEdit *>("EKODU"), "300");
        type(f->findChild<QLineEdit *>("EADI"), "Yeni Cari");
        button("BtnKaydet")->click();
        QCOMPARE(adi(fx, "300"), QStringLiteral("Yeni Cari"));
        QCOMPARE(f->PC->currentWidget(), f->findChild<QWidget *>("TSG"));

        button("BtnDetay")->click();
        QCOMPARE(f->PC->currentWidget(), f->findChild<QWidget *>("TSD"));
        auto *dbd = f->findChild<core::grid::DBGrid *>("DBD");
        QCOMPARE(dbd->dataSet()->RecordCount(), 1);
        // Adding starts an insert counted as a second row and puts focus in the detail grid.
        button("BtnAdd")->click();
        QCOMPARE(dbd->dataSet()->State(), core::DataSetState::Insert);
        QCOMPARE(dbd->dataSet()->RecordCount(), 2);
        QVERIFY(dbd->hasFocus());
        dbd->dataSet()->FieldByName("BORC")->setAsFloat(25);
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        // Leaving the grid with the new row asks, and the queued Yes posts it, so HAREKET holds
        // two rows.
        f->findChild<QLineEdit *>("EAraD")->setFocus();
        QCOMPARE(fx.st.dialogs->lastText(),
                 QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM HAREKET").toInt(), 2);

        // Esc on the record page while browsing goes back to the list.
        button("BitBtn1")->click();
        // Focus is moved off the detail page before editing starts on the record page.
        f->findChild<QPushButton *>("SelectRec")->setFocus();
        f->EditRec->click();
        f->ListDataSet()->Cancel();
        // With the edit cancelled the record is only being browsed, so Esc goes back to the list
        // and the form stays open.
        press(f->findChild<QLineEdit *>("EADI"), Qt::Key_Escape);
        QCOMPARE(f->PC->currentWidget(), f->findChild<QWidget *>("TSG"));
        QVERIFY(f->isVisible());
    }
};

NUVREX_TEST(TestStdAdoEdit)
#include "tst_stdadoedit.moc"
