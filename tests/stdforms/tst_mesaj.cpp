// The messages between the framework's users: the logged-in user's unread messages (all of them
// once "Okundu Olanları Göster" is ticked), a new message with its defaults, trimmed text and
// required recipient, a copy to every user who can log in in one transaction, and reading.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "stdforms/mesaj/tfmesaj.h"
#include "stdforms/stdforms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

// Three users and a group; U1 is logged in and has two unread messages and one read one.
struct MessageStation {
    // Seeds three users and a group, then four messages on four consecutive days, three of them to
    // U1 (two unread) and one from U1 to U2; the user code is set last, and every test builds its
    // form only after this.
    explicit MessageStation(const QString &user = QStringLiteral("U1"))
    {
        // G1 has YGRUBU 1 and so counts as a group, while U3 has NULL there and still receives a
        // copy in sendToEveryone, so a NULL group column counts as a user who can log in.
        fx.exec("INSERT INTO [USER] (KODU,ADI,YGRUBU) VALUES ('U1','Ali',0),('U2','Veli',0),('U3','Can',NULL),"
                "('G1','Mutfak',1)");
        // The four placeholders take the dates in order, so each later row is newer: 'yeni' (2
        // January) sorts before 'eski' (1 January) when the list is newest first.
        fx.exec("INSERT INTO MESAJ (TARIH,OKUNDU,MESAJ,GONDEREN,ALAN) VALUES (?,0,'eski','U2','U1'),(?,0,'yeni','U3','U1'),"
                "(?,1,'okunmuş','U2','U1'),(?,0,'başkasına','U1','U2')",
                {QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QDateTime(QDate(2026, 1, 2), QTime(9, 0)),
                 QDateTime(QDate(2026, 1, 3), QTime(9, 0)), QDateTime(QDate(2026, 1, 4), QTime(9, 0))});
        // The form builds its recipient filter from this code, as theUserCodeIsQuoted shows with
        // an apostrophe in it.
        fx.module->UserCode = user;
    }
    // Shows the form and makes it the active window so that focus checks such as
    // QApplication::focusWidget() see its widgets; the returned pointer owns the form, which is
    // destroyed when the test returns.
    std::unique_ptr<TFMesaj> shown()
    {
        auto f = std::make_unique<TFMesaj>();
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    QStringList texts(const TFMesaj &f) const
    {
        QStringList out;
        // ListDataSet is only reachable through a non-const form, hence the cast on a form the
        // helper does not change.
        TDDSet *ds = const_cast<TFMesaj &>(f).ListDataSet();
        // Rows are read in the dataset's own order, so the list shows the order of the form's
        // query, which the tests compare.
        for (int r = 0; r < ds->rowCount(); ++r)
            out << ds->valueAt(r, ds->FieldByName("MESAJ")->Index()).toString();
        return out;
    }
    // The condition is pasted in as written, so callers quote their own SQL literals.
    int count(const QString &where) { return fx.scalar("SELECT COUNT(*) FROM MESAJ WHERE " + where).toInt(); }
    FileStation fx;
};

} // namespace

class TestMesaj : public QObject
{
    Q_OBJECT

private slots:
    // As the login opens it: only the unread messages, newest first; all of them once ticked.
    void theUsersUnreadMessages()
    {
        MessageStation ms;
        // Registers the standard form classes so that OpenForm can create "TFMesaj" from its class
        // name.
        stdforms::registerStdForms();
        // The filter is the one the login passes; the form adds the unread condition to it, as the
        // next checks show.
        OpenForm("TFMesaj", nullptr, 0, "ALAN = 'U1'", false);
        // The form is found by its object name rather than created here, so the test deletes it
        // itself at the end.
        auto *f = qobject_cast<TFMesaj *>(core::FindOpenForm("FMesaj"));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Mesaj Listesi"));
        QCOMPARE(f->tDBG->eFilter, QStringLiteral("ALAN = 'U1' AND OKUNDU=0"));
        // 'okunmuş' is left out as read and 'başkasına' because it is addressed to U2; the
        // remaining two come newest first.
        QCOMPARE(ms.texts(*f), (QStringList{"yeni", "eski"}));
        TDDSet *ds = f->ListDataSet();
        ds->First();
        // The first row is 'yeni' from U3, so its joined recipient and sender names come from the
        // [USER] rows seeded for U1 and U3.
        QCOMPARE(ds->FieldByName("ALANKODU")->AsString(), QStringLiteral("U1"));
        QCOMPARE(ds->FieldByName("ALANADI")->AsString(), QStringLiteral("Ali"));
        QCOMPARE(ds->FieldByName("GONDERENADI")->AsString(), QStringLiteral("Can"));
        // Ticking drops the "AND OKUNDU=0" part and the read message appears in date order;
        // ticking again restores the unread-only list.
        f->CBHEPSI->click();
        QCOMPARE(f->tDBG->eFilter, QStringLiteral("ALAN = 'U1'"));
        QCOMPARE(ms.texts(*f), (QStringList{"okunmuş", "yeni", "eski"}));
        f->CBHEPSI->click();
        QCOMPARE(ms.texts(*f), (QStringList{"yeni", "eski"}));
        delete f;
    }

