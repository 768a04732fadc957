// The set-up dialogs: printer settings per department, the table editor behind the system
// password, products with their groups, halls with their tables and the waiters. Passwords
// typed there are saved as hashes and never shown; texts are cut to their columns.
#include "postest.h"
#include "testregistry.h"
#include "testspooler.h"

#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/settingkeys.h"
#include "core/login/passwordhash.h"
#include "core/textreport/printlistreport.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/tfsalonmasa.h"
#include "pos/dialogs/tftableedit.h"
#include "pos/dialogs/tfurungiris.h"
#include "pos/dialogs/tfyazici.h"
#include "pos/mainform/tfmain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using postest::PosStation;

namespace {

// The CONFIG section written by the printer form, followed by the exact texts of its confirmation
// question, its saved notice and its output-mode notice.
const QString kSection = QStringLiteral("Yazici Ayarlari");
const QString kAsk = QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?");
const QString kSaved = QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen Konfig den kontrol ediniz.");
const QString kWindowsMode = QStringLiteral("Çalışma Paremetrelerine Göre Windows Çıktısı Kullanılacaktır");

// Reads one key of that section; '<missing>' is returned when no row exists, which keeps an absent
// key apart from an empty stored value.
QString stored(PosStation &st, const QString &key)
{
    const core::ResultSet rs = st.fsdm.DB->OpenQuery(
        QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR=? AND KEYNAME=?"), {kSection, key});
    return rs.rows.isEmpty() ? QStringLiteral("<missing>") : rs.rows.first().value(0).toString();
}

// The fields shown by a grid, in their visual order.
QStringList shownFields(pos::DataGrid *grid)
{
    // logicalIndex maps each visual position to its model column, so a moved column is listed
    // where the user sees it. Hidden columns are left out, and fieldIndex turns each remaining
    // column into the dataset field it shows.
    QHeaderView *h = grid->view()->horizontalHeader();
    QStringList names;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!grid->view()->isColumnHidden(c))
            names << grid->dataSet()->Fields(grid->model()->fieldIndex(c))->FieldName;
    }
    return names;
}

} // namespace

// The spooler is started with the KASA and MUTFAK queues and may be absent, so the tests that need
// it check m_spooler first.
class TestSetupDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TestSpooler> m_spooler;

