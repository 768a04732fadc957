// The detail page and the record grid of the older list form base: the detail title with its
// placeholders (one pass, a lone colon kept), the balance line, the detail buttons, the question
// when the detail grid is left with changes; the record grid posting a new record first, the
// repair offered when it cannot open, deleting a line, and its lookup column dropping its list
// sorted by name.
#include "stdadoedit.h"
#include "testregistry.h"

#include "core/grid/dbgrid.h"
#include "stdforms/common/detailcaption.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace stdformtest;
using namespace stdadoedit;

// Registering the answer type lets it be a QTest data column and be read back with QFETCH in the
// data-driven tests below.
Q_DECLARE_METATYPE(nvx::Answer)

namespace {

// The card with lines of the account in its record grid (table SATIR) whose account is a lookup
// of the accounts (CARIADI by CARIKODU).
class TFAdoSatir : public TFAdoKart
{
    Q_OBJECT
public:
    // Two datasets are built here. accounts reads CARI ordered by KODU and only serves as the
    // lookup source. tSatir reads SATIR ordered by ID and carries the lines shown in the record
    // grid.
    explicit TFAdoSatir(QWidget *parent = nullptr)
        : TFAdoKart(parent)
    {
        setObjectName(QStringLiteral("FAdoSatir"));
        accounts = new TDDSet(this);
        accounts->eTableName = QStringLiteral("CARI");
        accounts->eOrder = QStringLiteral("KODU");
        tSatir = new TDDSet(this);
        tSatir->setObjectName(QStringLiteral("tSatir"));
        tSatir->eTableName = QStringLiteral("SATIR");
        tSatir->eOrder = QStringLiteral("ID");
        tSatir->AddField(QStringLiteral("ID"), core::FieldKind::AutoInc);
        tSatir->AddField(QStringLiteral("CARIKODU"), core::FieldKind::String, 20);
        tSatir->AddField(QStringLiteral("TUTAR"), core::FieldKind::Float);
        // CARIADI is not a column of SATIR: its value is found by matching the line's CARIKODU
        // against KODU in accounts and taking that row's ADI, so a line whose CARIKODU is NULL
        // shows no name.
        tSatir->AddLookupField(QStringLiteral("CARIADI"), core::FieldKind::String, 50, QStringLiteral("CARIKODU"),
                               accounts, QStringLiteral("KODU"), QStringLiteral("ADI"));
        // Binding the record grid to tSatir is what puts the SATIR lines on the record page. The
        // data source is parented to the form, so it goes with it.
        RDBD->setDataSource(new core::DataSource(this, tSatir));
    }
    // The lookup source is opened before the base form's show runs, so account names are available
    // when the lines are read.
    void FormShow() override
    {
        accounts->Open();
        TFAdoKart::FormShow();
    }
    // Both datasets are public so the tests can read the lookup list's order and the lines' field
    // values directly.
    TDDSet *accounts;
    TDDSet *tSatir;
};

// Adds the SATIR table with two lines: one on account 121 with TUTAR 5 and one with no account and
// TUTAR 7. The delete test counts on two lines and the lookup test on the second line having no
// account.
struct LineStation : AdoStation {
    LineStation()
    {
        exec("CREATE TABLE SATIR (ID INTEGER PRIMARY KEY AUTOINCREMENT, CARIKODU TEXT, TUTAR REAL)");
        exec("INSERT INTO SATIR (CARIKODU,TUTAR) VALUES ('121',5)");
        exec("INSERT INTO SATIR (CARIKODU,TUTAR) VALUES (NULL,7)");
    }
};

// Each pair is bound to BORC and ALACAK of a movement on account 120. For example, {{100, 0}, {50,
// 30}} gives debit 150, credit 30 and balance 120.
void movements(AdoStation &fx, const QList<QVariantList> &rows)
{
    for (const QVariantList &r : rows)
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('120',?,?)", r);
}

// The grid is focused before the current cell moves, as a user's click would do, and the cell is
// found by field name so the test does not depend on column order.
void selectColumn(core::grid::DBGrid *grid, const QString &field, int row = 0)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, grid->modelColumn(field)));
}

} // namespace