    // A user code is a value of the statement, never a part of it.
    void theUserCodeIsQuoted()
    {
        // An apostrophe in the code must reach the filter doubled, as 'O''K'.
        MessageStation ms(QStringLiteral("O'K"));
        // The SQL literal 'O''K' stores the code O'K, the same code the form filters on.
        ms.fx.exec("INSERT INTO MESAJ (OKUNDU,MESAJ,ALAN) VALUES (0,'tırnaklı','O''K')");
        auto f = ms.shown();
        QCOMPARE(f->tDBG->eFilter, QStringLiteral("ALAN = 'O''K' AND OKUNDU=0"));
        QCOMPARE(ms.texts(*f), QStringList{"tırnaklı"});
        // No dialog means the filter ran without an error from the database.
        QVERIFY(ms.fx.st.dialogs->texts().isEmpty());
    }

    void newMessageToOneUser()
    {
        MessageStation ms;
        auto f = ms.shown();
        // On a received message the save command reads "Okudum"; while a new message is composed
        // it reads "Gönder" and switches back after sending.
        QCOMPARE(f->AKaydet->text(), QStringLiteral("&Okudum"));
        // Adding puts the list dataset into Insert and brings the record page TSR to the front.
        f->AEkle->trigger();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QCOMPARE(ds->FieldByName("GONDEREN")->AsString(), QStringLiteral("U1"));
        // OKUNDU is given an explicit false rather than left NULL, so the unread filter OKUNDU=0
        // finds the new message.
        QVERIFY(!ds->FieldByName("OKUNDU")->IsNull());
        QVERIFY(!ds->FieldByName("OKUNDU")->AsBoolean());
        // TARIH is set to the current time; a minute's slack covers the test's own running time.
        QVERIFY(qAbs(ds->FieldByName("TARIH")->AsDateTime().secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(f->AKaydet->text(), QStringLiteral("&Gönder"));
        // The read flag is hidden while composing, because the sender has nothing to mark.
        QVERIFY(f->CBOkundu->isHidden());
        // Focus starts on the recipient lookup.
        QCOMPARE(QApplication::focusWidget(), f->LCBAlan);

        // Choosing the code fills the name combo from [USER]: U2 gives 'Veli'.
        f->LCBAlan->choose("U2");
        QCOMPARE(f->LCBAlanAdi->currentText(), QStringLiteral("Veli"));
        // The surrounding spaces are trimmed on save, so the stored text is 'hi'.
        f->MMesaj->setPlainText("  hi  ");
        f->AKaydet->trigger();
        QCOMPARE(ds->State(), core::DataSetState::Browse);
        // Exactly one row matches, with the sender set to the logged-in user and unread.
        QCOMPARE(ms.count("MESAJ='hi' AND ALAN='U2' AND GONDEREN='U1' AND OKUNDU=0"), 1);
        QCOMPARE(f->AKaydet->text(), QStringLiteral("&Okudum"));
        QVERIFY(!f->CBOkundu->isHidden());
    }

    void aNewMessageNeedsItsRecipient()
    {
        MessageStation ms;
        auto f = ms.shown();
        f->AEkle->trigger();
        f->MMesaj->setPlainText("kime?");
        f->AKaydet->trigger();
        // Without a recipient the save is refused with this one message; the dataset stays in
        // Insert and nothing reaches the table.
        QCOMPARE(ms.fx.st.dialogs->texts(), QStringList{"Lütfen Mesajı ALacak Olanın Adını Giriniz."});
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Insert);
        QCOMPARE(ms.count("MESAJ='kime?'"), 0);
        // "Kaydet Yeni" stops there too: no new record is offered over the refused one.
        f->btnKaydetYeni->trigger();
        QCOMPARE(ms.fx.st.dialogs->texts(), QStringList(2, "Lütfen Mesajı ALacak Olanın Adını Giriniz."));
        QCOMPARE(f->ListDataSet()->FieldByName("MESAJ")->AsString(), QStringLiteral("kime?"));
    }

    // One copy for every user who can log in, none for a group; the typed record is dropped. A
    // failing copy leaves none.
    void sendToEveryone_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("stored") << false;
        QTest::newRow("one copy fails") << true;
    }
    void sendToEveryone()
    {
        QFETCH(bool, failing);
        MessageStation ms;
        if (failing)
            ms.fx.exec("CREATE TRIGGER NOU3 BEFORE INSERT ON MESAJ WHEN NEW.ALAN='U3' BEGIN SELECT RAISE(ABORT,'U3 olmaz'); END");
        auto f = ms.shown();
        f->AEkle->trigger();
        f->MMesaj->setPlainText(" hepsine ");
        // No recipient is chosen here; with the box ticked the copies take their recipients from
        // [USER].
        f->CBHerkese->setChecked(true);
        f->AKaydet->trigger();
        if (failing) {
            // LIKE also catches an untrimmed text: no row at all means the copies for U1 and U2
            // were rolled back together with the failing one, and the typed record was not stored
            // either.
            QCOMPARE(ms.count("MESAJ LIKE '%hepsine%'"), 0);
            QCOMPARE(ms.fx.st.dialogs->texts().size(), 1);
            // The database's RAISE text reaches the single dialog shown.
            QVERIFY(ms.fx.st.dialogs->texts().first().contains("U3 olmaz"));
            return;
        }
        // Three copies, one each for U1, U2 and U3, and none for the group G1.
        QCOMPARE(ms.count("MESAJ='hepsine'"), 3);
        QCOMPARE(ms.count("MESAJ='hepsine' AND ALAN IN ('U1','U2','U3') AND GONDEREN='U1' AND OKUNDU=0"), 3);
        // No row without a recipient, so the typed record itself was dropped rather than saved
        // beside the copies.
        QCOMPARE(ms.count("ALAN IS NULL"), 0);
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        QCOMPARE(f->PC->currentWidget(), f->TSG);
        // The list now holds U1's own copy among its unread messages, exactly once.
        QCOMPARE(ms.texts(*f).count("hepsine"), 1); // U1's own copy, unread
        // The box is cleared after sending, so the next new message goes to one recipient unless
        // it is ticked again.
        QVERIFY(!f->CBHerkese->isChecked());
    }

