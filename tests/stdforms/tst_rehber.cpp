// The address book: its choice lists kept beside the program, its list of many columns, leaving a
// record with Escape, the import of the customer accounts, the e-mail to the selected contacts,
// labels and envelopes over the list, and the SMS to the selected contacts driven by key and
// component name through a local gateway.
#include "smsgatewayserver.h"
#include "stdformtest.h"
#include "testlauncher.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/fsdm/params.h"
#include "core/reportrunners/reporthost.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "stdforms/rehber/rehbertexts.h"
#include "stdforms/rehber/tfrehber.h"
#include "stdforms/sms/tfsendsms.h"
#include "stdforms/stdformkeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace stdformtest;
namespace rehber = stdforms::rehber;

namespace {

// The combo's item texts in their order, for comparison with whole lists.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Shows the form and makes it active so key presses and focus reach it; the caller owns and
// destroys it.
std::unique_ptr<TFRehber> shownContacts()
{
    auto f = std::make_unique<TFRehber>();
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
}

// A report host that notes what the runner asks of it.
class NotingHost : public QWidget, public core::ReportHost
{
public:
    explicit NotingHost(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }
    static QStringList &notes()
    {
        // The notes are static because the report runner creates the host itself through the
        // registered factory, so the test never holds the instance; they persist across tests and
        // are cleared before use.
        static QStringList n;
        return n;
    }
    // Offers six slot names, although only frDB's binding is noted below.
    QStringList SlotNames() const override { return {"frDB", "frDB2", "frDB3", "frDB4", "frDB5", "frDB6"}; }
    void BindSlot(const QString &slot, core::DataSet *ds) override
    {
        // Only a non-null dataset bound to frDB is noted, with its object name and row count, e.g.
        // "frDB=tDBG rows 2".
        if (ds && slot == QLatin1String("frDB"))
            notes() << "frDB=" + ds->objectName() + " rows " + QString::number(ds->RecordCount());
    }
    core::DataSet *SlotDataSet(const QString &) const override { return nullptr; }
    core::DetailQuery *DetailQueryByName(const QString &) override { return nullptr; }
    // Only the file name is noted, so the check does not depend on the program folder.
    void LoadFromFile(const QString &path) override { notes() << "load " + QFileInfo(path).fileName(); }
    void SaveToFile(const QString &) override {}
    void LoadBuiltIn() override {}
    bool HasVariable(const QString &) const override { return false; }
    QString Variable(const QString &) const override { return {}; }
    bool HasObject(const QString &) const override { return false; }
    void SetMemoText(const QString &, const QString &) override {}
    void LoadPicture(const QString &, const QString &) override {}
    // Preparing always succeeds so the runner goes on to print or preview.
    bool Prepare() override { return true; }
    bool Print(bool) override
    {
        notes() << "print";
        return true;
    }
    void Preview() override { notes() << "preview"; }
    void Design() override { notes() << "design"; }
};

} // namespace