class TestStdAdoDetail : public QObject
{
    Q_OBJECT

private slots:
    // KODU is fixed at 120 while ADI varies. The rows check that a value holding a colon, or one
    // that looks like a placeholder, is inserted as it stands and not expanded a second time.
    void detailCaption_data()
    {
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("title");
        QTest::newRow("two placeholders") << "KASA" << "Hesap : 120 KASA";
        QTest::newRow("a value with a colon") << "12:30" << "Hesap : 120 12:30";
        QTest::newRow("a value that is a placeholder") << ":ADI" << "Hesap : 120 :ADI";
    }
    void detailCaption()
    {
        QFETCH(QString, adi);
        QFETCH(QString, title);
        // The callback gives a value for the two known names and nullopt for any other, which
        // stands for an unknown field.
        const stdforms::FieldText fields = [&](const QString &name) -> std::optional<QString> {
            if (name == "KODU")
                return QStringLiteral("120");
            if (name == "ADI")
                return adi;
            return std::nullopt;
        };
        QCOMPARE(stdforms::ExpandDetailCaption("Hesap : :KODU :ADI", fields), title);
        // The unknown :YOK expands to nothing but the space after it stays, so "Hesap : " + "" + "
        // 120" gives two spaces. The colon after "Hesap " is kept because no name follows it.
        QCOMPARE(stdforms::ExpandDetailCaption("Hesap : :YOK :KODU", fields), QStringLiteral("Hesap :  120"));
    }

