// The search in the loaded rows of the older list form base: the search column and its button,
// a prefix found without regard to case and marked, whole dates, searching while typing within
// the configured count, the keys of the search box, marking every record from the current one
// and the focus to the list.
#include "stdadolisttest.h"
#include "testregistry.h"

#include "core/fsdm/params.h"
#include "platform/text/formats.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace stdadolisttest;
using stdadotest::TFCariAdo;

namespace {

// The accounts by name first, with two cities among them.
struct SearchStation : FileStation {
    // Adds two records to the accounts, which makes six in all. The layout lists ADI first, so ADI
    // becomes the search column.
    SearchStation()
    {
        exec("INSERT INTO CARI (KODU,ADI) VALUES ('300','Ankara'),('301','İzmir')");
        st.folder.writeFile("Tnm/FCariAdo.tnm", "[Alanlar]\r\nADI=Adı Soyadı,120\r\nKODU=Kodu,60\r\n");
    }
};

// Reads the given field of the list's current record.
QString current(TDDSet *ds, const QString &field = "ADI")
{
    return ds->FieldByName(field)->AsString();
}

// The names of the marked rows.
QStringList marked(TFStdAdo &form)
{
    // Walks every loaded row by its index and collects the names of the rows the grid has
    // selected.
    QStringList out;
    TDDSet *ds = form.ListDataSet();
    const int adi = ds->FieldByName("ADI")->Index();
    for (int r = 0; r < ds->rowCount(); ++r)
        if (form.DBG->isRowSelected(r))
            out << ds->valueAt(r, adi).toString();
    return out;
}

} // namespace