private slots:
    void initTestCase()
    {
        m_spooler = testsupport::startSpoolerWithQueues({QStringLiteral("KASA"), QStringLiteral("MUTFAK")});
    }
    void cleanupTestCase() { m_spooler.reset(); }

    void formsAreRegisteredByClassName()
    {
        PosStation st;
        // registerPosForms fills the form registry, and each form is then created by class name.
        // Its object name must be the class name without the leading 'T', and its caption the
        // exact text, trailing space included.
        pos::registerPosForms();
        const QStringList classes{QStringLiteral("TFOdaNo"),   QStringLiteral("TFMasaT"),     QStringLiteral("TFOzellik"),
                                  QStringLiteral("TFYazici"),  QStringLiteral("TFTableEdit"), QStringLiteral("TFUrunGiris"),
                                  QStringLiteral("TFSalonMasa")};
        const QStringList captions{QStringLiteral("Oda No "), QStringLiteral("Masa Değiştir"), QStringLiteral("Ek"),
                                   QStringLiteral("Yazıcı Ayarları"), QStringLiteral("Table Edit"),
                                   QStringLiteral("Ürün Giriş"), QStringLiteral("Salon Masa ve Garson Tanımları")};
        for (int i = 0; i < classes.size(); ++i) {
            // unique_ptr deletes each created form at the end of its loop turn.
            std::unique_ptr<QWidget> form(core::CreateFormByClass(classes.at(i)));
            QVERIFY2(form, qPrintable(classes.at(i)));
            QCOMPARE(form->objectName(), classes.at(i).mid(1));
            QCOMPARE(form->windowTitle(), captions.at(i));
        }
    }

    // ---- printer settings

    void printerSave_data()
    {
        QTest::addColumn<int>("chosen"); // index in the department list, -1: none chosen
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("department");
        // With no department chosen the save goes to the first department, 01; answering No writes
        // nothing at all.
        QTest::newRow("first department when none is chosen") << -1 << true << "01";
        QTest::newRow("chosen department") << 1 << true << "02";
        QTest::newRow("answered no") << 0 << false << "";
    }
    void printerSave()
    {
        QFETCH(int, chosen);
        QFETCH(bool, confirm);
        QFETCH(QString, department);
        PosStation st;
        TFYazici form;
        form.show();
        // No output-mode setting is stored in this test, so the form shows the Windows mode.
        QCOMPARE(form.LCiktiTuru->text(), QStringLiteral("Windows Çıktı Modu"));
        // The two departments come from the fixture, and the second is named BAR.
        QCOMPARE(form.DBDepart->count(), 2);
        QCOMPARE(form.DBDepart->itemText(1), QStringLiteral("BAR"));
        if (chosen >= 0)
            form.DBDepart->setCurrentIndex(chosen);
        // Printers are typed into the editable lists; group printer 2 is left empty and is still
        // saved, as an empty string.
        form.CBAdisyonPrn->setEditText(QStringLiteral("KASA"));
        form.CBFaturaPrn->setEditText(QStringLiteral("FATURA"));
        form.CBYazici1->setEditText(QStringLiteral("MUTFAK"));
        form.CBYazici3->setEditText(QStringLiteral("BAR YAZICI"));
        form.CBYazici4->setEditText(QStringLiteral("TATLI"));
        // The answer is queued before the click, since the question is asked during the click.
        st.dialogs->answers.enqueue(confirm ? nvx::Answer::Yes : nvx::Answer::No);
        form.BtnPost->click();
        if (!confirm) {
            // On No, the mode notice and the question are shown, CONFIG stays empty, the typed
            // text stays in place and the form stays open.
            QCOMPARE(st.dialogs->texts(), (QStringList{kWindowsMode, kAsk}));
            QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Yazici Ayarlari'")).toInt(), 0);
            QCOMPARE(form.CBAdisyonPrn->currentText(), QStringLiteral("KASA"));
            QVERIFY(form.isVisible());
            return;
        }
        QCOMPARE(st.dialogs->texts(), (QStringList{kWindowsMode, kAsk, kSaved}));
        const QString k = department;
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman Adisyon Yazıcısı")), QStringLiteral("KASA"));
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman Fatura Yazıcısı")), QStringLiteral("FATURA"));
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman 1.GrupYazicisi")), QStringLiteral("MUTFAK"));
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman 2.GrupYazicisi")), QString()); // no printer
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman 3.GrupYazicisi")), QStringLiteral("BAR YAZICI"));
        QCOMPARE(stored(st, k + QStringLiteral(" Nolu Departman 4.GrupYazicisi")), QStringLiteral("TATLI"));
        // Six rows: the four group printers, the bill printer and the invoice printer, all of the
        // chosen department only.
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Yazici Ayarlari'")).toInt(), 6);
        // A successful save empties the lists, accepts the dialog and closes its department
        // dataset.
        QCOMPARE(form.CBAdisyonPrn->currentText(), QString());
        QCOMPARE(form.CBYazici1->currentText(), QString());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.tDept->Active());
    }

    // The printers the department's tickets go to are shown (and offered even when the spooler
    // does not list them); another department shows its own; showing stores nothing, and saving
    // what was shown keeps it.
    void printerSettingsShowTheStoredPrinters_data()
    {
        QTest::addColumn<int>("chosen"); // -1: as shown
        QTest::addColumn<QStringList>("shown"); // I to IV, bill, invoice
        QTest::newRow("first department on show") << -1 << QStringList{"MUTFAK", "", "BAR", "", "KASA", ""};
        QTest::newRow("second department chosen") << 1 << QStringList{"", "TERAS BAR", "", "", "", "FATURA"};
    }
    void printerSettingsShowTheStoredPrinters()
    {
        QFETCH(int, chosen);
        QFETCH(QStringList, shown);
        PosStation st;
        // Three printers are stored for department 01 and two for 02. KASA and MUTFAK are the only
        // spooler queues, so BAR, TERAS BAR and FATURA exist only as stored names.
        st.setting(kSection, QStringLiteral("01 Nolu Departman 1.GrupYazicisi"), QStringLiteral("MUTFAK"));
        st.setting(kSection, QStringLiteral("01 Nolu Departman 3.GrupYazicisi"), QStringLiteral("BAR"));
        st.setting(kSection, QStringLiteral("01 Nolu Departman Adisyon Yazıcısı"), QStringLiteral("KASA"));
        st.setting(kSection, QStringLiteral("02 Nolu Departman 2.GrupYazicisi"), QStringLiteral("TERAS BAR"));
        st.setting(kSection, QStringLiteral("02 Nolu Departman Fatura Yazıcısı"), QStringLiteral("FATURA"));
        const QString countSql = QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR='Yazici Ayarlari'");
        TFYazici form;
        form.show();
        QCOMPARE(form.DBDepart->currentIndex(), 0);
        if (chosen >= 0)
            form.DBDepart->setCurrentIndex(chosen);
        const QList<QComboBox *> lists{form.CBYazici1, form.CBYazici2, form.CBYazici3,
                                       form.CBYazici4, form.CBAdisyonPrn, form.CBFaturaPrn};
        QStringList texts;
        for (QComboBox *cb : lists) {
            texts << cb->currentText();
            // Each shown name must also be an entry of its list, which proves stored names are
            // offered even when the spooler does not list them.
            if (!cb->currentText().isEmpty())
                QVERIFY(cb->findText(cb->currentText()) >= 0);
        }
        QCOMPARE(texts, shown);
        // Opening the form and changing department wrote nothing, so the count is still the five
        // rows stored above.
        QCOMPARE(st.scalar(countSql).toInt(), 5);

        st.dialogs->answers.enqueue(nvx::Answer::Yes);
        form.BtnPost->click();
        // The keys of the department shown; its six values saved back must equal what was shown,
        // empty ones as empty strings.
        const QString k = chosen == 1 ? QStringLiteral("02") : QStringLiteral("01");
        const QStringList keys{k + QStringLiteral(" Nolu Departman 1.GrupYazicisi"), k + QStringLiteral(" Nolu Departman 2.GrupYazicisi"),
                               k + QStringLiteral(" Nolu Departman 3.GrupYazicisi"), k + QStringLiteral(" Nolu Departman 4.GrupYazicisi"),
                               k + QStringLiteral(" Nolu Departman Adisyon Yazıcısı"), k + QStringLiteral(" Nolu Departman Fatura Yazıcısı")};
        QStringList saved;
        for (const QString &key : keys)
            saved << stored(st, key);
        QCOMPARE(saved, shown);
    }

    void printerListsFollowTheOutputMode_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::newRow("windows") << "0" << "Windows Çıktı Modu" << kWindowsMode;
        // '1' for the Dos output setting switches both the label and the notice shown before the
        // question.
        QTest::newRow("raw") << "1" << "Dos Çıktı Modu" << "Çalışma Paremetrelerine Göre Dos Çıktısı Kullanılacaktır";
    }
    void printerListsFollowTheOutputMode()
    {
        QFETCH(QString, raw);
        QFETCH(QString, label);
        QFETCH(QString, message);
        PosStation st;
        st.setting(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısı Kullan"), raw);
        TFYazici form;
        form.show();
        QCOMPARE(form.LCiktiTuru->text(), label);
        // Only with a running spooler: every list offers both queues, accepts typed names and
        // starts empty because nothing is stored.
        if (m_spooler) {
            for (QComboBox *cb : {form.CBYazici1, form.CBYazici2, form.CBYazici3, form.CBYazici4, form.CBAdisyonPrn, form.CBFaturaPrn}) {
                QVERIFY(cb->findText(QStringLiteral("KASA")) >= 0);
                QVERIFY(cb->findText(QStringLiteral("MUTFAK")) >= 0);
                QVERIFY(cb->isEditable());
                QCOMPARE(cb->currentText(), QString());
            }
        }
        // No is answered so nothing is saved, and the first message is the output-mode notice.
        st.dialogs->answers.enqueue(nvx::Answer::No);
        form.BtnPost->click();
        QCOMPARE(st.dialogs->texts().value(0), message);
    }

    // After saving, the menu empties the settings cache: the next bill goes to the new printer.
    void nextBillPrintsOnTheSavedPrinter()
    {
        if (!m_spooler)
            QSKIP("cupsd is not installed");
        PosStation st;
        // A short bill template with a table number field and a product code field, written under
        // Tsr in the station folder.
        st.folder.writeFile(QStringLiteral("Tsr/ADISYON.RPF"), " Masa   : [MASANO  ]\r\n{[URUNKODU  ]}\r\n");
        const QString key = TFYazici::BillPrinterKey(QStringLiteral("01"));
        QCOMPARE(GetParam(kSection, key, QString()), QString()); // read before: now cached
        // Table 7, so the printed bytes can be checked for 'Masa   : 7'.
        st.openBill(QStringLiteral("7"));
        st.addLine(QStringLiteral("K1"));
        m_spooler->clearCaptured(QStringLiteral("KASA"));
        {
            TFYazici form;
            form.show();
            form.CBAdisyonPrn->setCurrentIndex(form.CBAdisyonPrn->findText(QStringLiteral("KASA")));
            form.BtnPost->click();
        }
        // Without this, the read below would return the empty value cached before the save.
        ClearParamCache();
        const QString printer = GetParam(kSection, QStringLiteral("01 Nolu Departman Adisyon Yazıcısı"), QString());
        QCOMPARE(printer, QStringLiteral("KASA"));
        // The template context is filled before printing and replaced with a fresh one right
        // after, so later tests do not see this bill's values.
        core::FillTemplateContext();
        const bool printed = core::PrintListReport(QStringLiteral("ADISYON.RPF"), st.fdm->tAdisyon, st.fdm->tAdsSatir, printer);
        core::templateContext() = core::TemplateContext();
        QVERIFY(printed);
        const QByteArray bytes = m_spooler->waitForBytes(QStringLiteral("KASA"));
        // The captured job must hold both the table number and the product code taken from the
        // template.
        QVERIFY2(bytes.contains("Masa   : 7") && bytes.contains("K1"), bytes.constData());
    }

    // ---- table editor

    // The editor opens on the table of its tab in front; another tab or a chosen name shows that
    // table instead; its touch target closes it.
    void tableEditorShowsTheTableOfItsTab()
    {
        PosStation st;
        // Two tables of hall 01, the row count the MASALAR tab must show when it opens first.
        st.exec("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','1'),('01','2')");
        TFTableEdit form;
        form.show();
        QStringList tables;
        // Every table is offered in the chooser, and no sqlite internal table is.
        for (int i = 0; i < form.tableCB->count(); ++i)
            tables << form.tableCB->itemText(i);
        for (const char *t : {"MASALAR", "GARSON", "DEPART", "URUNGRUP", "URUN", "MUSTERI", "OZELLIK"})
            QVERIFY2(tables.contains(QString::fromLatin1(t)), t);
        QVERIFY(!tables.filter(QStringLiteral("sqlite"), Qt::CaseInsensitive).size());
        // Six tabs with MUSTERI as the last; the first tab is in front, and its table MASALAR is
        // open.
        QCOMPARE(form.tableTab->count(), 6);
        QCOMPARE(form.tableTab->tabText(5), QStringLiteral("MUSTERI"));
        QCOMPARE(form.tableTab->currentIndex(), 0);
        QVERIFY(form.t->Active());
        QCOMPARE(form.t->eTableName, QStringLiteral("MASALAR"));
        QCOMPARE(form.DBGrid1->model()->rowCount(), 2);

        // Switching to the DEPART tab reopens the dataset on that table with every column, DEPOY
        // included.
        form.tableTab->setCurrentIndex(2); // DEPART
        QVERIFY(form.t->Active());
        QCOMPARE(form.t->RecordCount(), 2);
        QVERIFY(form.t->FindField(QStringLiteral("DEPOY"))); // all columns

        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would emit it.
        const int at = form.tableCB->findText(QStringLiteral("URUN"));
        form.tableCB->setCurrentIndex(at);
        emit form.tableCB->activated(at);
        QCOMPARE(form.t->RecordCount(), 3);
        // An edit in the grid is written to the database at once, and the query finds the new
        // name.
        const QModelIndex cell = form.DBGrid1->model()->index(0, form.DBGrid1->columnOf(QStringLiteral("ADI")));
        QVERIFY(form.DBGrid1->model()->flags(cell) & Qt::ItemIsEditable);
        QVERIFY(form.DBGrid1->model()->setData(cell, QStringLiteral("Adana Kebap")));
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE ADI='Adana Kebap'")).toInt(), 1);

        auto *close = form.findChild<QToolButton *>(QStringLiteral("BtnPencereKapat"));
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    // A name carrying a second statement is refused: the dataset stays closed and GARSON keeps its
    // single row.
    void tableNameMustBeAnIdentifier()
    {
        PosStation st;
        TFTableEdit form;
        form.OpenTable(QStringLiteral("GARSON; DELETE FROM GARSON"));
        QVERIFY(!form.t->Active());
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM GARSON")).toInt(), 1);
    }

    // A password typed into the waiters' table is saved as a hash and shown only as set.
    void waiterPasswordIsHashedAndHidden()
    {
        PosStation st;
        TFTableEdit form;
        form.show();
        form.tableTab->setCurrentIndex(1); // GARSON
        pos::DataGrid *grid = form.DBGrid1;
        const int column = grid->columnOf(QStringLiteral("GSIFRE"));
        QVERIFY(column >= 0);
        const QModelIndex cell = grid->model()->index(0, column);
        // The fixture's waiter G1 starts with an empty password.
        QCOMPARE(grid->model()->data(cell).toString(), QString());
        // Setting the cell stores a hash that verifies against the typed text. The display role
        // then shows '******' and the edit role stays empty, so the hash reaches neither the
        // screen nor the editor.
        QVERIFY(grid->model()->setData(cell, QStringLiteral("1234")));
        const QString hash = st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='G1'")).toString();
        QVERIFY(core::IsPasswordHash(hash));
        QVERIFY(core::VerifyPassword(QStringLiteral("1234"), hash));
        QCOMPARE(grid->model()->data(cell).toString(), QStringLiteral("******"));
        QCOMPARE(grid->model()->data(cell, Qt::EditRole).toString(), QString());
        // Another column changed: the hash is kept as it is.
        QVERIFY(grid->model()->setData(grid->model()->index(0, grid->columnOf(QStringLiteral("GADI"))), QStringLiteral("Veli")));
        QCOMPARE(st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='G1'")).toString(), hash);
        // The editor starts empty and, left untouched, keeps the password.
        grid->view()->edit(cell);
        auto *editor = grid->view()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString());
        // Input in the password editor is masked.
        QCOMPARE(editor->echoMode(), QLineEdit::Password);
        grid->view()->itemDelegate()->setModelData(editor, grid->model(), cell);
        QCOMPARE(st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='G1'")).toString(), hash);
        // Emptied on purpose: no password any more.
        editor->setText(QString());
        // setText clears the modified flag, so it is set here by hand; this flag is what tells an
        // emptied password apart from an untouched editor.
        editor->setModified(true);
        grid->view()->itemDelegate()->setModelData(editor, grid->model(), cell);
        QCOMPARE(st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='G1'")).toString(), QString());
    }

    void tableEditorIsBehindTheSystemPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opened");
        QTest::newRow("right") << "gizli" << true;
        QTest::newRow("wrong") << "yanlis" << false;
    }
    void tableEditorIsBehindTheSystemPassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opened);
        PosStation st;
        pos::registerPosForms();
        // The system password is stored as a hash of 'gizli', and the password form checks the
        // typed text against it.
        SetParam(core::keys::SecSistem, core::keys::KeySystemPassword, core::HashPassword(QStringLiteral("gizli")));
        QStringList forms;
        // Every modal form's object name is recorded. The password form gets the typed text and an
        // OK click, and its result is returned; any other form returns 0.
        core::SetModalRunner([&](QWidget *form) {
            forms << form->objectName();
            if (auto *pw = qobject_cast<TFSifreGir *>(form)) {
                pw->ESifre->setText(typed);
                pw->BtnPost->click();
                return pw->result();
            }
            return 0;
        });
        const bool result = pos::OpenTableEdit();
        // The runner is emptied because this lambda captures locals of this slot and must not be
        // called after the slot returns.
        core::SetModalRunner({});
        // OpenTableEdit reports true, and the table editor is shown, only for the right password.
        QCOMPARE(result, opened);
        QCOMPARE(forms.contains(QStringLiteral("FTableEdit")), opened);
    }

    // ---- products and groups

    void productsOfTheGroup()
    {
        PosStation st;
        // A second group, 02, with no products, next to the fixture's group 01.
        st.exec("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('02','Icecek')");
        TFUrunGiris form;
        form.show();
        // The master shows code and name; the detail shows seven fields in this order.
        QCOMPARE(shownFields(form.DBGMaster), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI")}));
        QCOMPARE(shownFields(form.DBGDetail),
                 (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("GRUP"), QStringLiteral("HYERI"),
                              QStringLiteral("TURU"), QStringLiteral("FIYAT"), QStringLiteral("GADET")}));
        const int gadet = form.DBGDetail->columnOf(QStringLiteral("GADET"));
        QCOMPARE(form.DBGDetail->model()->headerData(gadet, Qt::Horizontal).toString(), QStringLiteral("Günlük Adet"));
        // Moving the master to group 01 limits the detail to that group's single product, K1.
        QVERIFY(form.tMaster->Locate(QStringLiteral("KODU"), QStringLiteral("01")));
        QCOMPARE(form.tDetail->RecordCount(), 1);
        QCOMPARE(form.tDetail->FieldByName(QStringLiteral("KODU"))->AsString(), QStringLiteral("K1"));

        // A product added under group 02 belongs to it; its name is cut to 45 characters.
        QVERIFY(form.tMaster->Locate(QStringLiteral("KODU"), QStringLiteral("02")));
        // GRUP is never set here; its value 02 comes from the current master row.
        form.DBGDetail->navigator()->act(pos::DataNavigator::nbInsert);
        form.tDetail->FieldByName(QStringLiteral("KODU"))->setAsString(QStringLiteral("C1"));
        form.tDetail->FieldByName(QStringLiteral("ADI"))->setAsString(QString(50, QLatin1Char('A')));
        form.DBGDetail->navigator()->act(pos::DataNavigator::nbPost);
        QCOMPARE(st.scalar(QStringLiteral("SELECT GRUP FROM URUN WHERE KODU='C1'")).toString(), QStringLiteral("02"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADI FROM URUN WHERE KODU='C1'")).toString(), QString(45, QLatin1Char('A')));
        // Closing the form closes both datasets.
        form.BtnKapat->click();
        QVERIFY(!form.tMaster->Active());
        QVERIFY(!form.tDetail->Active());
    }

    // ---- halls, tables and waiters

    void hallsTablesAndWaiters()
    {
        PosStation st;
        // One table in hall 01 and one in hall 02.
        st.exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS) VALUES ('01','1',4)");
        st.exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS) VALUES ('02','5',2)");
        TFSalonMasa form;
        form.show();
        QCOMPARE(shownFields(form.DBGMaster), (QStringList{QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("YI")}));
        QCOMPARE(shownFields(form.DBGDetail), (QStringList{QStringLiteral("MASANO"), QStringLiteral("KISIS")}));
        QCOMPARE(shownFields(form.DBGGarson), (QStringList{QStringLiteral("GKODU"), QStringLiteral("GADI")}));
        // At first the detail follows hall 01 and shows its one table.
        QCOMPARE(form.tDetail->RecordCount(), 1);
        QVERIFY(form.tMaster->Locate(QStringLiteral("KODU"), QStringLiteral("02")));
        QCOMPARE(form.tDetail->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("5"));

        // A new table of hall 02 is free.
        form.DBGDetail->navigator()->act(pos::DataNavigator::nbInsert);
        // Only the table number is typed; DEPART comes from the current hall 02, and STATU starts
        // at 0.
        form.tDetail->FieldByName(QStringLiteral("MASANO"))->setAsString(QStringLiteral("6"));
        form.DBGDetail->navigator()->act(pos::DataNavigator::nbPost);
        QCOMPARE(st.scalar(QStringLiteral("SELECT DEPART FROM MASALAR WHERE MASANO='6'")).toString(), QStringLiteral("02"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE MASANO='6'")).toInt(), 0);

        // A hall's name is cut to its 15 characters.
        form.tMaster->Edit();
        form.tMaster->FieldByName(QStringLiteral("ADI"))->setAsString(QStringLiteral("TERAS VE BAHCE SALONU"));
        form.DBGMaster->navigator()->act(pos::DataNavigator::nbPost);
        // The 21 characters are cut to the first 15, trailing space kept: 'TERAS VE BAHCE '.
        QCOMPARE(st.scalar(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU='02'")).toString(), QStringLiteral("TERAS VE BAHCE "));

        // A waiter's password is saved as a hash, once.
        form.tGarson->Edit();
        form.tGarson->FieldByName(QStringLiteral("GSIFRE"))->setAsString(QStringLiteral("1234"));
        form.tGarson->Post();
        const QString hash = st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON")).toString();
        QVERIFY(core::VerifyPassword(QStringLiteral("1234"), hash));
        // Posting another field keeps the stored hash; it is not hashed a second time.
        form.tGarson->Edit();
        form.tGarson->FieldByName(QStringLiteral("GADI"))->setAsString(QStringLiteral("Ali Veli"));
        form.tGarson->Post();
        QCOMPARE(st.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON")).toString(), hash);

        // No is answered to the delete question, so all three tables (1, 5 and the new 6) remain.
        st.dialogs->answers.enqueue(nvx::Answer::No);
        form.DBGDetail->navigator()->act(pos::DataNavigator::nbDelete);
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Kayıt silinsin mi ?"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR")).toInt(), 3);
        // Closing the form closes the waiters' dataset too.
        form.BtnKapat->click();
        QVERIFY(!form.tGarson->Active());
    }
};

// NUVREX_TEST names the class for the test runner, and the moc include after it serves the
// Q_OBJECT class declared here.
NUVREX_TEST(TestSetupDialogs)
#include "tst_setupdialogs.moc"