    // columns limits the fields tHareket loads, and an empty list loads all of them. With both
    // BORC and ALACAK the line shows 150, 30 and 120. With BORC alone it shows only the balance,
    // 150. Without BORC the line stays empty.
    void detailPageShowsTheTitleAndTheBalance_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("balance");
        QTest::newRow("debit and credit") << "" << "Borç :150,00  Alacak :30,00  Bakiye :120,00";
        QTest::newRow("debit only") << "ID,KODU,BORC" << "Bakiye : 150,00";
        QTest::newRow("no debit") << "ID,KODU" << "";
    }
    void detailPageShowsTheTitleAndTheBalance()
    {
        QFETCH(QString, columns);
        QFETCH(QString, balance);
        AdoStation fx;
        movements(fx, {{100, 0}, {50, 30}});
        // The form is made by hand rather than through activeForm so the column list can be set
        // before the form is shown.
        auto f = std::make_unique<TFAdoKart>();
        f->tHareket->eColumns = columns;
        f->show();
        f->DetailCaption = QStringLiteral("Hesap : :KODU :ADI");
        f->BtnDetay->click();
        QCOMPARE(page(f.get()), QStringLiteral("TSD"));
        // Ahmet is the name the station holds for account 120, so both placeholders are filled
        // from the list's current record.
        QCOMPARE(f->Panel1->title(), QStringLiteral("Hesap : 120 Ahmet"));
        QCOMPARE(f->DBakiye->text(), balance);
        // No dialog means the balance was worked out without complaint.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        // Back to the list closes the detail.
        f->BitBtn1->click();
        QCOMPARE(page(f.get()), QStringLiteral("TSG"));
        QVERIFY(!f->tHareket->Active());
    }

    // A debit stored as text instead of a number cannot be summed, so opening the detail reports
    // that the balance could not be worked out.
    void aBalanceThatCannotBeWorkedOutSaysSo()
    {
        AdoStation fx;
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('120','yüz',0)");
        auto f = activeForm();
        f->BtnDetay->click();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Bakiye Hesaplanamadı "));
    }

    void detailButtons()
    {
        AdoStation fx;
        movements(fx, {{100, 0}, {50, 30}});
        auto f = activeForm();
        f->BtnDetay->click();
        TDDSet *d = f->tHareket;
        d->Last();
        // The copy starts as an insert holding the current row's amounts with an empty ID, which
        // leaves the number to the database.
        f->BitBtn6->click(); // a copy but for its number
        QCOMPARE(d->State(), core::DataSetState::Insert);
        QVERIFY(d->FieldByName("ID")->IsNull());
        QCOMPARE(d->FieldByName("BORC")->AsFloat(), 50.0);
        QCOMPARE(d->FieldByName("ALACAK")->AsFloat(), 30.0);
        d->Post();
        // The original 50/30 row plus its posted copy make two.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM HAREKET WHERE BORC=50 AND ALACAK=30").toInt(), 2);

        // Editing puts the detail set into Edit and moves focus to the detail grid so typing goes
        // straight into it.
        f->BitBtn3->click();
        QCOMPARE(d->State(), core::DataSetState::Edit);
        QVERIFY(f->DBD->hasFocus());
        d->Cancel();

        // Two selected and the current one: three rows asked about; No keeps them.
        d->First();
        f->DBD->clearRowSelection();
        f->DBD->selectionModel()->select(f->DBD->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f->DBD->selectionModel()->select(f->DBD->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        fx.st.dialogs->answers << nvx::Answer::No << nvx::Answer::Yes;
        f->BitBtn4->click();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("3 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
        // After No all three rows remain: 100/0 and the two 50/30 rows.
        QCOMPARE(d->RecordCount(), 3);
        f->BitBtn4->click();
        QCOMPARE(d->RecordCount(), 0);
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM HAREKET").toInt(), 0);

        // Refreshing reads the table again.
        fx.exec("INSERT INTO HAREKET (KODU,BORC,ALACAK) VALUES ('120',1,0)");
        // BitBtn9 reads the table again, so a row inserted behind the form's back shows up.
        f->BitBtn9->click();
        QCOMPARE(d->RecordCount(), 1);
    }

    // Yes posts the edited 75 and returns to Browse. No leaves the edit pending, so the table
    // still holds 100 and the set stays in Edit.
    void leavingTheDetailGridWithChangesAsks_data()
    {
        QTest::addColumn<nvx::Answer>("answer");
        QTest::addColumn<double>("stored");
        QTest::addColumn<core::DataSetState>("state");
        QTest::newRow("Yes posts") << nvx::Answer::Yes << 75.0 << core::DataSetState::Browse;
        QTest::newRow("No leaves it pending") << nvx::Answer::No << 100.0 << core::DataSetState::Edit;
    }
    void leavingTheDetailGridWithChangesAsks()
    {
        QFETCH(nvx::Answer, answer);
        QFETCH(double, stored);
        QFETCH(core::DataSetState, state);
        AdoStation fx;
        movements(fx, {{100, 0}});
        auto f = activeForm();
        f->BtnDetay->click();
        f->DBD->setFocus();
        // The double click starts editing the current movement, which is what makes leaving the
        // grid a question.
        f->DBDDblClick();
        f->tHareket->FieldByName("BORC")->setAsFloat(75);
        fx.st.dialogs->answers << answer;
        // Moving focus out of the detail grid while the set has unsaved changes is what raises the
        // question.
        f->EAraD->setFocus();
        QCOMPARE(fx.st.dialogs->lastText(),
                 QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"));
        QCOMPARE(f->tHareket->State(), state);
        QCOMPARE(fx.scalar("SELECT BORC FROM HAREKET").toDouble(), stored);
        // Nothing changed: leaving asks nothing.
        f->tHareket->Cancel();
        const int asked = int(fx.st.dialogs->shown.size());
        f->DBD->setFocus();
        f->EAraD->setFocus();
        QCOMPARE(int(fx.st.dialogs->shown.size()), asked);
    }

    void enteringTheRecordGridPostsTheNewRecordFirst()
    {
        LineStation fx;
        // The settings file makes ADI mandatory for this form, so entering the record grid while
        // inserting has to pass the same check as a save.
        fx.st.folder.writeFile("Tnm/FAdoSati.tnm", "[Zorunlu Alanlar]\r\nADI=1\r\n");
        auto f = activeForm<TFAdoSatir>();
        TDDSet *ds = f->ListDataSet();
        QVERIFY(!f->RDBD->isHidden());
        f->NewRec->click();
        type(f->EKODU, "300");
        // Entering the grid while the new record has no ADI shows the mandatory message, keeps the
        // insert open, puts focus back on EADI and writes nothing for 300.
        f->RDBD->setFocus();
        QCOMPARE(fx.st.dialogs->lastText(),
                 QStringLiteral("ADI Alanı Doldurulması Zorunludur\nLütfen Kaydetmeden Önce Bu Alanı Doldurunuz"));
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QVERIFY(f->EADI->hasFocus()); // back to the control before the grid
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='300'").toInt(), 0);

        type(f->EADI, "Yeni");
        // With ADI filled, entering the grid first posts the new card, then keeps it in Edit and
        // lets focus stay in the grid so lines can be added to it.
        f->RDBD->setFocus();
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='300'").toString(), QStringLiteral("Yeni"));
        QCOMPARE(ds->State(), core::DataSetState::Edit); // edited on
        QVERIFY(f->RDBD->hasFocus());
    }

    // Both answers are tried: Yes should repair the table and No should leave it as it is.
    void recordGridThatCannotOpenOffersTheRepair_data()
    {
        QTest::addColumn<nvx::Answer>("answer");
        QTest::newRow("yes") << nvx::Answer::Yes;
        QTest::newRow("no") << nvx::Answer::No;
    }
    void recordGridThatCannotOpenOffersTheRepair()
    {
        QFETCH(nvx::Answer, answer);
        LineStation fx;
        auto f = activeForm<TFAdoSatir>();
        // TUTAR is dropped from the table but still named in eColumns, so the next open of tSatir
        // on EditRec fails.
        fx.exec("ALTER TABLE SATIR DROP COLUMN TUTAR");
        f->tSatir->Close();
        f->tSatir->eColumns = QStringLiteral("ID,CARIKODU,TUTAR");
        f->tSatir->CommandText.clear();
        fx.st.dialogs->answers << answer;
        f->EditRec->click();
        // The message names the column that could not be read and ends with the repair question.
        // The page still moves to the record page.
        QVERIFY(fx.st.dialogs->lastText().contains("TUTAR"));
        QVERIFY(fx.st.dialogs->lastText().endsWith(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?"));
        QCOMPARE(page(f.get()), QStringLiteral("TSR"));
        // The repair is judged by whether TUTAR can be selected again: after Yes the query works,
        // after No it throws.
        bool repaired = true;
        try {
            fx.scalar("SELECT TUTAR FROM SATIR");
        } catch (const std::exception &) {
            repaired = false;
        }
        QCOMPARE(repaired, answer == nvx::Answer::Yes);
    }

    // LineStation starts with two lines: Yes deletes the current one and leaves 1, No keeps 2.
    void deletingALineAsks_data()
    {
        QTest::addColumn<nvx::Answer>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << nvx::Answer::Yes << 1;
        QTest::newRow("no") << nvx::Answer::No << 2;
    }
    void deletingALineAsks()
    {
        QFETCH(nvx::Answer, answer);
        QFETCH(int, left);
        LineStation fx;
        auto f = activeForm<TFAdoSatir>();
        f->EditRec->click();
        fx.st.dialogs->answers << answer;
        // BitBtn22 deletes the record grid's current line after asking.
        f->BitBtn22->click();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM SATIR").toInt(), left);
    }

    void autoOpenColumnDropsItsListSortedByName()
    {
        LineStation fx;
        // The column name is given in lower case in the settings file and is kept in upper case,
        // as the next check shows.
        fx.st.folder.writeFile("Tnm/FAdoSati.tnm", "[Record Form Detay Parametreleri]\r\nOtomatik Acilacak Kolon=cariadi\r\n");
        auto f = activeForm<TFAdoSatir>();
        QCOMPARE(f->AutoOpenColumn, QStringLiteral("CARIADI"));
        f->EditRec->click();
        // Names are read in the lookup set's current row order, which shows whether the list was
        // sorted.
        const auto names = [&] {
            QStringList out;
            for (int r = 0; r < f->accounts->rowCount(); ++r)
                out << f->accounts->valueAt(r, f->accounts->FieldByName("ADI")->Index()).toString();
            return out;
        };
        // A line with an account: the list stays closed.
        selectColumn(f->RDBD, "CARIADI", 0);
        QVERIFY(!f->RDBD->lookupEditor());
        // Row 0 has account 121, so entering its CARIADI opens nothing and the list keeps its KODU
        // order: 120 Ahmet, 121 Zeynep, 200 Mehmet, 201 Ali.
        QCOMPARE(names(), (QStringList{"Ahmet", "Zeynep", "Mehmet", "Ali"}));
        // Without one it drops down, sorted by name; a choice is the line's account.
        selectColumn(f->RDBD, "TUTAR", 1);
        QVERIFY(!f->RDBD->lookupEditor());
        // On the line with no account the CARIADI cell drops its list open, and the lookup set is
        // re-sorted by ADI.
        selectColumn(f->RDBD, "CARIADI", 1);
        QComboBox *list = f->RDBD->lookupEditor();
        QVERIFY(list);
        QCOMPARE(names(), (QStringList{"Ahmet", "Ali", "Mehmet", "Zeynep"}));
        QVERIFY(list->view()->isVisible());
        // Sorted by name, Ali is at index 1.
        QCOMPARE(list->itemText(1), QStringLiteral("Ali"));
        list->setCurrentIndex(1);
        // activated is emitted by hand, as a user's pick would emit it, so the choice is taken
        // over.
        emit list->activated(1);
        // Ali's code 201 is written into the TUTAR=7 line, and the lookup then shows Ali for it.
        QCOMPARE(fx.scalar("SELECT CARIKODU FROM SATIR WHERE TUTAR=7").toString(), QStringLiteral("201"));
        QCOMPARE(f->tSatir->FieldByName("CARIADI")->AsString(), QStringLiteral("Ali"));
    }
};

NUVREX_TEST(TestStdAdoDetail)
#include "tst_stdadodetail.moc"