class TestRehber : public QObject
{
    Q_OBJECT

private slots:
    void missingChoiceFilesAreWrittenFromTheDesign()
    {
        FileStation fx;
        auto f = shownContacts();
        QCOMPARE(f->objectName(), QStringLiteral("FRehber"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rehber"));
        QCOMPARE(itemsOf(f->DBGrup), rehber::GroupItems());
        QCOMPARE(itemsOf(f->DBCins), (QStringList{"Bay", "Bayan"}));
        QCOMPARE(itemsOf(f->DBYazisma), (QStringList{"EV", "IS", "EMAIL"}));
        // The written file is UTF-8 with CRLF after every item, the last one included, in the
        // order of rehber::GroupItems().
        QCOMPARE(QString::fromUtf8(fx.st.folder.readFile("TelGrup.txt")),
                 QStringLiteral("VIP\r\nTOP VIP\r\nBASIN\r\nPROTOKOL\r\nYURTDISI\r\nYONETICI\r\nBLACK\r\nSAHIBI\r\n"
                                "ÖĞRENCİ\r\nÖĞRETMEN\r\nİŞADAMI\r\nMÜHENDİS\r\nAKADEMISYEN\r\n"));
        QCOMPARE(fx.st.folder.readFile("Cins.txt"), QByteArray("Bay\r\nBayan\r\n"));
    }

    // The site's lists are read as they are (an older file in the Windows code page too); the
    // group list's button opens the file in the editor and reads it again at once.
    void choiceFilesOfTheSite()
    {
        FileStation fx;
        // The site's group file has no line break after its last item and still gives two items.
        fx.st.folder.writeFile("TelGrup.txt", "Müşteri\r\nTedarikçi");
        // This file's non-UTF-8 byte must come back as the expected item "Kadın".
        fx.st.folder.writeFile("Cins.txt", QByteArray("Erkek\r\nKad\xfdn\r\n"));
        // The recording launcher takes the place of the real one so no editor opens; it notes the
        // paths it is asked to edit, and the old one is put back at the end.
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        auto f = shownContacts();
        QCOMPARE(itemsOf(f->DBGrup), (QStringList{"Müşteri", "Tedarikçi"}));
        QCOMPARE(itemsOf(f->DBCins), (QStringList{"Erkek", "Kadın"}));
        // The file is rewritten before the click, so the list read again right after the editor is
        // launched shows the new item.
        fx.st.folder.writeFile("TelGrup.txt", "Basın\r\n");
        f->SpeedButton1->click();
        QCOMPARE(launcher->edited, QStringList{nvx::programPath("TelGrup.txt")});
        QCOMPARE(itemsOf(f->DBGrup), QStringList{"Basın"});
        // A file that is gone leaves the list as it is and is not written again.
        QFile::remove(nvx::programPath("TelGrup.txt"));
        f->SpeedButton1->click();
        QCOMPARE(itemsOf(f->DBGrup), QStringList{"Basın"});
        QVERIFY(!QFile::exists(nvx::programPath("TelGrup.txt")));
        nvx::setLauncher(old);
    }

    // A contact opened for editing ("Yenile") and left with Escape is back on the list, so the
    // next touch on "Kapat" closes the form.
    void escapeLeavesTheRecordAndKapatCloses()
    {
        FileStation fx;
        fx.exec("INSERT INTO REHBER (ADISOYADI,EMAIL) VALUES ('A','a@x'),('B',NULL)");
        auto f = shownContacts();
        // "Yenile" brings the record page forward with the current contact in Edit.
        f->AYenile->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        // Escape is sent to the name editor on the record page, not to the form.
        QTest::keyClick(f->findChild<QWidget *>("DBADISOYADI"), Qt::Key_Escape);
        QCOMPARE(f->PC->currentWidget(), f->TSG);
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        // With the list back in Browse, one click on "btnVazgec" closes the form instead of
        // cancelling an edit.
        QTest::mouseClick(f->findChild<QToolButton *>("btnVazgec"), Qt::LeftButton);
        QVERIFY(!f->isVisible());
    }

    // Its thirty-odd columns keep their captions whole and the list scrolls sideways.
    void columnsKeepTheirCaptionsAndScroll()
    {
        FileStation fx;
        fx.exec("INSERT INTO REHBER (ADISOYADI,EMAIL) VALUES ('ZEYNEP AKSOY','zeynep@aksoyet.com.tr')");
        auto f = shownContacts();
        // Waiting for the window and processing events lets the header settle its section sizes
        // before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QApplication::processEvents();
        QHeaderView *header = f->DBG->horizontalHeader();
        int shown = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            ++shown;
            // Every visible column is at least as wide as its size hint; the failure text gives
            // the field and its width.
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(f->DBG->fieldAt(c) + ": " + QString::number(header->sectionSize(c))));
        }
        QVERIFY(shown > 30);
        // A positive scroll range means the columns together are wider than the grid's viewport.
        QVERIFY(f->DBG->horizontalScrollBar()->maximum() > 0);
    }