    void savingAReceivedMessageMarksItRead()
    {
        MessageStation ms;
        auto f = ms.shown();
        TDDSet *ds = f->ListDataSet();
        // Locate makes 'eski' the current record, so the edit and save below act on it.
        QVERIFY(ds->Locate("MESAJ", "eski"));
        // "Yenile" opens the received message in Edit; saving it stores OKUNDU=1.
        f->AYenile->trigger();
        QCOMPARE(ds->State(), core::DataSetState::Edit);
        f->AKaydet->trigger();
        QCOMPARE(ms.count("MESAJ='eski' AND OKUNDU=1"), 1);
    }

    void enterInTheMessageIsANewLine()
    {
        MessageStation ms;
        auto f = ms.shown();
        f->AEkle->trigger();
        f->MMesaj->setFocus();
        QTest::keyClicks(f->MMesaj, "a");
        // Return in the memo adds a line break instead of moving focus or saving, so the text
        // becomes "a\nb" and the memo keeps focus.
        QTest::keyClick(f->MMesaj, Qt::Key_Return);
        QTest::keyClicks(f->MMesaj, "b");
        QCOMPARE(QApplication::focusWidget(), f->MMesaj);
        QCOMPARE(f->MMesaj->toPlainText(), QStringLiteral("a\nb"));
    }
};

// Registers the class with the test runner; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
NUVREX_TEST(TestMesaj)
#include "tst_mesaj.moc"
