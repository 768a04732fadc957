// The record grid (a new record is saved before its rows are entered; a row deleted after a
// question) and the detail page (rows appended, saved on leaving after a question, cloned, deleted,
// read again; back to the list, or the end of a form opened on the detail).
#include "stdformtest.h"
#include "testregistry.h"

#include "core/grid/stdgrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

// The account card whose record grid shows the notes of the accounts.
class TFCariSatir : public TFCariKart
{
    Q_OBJECT
public:
    explicit TFCariSatir(QWidget *parent = nullptr)
        : TFCariKart(parent)
    {
        setObjectName(QStringLiteral("FCariSatir"));
        notes = new TDDSet(this);
        notes->eTableName = QStringLiteral("CARINOT");
        notes->eOrder = QStringLiteral("NOTID");
        RDBD->setDataSource(new core::DataSource(this, notes));
    }
    TDDSet *notes;
};

// The account card whose record grid shows the account's own notes, read again as the account
// changes.
class TFCariNot : public TFCariKart
{
    Q_OBJECT
public:
    explicit TFCariNot(QWidget *parent = nullptr)
        : TFCariKart(parent)
    {
        setObjectName(QStringLiteral("FCariNot"));
        notes = new TDDSet(this);
        notes->CommandText = QStringLiteral("SELECT * FROM CARINOT WHERE KODU=:KODU ORDER BY NOTID");
        notes->eNotClrCT = true;
        notes->setMasterSource(tDBG, QStringLiteral("KODU"));
        RDBD->setDataSource(new core::DataSource(this, notes));
    }
    TDDSet *notes;
};

} // namespace