    void importCommandHiddenInModuleOne_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("visible");
        QTest::newRow("module 1") << 1 << false;
        QTest::newRow("module 8") << 8 << true;
    }
    void importCommandHiddenInModuleOne()
    {
        QFETCH(int, module);
        QFETCH(bool, visible);
        FileStation fx;
        // The module number is set before the form is created, since the checks expect its
        // visibility to follow that value.
        ProgramModule = module;
        auto f = shownContacts();
        QCOMPARE(f->MCari->isVisible(), visible);
        QCOMPARE(f->MCari->text(), QStringLiteral("F3 Cari Kartları Ekle"));
        QCOMPARE(f->MCari->shortcut(), QKeySequence(Qt::Key_F3));
    }

    // Accounts whose title is no contact's name become contacts, once, also beside a contact
    // without a name; an account without a title is left out.
    void importAddsEachAccountTitleOnce()
    {
        FileStation fx;
        fx.exec("INSERT INTO CARI (KODU,UNVANI,ADRES1,ADRES2,EMAIL,GSM,FAX,TEL1,TEL2,GRUBU,STATUSU) VALUES "
                "('300','Alfa Ltd','Adr 1','Adr 2','a@alfa','0532','0212 1','0212 2','0212 3','VIP','Bayi')");
        fx.exec("INSERT INTO CARI (KODU,UNVANI) VALUES ('301','Beta AŞ'),('302',NULL)");
        // One contact has no name and one already carries the title 'Beta AŞ', so of the three
        // accounts only 'Alfa Ltd' is new; '302' has no title.
        fx.exec("INSERT INTO REHBER (ADISOYADI,NOTLAR) VALUES (NULL,'adsız'),('Beta AŞ','eski')");
        auto f = shownContacts();
        // The first question is answered No, so the first trigger adds nothing and the count stays
        // 2.
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->MCari->trigger();
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM REHBER").toInt(), 2);
        f->MCari->trigger();
        // The second trigger adds 'Alfa Ltd' and the third finds nothing left to add, so the count
        // is 3 after both and 'Beta AŞ' appears once.
        f->MCari->trigger();
        QCOMPARE(fx.st.dialogs->texts().first(), QStringLiteral("Rehberde Olmayan Cari Kartlar Eklenecektir; Emin misiniz ?"));
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM REHBER").toInt(), 3);
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM REHBER WHERE ADISOYADI='Beta AŞ'").toInt(), 1);
        // Checks the column mapping: ADRES1 and ADRES2 to ISADRES and ISADRES2, GSM to CEPTEL, FAX
        // to ISFAXNO, TEL1 and TEL2 to ISTEL and ISTEL2, GRUBU kept and STATUSU to ISADRES3.
        QCOMPARE(fx.scalar("SELECT ISADRES||'|'||ISADRES2||'|'||EMAIL||'|'||CEPTEL||'|'||ISFAXNO||'|'||ISTEL||'|'||ISTEL2||'|'"
                           "||GRUBU||'|'||ISADRES3 FROM REHBER WHERE ADISOYADI='Alfa Ltd'")
                     .toString(),
                 QStringLiteral("Adr 1|Adr 2|a@alfa|0532|0212 1|0212 2|0212 3|VIP|Bayi"));
        // The list was opened again with the new contact.
        QVERIFY(f->ListDataSet()->Active());
        // The list was reopened after the import, so it counts the new row.
        QCOMPARE(f->ListDataSet()->RecordCount(), 3);
    }

    // The selected contacts' addresses, from the last selected to the first, those without one left out.
    void mailToTheSelected()
    {
        FileStation fx;
        fx.exec("INSERT INTO REHBER (ADISOYADI,EMAIL) VALUES ('A','a@x'),('B',NULL),('C','c@x'),('D','d@x')");
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        auto f = shownContacts();
        auto *sel = f->DBG->selectionModel();
        // Rows 0, 1 and 2 are selected; D in row 3 is not.
        for (int row : {0, 1, 2})
            sel->select(f->DBG->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f->F4EMailAt1->trigger();
        // The addresses come from the last selected row back to the first, each followed by a
        // semicolon; B has no address and adds nothing.
        QCOMPARE(launcher->opened, QStringList{"mailto:c@x;a@x;"});
        nvx::setLauncher(old);
    }

    // Labels and envelopes: after the question, the design runs over the list, previewed.
    void labelsAndEnvelopes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("design");
        QTest::newRow("label") << "ekEtiketBas1" << "Listedeki Kayıtlara Etiket Basılacaktır ; Onaylar mısınız ?"
                               << "Etiket.FR3";
        QTest::newRow("small envelope") << "KkZarfBas1"
                                        << "Listedeki Kayıtlara Küçük Zarf Basılacaktır ; Onaylar mısınız ?" << "KZarf.FR3";
        QTest::newRow("large envelope") << "BykZarfBas1"
                                        << "Listedeki Kayıtlara Büyük Zarf Basılacaktır ; Onaylar mısınız ?" << "BZarf.FR3";
    }
    void labelsAndEnvelopes()
    {
        QFETCH(QString, action);
        QFETCH(QString, question);
        QFETCH(QString, design);
        FileStation fx;
        fx.exec("INSERT INTO REHBER (ADISOYADI) VALUES ('A'),('B')");
        // The design must exist under FR3 in the program folder for the runner to load it.
        fx.st.folder.writeFile("FR3/" + design, "design");
        // The runner creates its report host through this class name, so it gets a NotingHost; the
        // registration is removed at the end so later tests get their own.
        core::RegisterFormClass("TFFastReport3", [](QWidget *p) -> QWidget * { return new NotingHost(p); });
        NotingHost::notes().clear();
        auto f = shownContacts();
        auto *command = f->findChild<QAction *>(action);
        QVERIFY(command);
        fx.st.dialogs->answers.enqueue(nvx::Answer::No);
        // Answered No, the first trigger runs no report and notes nothing.
        command->trigger();
        QVERIFY(NotingHost::notes().isEmpty());
        command->trigger();
        QCOMPARE(fx.st.dialogs->texts(), (QStringList{question, question}));
        // After the second question the list's dataset tDBG is bound with its 2 rows, the design
        // is loaded and the report is previewed.
        QCOMPARE(NotingHost::notes(), (QStringList{"frDB=tDBG rows 2", "load " + design, "preview"}));
        core::UnregisterFormClass("TFFastReport3");
    }

    // By key and component name: two contacts selected, F2, the question with their number; in
    // FSendSMS the message typed and sent: one account report and two sends reach the gateway.
    void smsToTheSelectedByKey()
    {
        FileStation fx;
        smstest::GatewayServer gateway;
        // The SMS settings point at the local gateway, so every request in the test reaches it.
        SetParam(stdforms::keys::SecSms, stdforms::keys::KeySmsServer, gateway.address());
        SetParam(stdforms::keys::SecSms, stdforms::keys::KeySmsPassword, "p");
        // The gateway's canned reply to the requests it receives.
        gateway.answer("1500\nA\n");
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        auto old = nvx::setLauncher(launcher);
        fx.exec("INSERT INTO REHBER (ADISOYADI,CEPTEL) VALUES ('A','0532'),('B','0533'),('C','0534')");
        // Registered so that ShowFormModal can create the address book from its class name.
        core::RegisterFormClass<TFRehber>("TFRehber");
        QStringList seen;
        int result = -1;
        // Every modal form passes through this runner: the address book first, and then the SMS
        // form that the address book opens from inside it.
        core::SetModalRunner([&](QWidget *w) {
            seen << w->objectName();
            if (w->objectName() == QLatin1String("FRehber")) {
                auto *f = static_cast<TFRehber *>(w);
                w->show();
                QApplication::setActiveWindow(w);
                auto *sel = f->DBG->selectionModel();
                // Rows 0 and 2 are selected, the contacts with 0532 and 0534.
                for (int row : {0, 2})
                    sel->select(f->DBG->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
                fx.st.dialogs->answers.enqueue(nvx::Answer::No);
                // The first F2 is answered No; the second opens FSendSMS through this same runner.
                QTest::keyClick(w, Qt::Key_F2);
                QTest::keyClick(w, Qt::Key_F2);
                return 0;
            }
            w->show();
            w->findChild<QPlainTextEdit *>("memMsg")->setPlainText("Merhaba");
            auto *send = w->findChild<QPushButton *>("BitBtn1");
            // A different button caption returns -2 without sending, so result stays -1 and the
            // final check fails.
            if (send->text() != QStringLiteral("&Mesajı Gönder"))
                return -2;
            send->click();
            // The form's ModalResult after the click is what the address book gets back.
            result = w->property("ModalResult").toInt();
            return result;
        });
        ShowFormModal("TFRehber");
        // The runner is cleared after ShowFormModal returns, as the launcher is restored next.
        core::SetModalRunner({});
        nvx::setLauncher(old);
        QCOMPARE(seen, (QStringList{"FRehber", "FSendSMS"}));
        const QString question = QStringLiteral("2 Adet Seçili Kayıda SMS Gönderilecektir. Emin misiniz ? ");
        // Both questions give the number of selected rows, 2; the third dialog is the SMS form's
        // own notice.
        QCOMPARE(fx.st.dialogs->texts().mid(0, 3),
                 (QStringList{question, question, "Mesaj Seçili Tüm Kişilere Gönderilecektir"}));
        QCOMPARE(gateway.reports(), 1);
        QCOMPARE(gateway.sends(), 2);
        // The two sends carry the numbers from the last selected row back to the first: 0534
        // before 0532.
        QVERIFY(gateway.requests.at(1).body.contains("<Numbers>0534</Numbers>"));
        QVERIFY(gateway.requests.at(2).body.contains("<Numbers>0532</Numbers>"));
        QCOMPARE(result, 1);
    }
};

NUVREX_TEST(TestRehber)
#include "tst_rehber.moc"