class TestStdAdoSearch : public QObject
{
    Q_OBJECT

private slots:
    // The button caption joins "&Bul  " or "&Find " with the layout caption of the search column.
    // The label holds the field's own name.
    void searchColumnAndButton_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Turkish") << false << "&Bul  Adı Soyadı";
        QTest::newRow("English") << true << "&Find Adı Soyadı";
    }
    void searchColumnAndButton()
    {
        QFETCH(bool, english);
        QFETCH(QString, caption);
        SearchStation fx;
        TranslateMessages = english;
        TFCariAdo form;
        form.show();
        QCOMPARE(form.LBul->text(), QStringLiteral("ADI"));
        QCOMPARE(form.BBul->text(), caption);
    }

    void prefixIsFoundWithoutCaseAndMarked()
    {
        SearchStation fx;
        TFCariAdo form;
        form.show();
        TDDSet *list = form.tDBG;
        list->First();
        // The first row is marked beforehand, so a failed search can be seen dropping the mark.
        form.DBG->selectCurrentRow();
        form.EAra->setText("ank"); // searched while typing: six records
        QCOMPARE(current(list), QStringLiteral("Ankara"));
        QCOMPARE(marked(form), QStringList{"Ankara"});
        // Not found: the current row loses its mark and stays.
        form.EAra->setText("zzz");
        QCOMPARE(current(list), QStringLiteral("Ankara"));
        QVERIFY(marked(form).isEmpty());
        // Emptied: back to the first record.
        form.EAra->clear();
        // RecNo counts from 1.
        QCOMPARE(list->RecNo(), 1);
    }

    // The limit is a parameter compared against the six loaded records. Six is still allowed at a
    // limit of 6. Text that is not a number leaves searching while typing on.
    void searchWhileTypingOnlyInShortLists_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("searched");
        QTest::newRow("six within the default") << "" << true;
        QTest::newRow("six over five") << "5" << false;
        QTest::newRow("exactly six") << "6" << true;
        QTest::newRow("not a number") << "çok" << true;
    }
    void searchWhileTypingOnlyInShortLists()
    {
        QFETCH(QString, limit);
        QFETCH(bool, searched);
        SearchStation fx;
        if (!limit.isEmpty())
            SetParam("Genel Tanimlar", "NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi", limit);
        TFCariAdo form;
        form.show();
        form.tDBG->First();
        form.EAra->setText("Zey");
        QCOMPARE(current(form.tDBG) == "Zeynep", searched);
        // The button searches whatever the count.
        form.BBul->click();
        QCOMPARE(current(form.tDBG), QStringLiteral("Zeynep"));
    }

    void dateSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // "!" in front: the message
        const QDate today = QDate::currentDate();
        // Yesterday's whole date, in the program's date format, finds record 0002.
        QTest::newRow("whole date") << nvx::formatDate(today.addDays(-1)) << "0002";
        // Five characters are read as day and month of the current year, so today finds 0003.
        QTest::newRow("day and month of this year") << today.toString("dd.MM") << "0003";
        QTest::newRow("no such date") << "32.13.2026" << "!Tarihi Lütfen Tam Giriniz !";
        QTest::newRow("no such day") << "32.13" << "!Tarihi Lütfen Tam Giriniz !";
        // Text of another length finds nothing new, so the current record stays on the first.
        QTest::newRow("neither 5 nor 10 characters") << "1.3.26" << "0001";
    }
    void dateSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, found);
        ListeStation fx(3, 3, {QDate::currentDate().addDays(-2)});
        // Record 0002 is dated yesterday and 0003 today, each at midnight, so a search by whole
        // date matches them.
        fx.exec("UPDATE LISTE SET TARIH=? WHERE KODU='0002'", {QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))});
        fx.exec("UPDATE LISTE SET TARIH=? WHERE KODU='0003'", {QDateTime(QDate::currentDate(), QTime(0, 0))});
        // The layout lists TARIH first, which makes the date the search column.
        fx.layout("FListeAd", "[Alanlar]\r\nTARIH=Tarih,80\r\nKODU=Kodu,60\r\n");
        TFListeAdo form;
        form.show();
        form.tDBG->First();
        form.EAra->setText(text);
        // The button searches regardless of the while-typing limit, so each row is decided by the
        // date handling alone.
        form.BBul->click();
        if (found.startsWith('!'))
            QCOMPARE(fx.st.dialogs->lastText(), found.mid(1));
        else
            QCOMPARE(current(form.tDBG, "KODU"), found);
    }

    void searchBoxKeys()
    {
        SearchStation fx;
        TFCariAdo form;
        form.show();
        // The window must be active for the simulated keys to reach the search box.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The limit of 1 is set after the showing and still stops the search while typing. It is
        // therefore read when the text changes.
        SetParam("Genel Tanimlar", "NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi", "1");
        TDDSet *list = form.tDBG;
        form.EAra->setFocus();
        // The mixed case still matches "Mehmet", since the prefix ignores case.
        QTest::keyClicks(form.EAra, "mEh");
        QCOMPARE(list->RecNo(), 1); // over the limit: not while typing
        QTest::keyClick(form.EAra, Qt::Key_Return);
        QCOMPARE(current(list), QStringLiteral("Mehmet"));
        QCOMPARE(marked(form), QStringList{"Mehmet"});
        const int at = list->RecNo();
        // Arrow keys, Home and End in the search box move the list's current record without
        // leaving the box.
        QTest::keyClick(form.EAra, Qt::Key_Down);
        QCOMPARE(list->RecNo(), at + 1);
        QTest::keyClick(form.EAra, Qt::Key_Up);
        QCOMPARE(list->RecNo(), at);
        QTest::keyClick(form.EAra, Qt::Key_End);
        QCOMPARE(list->RecNo(), list->RecordCount());
        QTest::keyClick(form.EAra, Qt::Key_Home);
        QCOMPARE(list->RecNo(), 1);
    }

    void everyRecordFromTheCurrentOneIsMarked()
    {
        SearchStation fx;
        TFCariAdo form;
        form.show();
        TDDSet *list = form.tDBG;
        // The fourth of six records is made current, so marking covers records 4, 5 and 6 and ends
        // on the last.
        list->setRecNo(4);
        const QString fourth = current(list);
        form.HepsiniSe1->trigger();
        QCOMPARE(list->RecNo(), 6);
        QCOMPARE(marked(form).size(), 3);
        QCOMPARE(marked(form).first(), fourth);
    }

    void selectFocusesTheList()
    {
        SearchStation fx;
        TFCariAdo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.EAra->setFocus();
        // The select button hands focus to the grid, and the find button hands it back to the
        // search box.
        form.SelectRecBYKCHE->click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.DBG));
        form.BBul->click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form.EAra));
    }
};

NUVREX_TEST(TestStdAdoSearch)
#include "tst_stdadosearch.moc"