class TestStdDevDetail : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        core::RegisterFormClass<TFCariSatir>(QStringLiteral("TFCariSatir"));
    }

    void recordGridSavesTheNewRecordFirst()
    {
        FileStation fx;
        fx.exec("CREATE TABLE CARINOT (NOTID INTEGER PRIMARY KEY AUTOINCREMENT, KODU TEXT, NOTLAR TEXT)");
        fx.exec("INSERT INTO CARINOT (KODU,NOTLAR) VALUES ('120','a'),('120','b')");
        auto f = std::make_unique<TFCariSatir>();
        f->show();
        QApplication::setActiveWindow(f.get());
        TDDSet *ds = f->ListDataSet();
        f->AEkle->trigger();
        QVERIFY(f->notes->Active()); // opened with the record page
        ds->FieldByName("KODU")->setAsString("500");
        f->EKODU->setFocus();
        f->RDBD->setFocus();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='500'").toInt(), 1);

        // A record that cannot be saved keeps the focus out of the grid.
        f->EKODU->setFocus();
        f->AEkle->trigger();
        fx.st.dialogs->shown.clear();
        f->RDBD->setFocus();
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QVERIFY(fx.st.dialogs->lastText().contains("KODU"));
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QVERIFY(!f->cxStdRGrid->isAncestorOf(QApplication::focusWidget()));
        ds->Cancel();

        f->notes->Last();
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->ARecSatirSil->trigger();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARINOT").toInt(), 2);
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->ARecSatirSil->trigger();
        QCOMPARE(fx.scalar("SELECT NOTLAR FROM CARINOT").toString(), QStringLiteral("a"));
    }

    // A form opened on its record page (mode 1, or -1 for a new record) opens the record grid's
    // rows with it, as the page change does; the title is still the expanded one.
    void recordGridOpensWithTheStartPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("rowsOpen");
        QTest::newRow("record") << 1 << "TSR" << true;
        QTest::newRow("new record") << -1 << "TSR" << true;
        QTest::newRow("list") << 0 << "TSG" << false;
    }

    void recordGridOpensWithTheStartPage()
    {
        QFETCH(int, mode);
        QFETCH(QString, page);
        QFETCH(bool, rowsOpen);
        FileStation fx;
        fx.exec("CREATE TABLE CARINOT (NOTID INTEGER PRIMARY KEY AUTOINCREMENT, KODU TEXT, NOTLAR TEXT)");
        fx.exec("INSERT INTO CARINOT (KODU,NOTLAR) VALUES ('120','a')");
        fx.exec("INSERT INTO FORMLAR (FORMADI,LBASLIK,KBASLIK,DBASLIK,MAXKAYIT,TARIHALANI) "
                "VALUES ('FCariSatir','Liste','Kart','Cari :KODU',1000,'KODU')");
        QString shownPage, title;
        bool open = false, dateBar = false;
        core::SetModalRunner([&](QWidget *w) {
            auto *f = static_cast<TFCariSatir *>(w);
            f->show();
            shownPage = f->PC->currentWidget()->objectName();
            title = f->mnuFormCaption->text();
            open = f->notes->Active();
            dateBar = !f->PStdT->isHidden();
            return 2;
        });
        QPointer<QWidget> v;
        OpenForm("TFCariSatir", &v, mode, "KODU='120'", true);
        QCOMPARE(shownPage, page);
        QCOMPARE(open, rowsOpen);
        QCOMPARE(dateBar, !rowsOpen); // the record page has no date bar
        QCOMPARE(title, mode == 1 ? QStringLiteral("Cari 120") : mode == -1 ? QStringLiteral("Cari ") : QStringLiteral("Liste"));
    }

    // Saving the record posts the row being edited in the record grid too, though posting the
    // account would read its notes again; a row the database refuses is shown and stays typed.
    void savingKeepsTheRecordGridsEdit_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("typed"); // into the grid's cell, left open
        QTest::addColumn<bool>("refused");
        QTest::newRow("account and note changed") << "Ahmet Bey" << "yeni" << false << false;
        QTest::newRow("only the note changed") << "" << "yeni" << false << false;
        QTest::newRow("note refused") << "Ahmet Bey" << "olmaz" << false << true;
        QTest::newRow("note typed in its cell") << "Ahmet Bey" << "yeni" << true << false;
        QTest::newRow("note typed in its cell, refused") << "Ahmet Bey" << "olmaz" << true << true;
    }

    void savingKeepsTheRecordGridsEdit()
    {
        QFETCH(QString, account);
        QFETCH(QString, note);
        QFETCH(bool, typed);
        QFETCH(bool, refused);
        FileStation fx;
        fx.exec("CREATE TABLE CARINOT (NOTID INTEGER PRIMARY KEY AUTOINCREMENT, KODU TEXT, "
                "NOTLAR TEXT CHECK (NOTLAR <> 'olmaz'))");
        fx.exec("INSERT INTO CARINOT (KODU,NOTLAR) VALUES ('120','eski'),('121','baska')");
        auto f = std::make_unique<TFCariNot>();
        f->tDBG->eFilter = "KODU='120'";
        f->show();
        QApplication::setActiveWindow(f.get());
        TDDSet *ds = f->ListDataSet();
        f->AYenile->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QVERIFY(f->notes->Active());
        QCOMPARE(f->notes->RecordCount(), 1);
        if (!account.isEmpty())
            ds->FieldByName("ADI")->setAsString(account);
        if (typed) {
            f->RDBD->setFocus();
            f->RDBD->setCurrentIndex(f->RDBD->model()->index(0, f->RDBD->modelColumn("NOTLAR")));
            QTest::keyClick(f->RDBD, Qt::Key_F2);
            auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(cell && f->RDBD->isAncestorOf(cell));
            cell->selectAll();
            QTest::keyClicks(cell, note); // the toolbar's Save takes no focus: the cell stays open
            QCOMPARE(f->notes->FieldByName("NOTLAR")->AsString(), QStringLiteral("eski"));
        } else {
            f->notes->Edit();
            f->notes->FieldByName("NOTLAR")->setAsString(note);
        }
        fx.st.dialogs->shown.clear();

        f->AKaydet->trigger();
        const QString stored = fx.scalar("SELECT NOTLAR FROM CARINOT WHERE KODU='120'").toString();
        // The account and its notes are stored together or not at all.
        if (!account.isEmpty())
            QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(),
                     refused ? QStringLiteral("Ahmet") : account);
        if (!refused) {
            QCOMPARE(stored, note);
            QVERIFY(fx.st.dialogs->shown.isEmpty());
            QCOMPARE(f->PC->currentWidget(), f->TSG);
            return;
        }
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QCOMPARE(stored, QStringLiteral("eski"));
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QCOMPARE(f->notes->State(), core::DataSetState::Edit);
        QCOMPARE(f->notes->FieldByName("NOTLAR")->AsString(), note);
        // The account is still being edited as typed; once the note is right both are stored.
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        QCOMPARE(ds->FieldByName("ADI")->AsString(), account);
        f->notes->FieldByName("NOTLAR")->setAsString(QStringLiteral("yeni"));
        f->AKaydet->trigger();
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), account);
        QCOMPARE(fx.scalar("SELECT NOTLAR FROM CARINOT WHERE KODU='120'").toString(), QStringLiteral("yeni"));
        QCOMPARE(f->PC->currentWidget(), f->TSG);
    }

    void detailPageCommands()
    {
        FileStation fx;
        auto f = std::make_unique<TFCariHareket>();
        f->show();
        f->ADetay->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSD.data());
        TDDSet *d = f->TDBD;
        QVERIFY(d->Active());
        f->BtnDEkleClick();
        QCOMPARE(d->State(), core::DataSetState::Insert);
        QCOMPARE(d->RecNo(), 5); // appended
        d->FieldByName("KODU")->setAsString("600");
        d->FieldByName("ADI")->setAsString("Detay");
        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->DBDExit();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"));
        QCOMPARE(adiOf(fx, "600"), QStringLiteral("Detay"));

        f->BtnDCogaltClick();
        QCOMPARE(d->State(), core::DataSetState::Insert);
        QCOMPARE(d->FieldByName("KODU")->AsString(), QStringLiteral("600")); // the first field is copied here
        QVERIFY(d->FieldByName("ID")->IsNull());                             // the identity is not
        d->Post();
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='600'").toInt(), 2);

        fx.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->BtnDSilClick();
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("1 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI WHERE KODU='600'").toInt(), 1);

        fx.exec("INSERT INTO CARI (KODU,ADI) VALUES ('700','Sonra')");
        f->ADYenile->trigger();
        QVERIFY(d->Locate("KODU", "700"));
        f->ADgeri->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSG);
        QVERIFY(f->isVisible());
    }

    void backEndsAFormOpenedOnTheDetail()
    {
        FileStation fx;
        QString page;
        core::SetModalRunner([&](QWidget *w) {
            auto *f = static_cast<TFCariHareket *>(w);
            f->show();
            page = f->PC->currentWidget()->objectName();
            f->Kapat->trigger(); // on the detail page Close goes back, which ends this form
            return f->property("ModalResult").toInt();
        });
        QPointer<QWidget> v;
        QCOMPARE(OpenForm("TFCariHareket", &v, 2, "KODU='120'", true), 1);
        QCOMPARE(page, QStringLiteral("TSD"));
    }

private:
    static QString adiOf(FileStation &fx, const QString &kodu)
    {
        return fx.scalar("SELECT ADI FROM CARI WHERE KODU=?", {kodu}).toString();
    }
};

NUVREX_TEST(TestStdDevDetail)
#include "tst_stddevdetail.moc"
