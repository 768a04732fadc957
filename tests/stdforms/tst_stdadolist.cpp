// The list of the older list form base on the file engine, as a user sees it: the first rows
// up to the standard count, a typed filter and Enter, the clearing, the date filter with its
// picker and switch, and the typed filters of every kind run for real.
#include "stdadolisttest.h"
#include "testregistry.h"

#include "platform/text/formats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace stdadolisttest;

namespace {

// Four columns of the layout file's [Alanlar] section, each KEY=caption,width on a line ended by
// CRLF.
const QString kColumns = "[Alanlar]\r\nKODU=Kodu,60\r\nADI=Adı,120\r\nTARIH=Tarih,80\r\nTUTAR=Tutar,50\r\n";
// Turns the date filter on for the TARIH column and says the column holds a time as well. The
// tests put it before kColumns so both sections are in one file.
const QString kDateFilter = "[Genel]\r\nTarih Filitresi Aktif=1\r\nTablodaki Tarih Alaninin Adi=TARIH\r\n"
                            "Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor=1\r\n";

// A negative n gives a day ahead: daysAgo(-1) is tomorrow.
QDate daysAgo(int n)
{
    return QDate::currentDate().addDays(-n);
}

// Gives the KODU of each row the grid holds, in grid order. A closed dataset gives the single
// entry "<closed>", so it can't pass for an empty result.
QStringList codes(TDDSet *ds)
{
    QStringList out;
    if (!ds->Active())
        return {QStringLiteral("<closed>")};
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->valueAt(r, ds->FieldByName(QStringLiteral("KODU"))->Index()).toString();
    return out;
}

} // namespace

class TestStdAdoList : public QObject
{
    Q_OBJECT

private slots:
    void firstRowsFilterAndClear()
    {
        // The form must load 1000 rows at first, the standard count, and the LCount label must say
        // that % lists them all.
        ListeStation fx(1500, 1100, {daysAgo(3)});
        fx.layout("FListeAd", kColumns);
        TFListeAdo form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.tDBG->RecordCount(), 1000);
        QCOMPARE(form.LCount->text(), QStringLiteral("İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

        // Typed and Enter pressed as a user does: every row that starts with A.
        QLineEdit *name = edit(form, "ADI");
        // Focus comes first so the keys reach the edit. Enter on the edit runs the filter, and the
        // label then gives the total with a dot for thousands.
        name->setFocus();
        QTest::keyClicks(name, "a");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(form.tDBG->RecordCount(), 1100);
        QCOMPARE(form.LCount->text(), QStringLiteral("Toplam : 1.100 Kayıt"));

        // The clear button empties the edit and goes back to the first 1000 rows.
        form.SBSil->click();
        QCOMPARE(form.tDBG->RecordCount(), 1000);
        QVERIFY(name->text().isEmpty());
        QCOMPARE(form.LCount->text(), QStringLiteral("İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));

        // Home and End on the list page go to the first and the last record.
        int key = Qt::Key_End;
        form.FormKeyDown(key, Qt::NoModifier);
        // End lands on 1000, the last of the loaded rows rather than of the table.
        QCOMPARE(form.tDBG->RecNo(), 1000);
        key = Qt::Key_Home;
        form.FormKeyDown(key, Qt::NoModifier);
        QCOMPARE(form.tDBG->RecNo(), 1);
    }

    void dateFilterOpensOnToday()
    {
        // 30 rows over three days. With kDateFilter the list opens filtered to today, so 10 rows
        // show.
        ListeStation fx(30, 30, {daysAgo(2), daysAgo(1), daysAgo(0)});
        fx.layout("FListeAd", kDateFilter + kColumns);
        TFListeAdo form;
        form.show();
        QLineEdit *day = edit(form, "TARIH");
        QCOMPARE(day->text(), nvx::formatDate(QDate::currentDate()));
        // Only the date column's edit carries the Tag 99; TUTAR has no Tag property at all.
        QCOMPARE(day->property("Tag").toInt(), 99);
        QVERIFY(!edit(form, "TUTAR")->property("Tag").isValid());
        QVERIFY(form.cbTarihFiltreVar->isVisibleTo(&form));
        auto *picker = form.PFilter->findChild<QDateEdit *>("dtpTARIH");
        QVERIFY(picker);
        // The picker sits exactly over the edit it serves.
        QCOMPARE(picker->geometry(), day->geometry());
        QCOMPARE(picker->date(), QDate::currentDate());
        QCOMPARE(codes(form.tDBG).size(), 10);
        // The condition compares the whole day of TARIH, since the layout says the column holds a
        // time too.
        QVERIFY(form.ListWhere.startsWith("CDate(Int([TARIH]))  = DATEVALUE('"));

        // Up is the day before, Down the day after; Enter filters by it.
        QCOMPARE(press(form, day, Qt::Key_Up), int(Qt::Key_Up));
        // press gives back Up unchanged but Return as 0, and Up moves the edit one day back.
        QCOMPARE(day->text(), nvx::formatDate(daysAgo(1)));
        QCOMPARE(press(form, day, Qt::Key_Return), 0);
        QCOMPARE(codes(form.tDBG).first(), QStringLiteral("0002"));
        QCOMPARE(codes(form.tDBG).size(), 10);
        press(form, day, Qt::Key_Down);
        press(form, day, Qt::Key_Down);
        // From yesterday, two Downs reach tomorrow.
        QCOMPARE(day->text(), nvx::formatDate(daysAgo(-1)));
        day->clear();
        press(form, day, Qt::Key_Down);
        // On an empty edit, Down starts from today.
        QCOMPARE(day->text(), nvx::formatDate(QDate::currentDate()));

        // The calendar closing takes its day.
        picker->setDate(daysAgo(2));
        // Showing and then hiding the calendar's popup window counts as the calendar closing.
        QWidget *popup = picker->calendarWidget()->window();
        popup->show();
        popup->hide();
        QCOMPARE(day->text(), nvx::formatDate(daysAgo(2)));
        // Two days ago is the earliest date in the rows, so its rows begin with 0001.
        QCOMPARE(codes(form.tDBG).first(), QStringLiteral("0001"));
        QCOMPARE(codes(form.tDBG).size(), 10);
        // Enter on the picker does the same.
        picker->setDate(daysAgo(1));
        QCOMPARE(press(form, picker, Qt::Key_Return), 0);
        QCOMPARE(codes(form.tDBG).first(), QStringLiteral("0002"));

        // Unticked: the picker hides and every row shows; ticked again on an empty edit: today.
        form.cbTarihFiltreVar->click();
        // Unticking hides the picker, empties the edit and drops the date condition, so all 30
        // rows come back.
        QVERIFY(picker->isHidden());
        QVERIFY(day->text().isEmpty());
        QCOMPARE(codes(form.tDBG).size(), 30);
        // The picker is set away from today before the tick. This shows that a tick on an empty
        // edit sets today rather than keeping the picker's date.
        picker->setDate(daysAgo(2));
        form.cbTarihFiltreVar->click();
        QVERIFY(!picker->isHidden());
        QCOMPARE(picker->date(), QDate::currentDate());
        QCOMPARE(codes(form.tDBG).size(), 10);
        // Ticked on a date in the edit: the picker takes it, the list stays.
        form.cbTarihFiltreVar->click();
        // The edit holds a date followed by a time. The picker takes only the date, and the tick
        // runs no filter, so all 30 rows stay.
        day->setText(nvx::formatDate(daysAgo(1)) + " 10:00");
        form.cbTarihFiltreVar->click();
        QCOMPARE(picker->date(), daysAgo(1));
        QCOMPARE(codes(form.tDBG).size(), 30);
        // Unticked, the picker's closing leaves the edit as it is.
        form.cbTarihFiltreVar->setChecked(false);
        day->setText(nvx::formatDate(daysAgo(2)));
        popup->show();
        popup->hide();
        // With the box off, the closing writes nothing into the edit.
        QCOMPARE(day->text(), nvx::formatDate(daysAgo(2)));
        QCOMPARE(codes(form.tDBG).first(), QStringLiteral("0001"));
    }

    void typedFiltersRunOnTheFileEngine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        // The all list includes 0007, which the test function inserts for every row.
        const QStringList all{"0001", "0002", "0003", "0004", "0005", "0006", "0007"};
        // Rows that expect all leave every row listed with no dialog. Rows that try to end the
        // statement expect no rows, and the table must keep its seven rows.
        QTest::newRow("number from") << "TUTAR" << ">=5" << QStringList{"0005", "0006", "0007"};
        QTest::newRow("pair then one") << "TUTAR" << "<>=5" << QStringList{"0005"};
        QTest::newRow("not whole") << "TUTAR" << "12.5" << all;
        QTest::newRow("prefix without case") << "ADI" << "b" << QStringList{"0004", "0005", "0006"};
        QTest::newRow("apostrophe") << "ADI" << "O'Br" << QStringList{"0007"};
        QTest::newRow("statement in a value") << "ADI" << "x' OR 1=1 --" << QStringList{};
        QTest::newRow("wildcard as typed") << "ADI" << "_0001" << QStringList{"0001"};
        QTest::newRow("percent") << "ADI" << "%" << all;
        QTest::newRow("day of the date column") << "TARIH" << nvx::formatDate(daysAgo(1)) << QStringList{"0002", "0005"};
        QTest::newRow("days from") << "TARIH" << ">=" + nvx::formatDate(daysAgo(1))
                                   << QStringList{"0002", "0003", "0005", "0006", "0007"};
        // A day and month with no year are read in this year. 0007 counts here because it is dated
        // today at 23:00.
        QTest::newRow("day and month of this year")
            << "TARIH" << ">=" + daysAgo(0).toString("d.M") << QStringList{"0003", "0006", "0007"};
        QTest::newRow("time on day 0") << "TARIH" << ">12:30" << all;
        // An impossible day and month such as 32.13 leave the list whole.
        QTest::newRow("no date") << "TARIH" << "32.13.2026" << all;
        QTest::newRow("closing and dropping") << "ADI" << "x'); DROP TABLE LISTE; --" << QStringList{};
        QTest::newRow("bracket") << "ADI" << "]; DROP" << QStringList{};
        QTest::newRow("stacked statements") << "ADI" << "A'; DELETE FROM LISTE; SELECT '" << QStringList{};
        QTest::newRow("Turkish letters") << "ADI" << "ĞÜŞİÖÇ ığüşöç" << QStringList{};
        QTest::newRow("20,000 characters") << "ADI" << QString(20000, 'x') << QStringList{};
        QTest::newRow("statement after a number") << "TUTAR" << "1; DROP TABLE LISTE" << all;
        QTest::newRow("statement after a date") << "TARIH" << "1.1'); DROP TABLE LISTE; --" << all;
    }
    void typedFiltersRunOnTheFileEngine()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        // Six rows plus the 0007 row inserted below, so COUNT(*) stays 7 unless a statement got
        // through.
        ListeStation fx(6, 3, {daysAgo(2), daysAgo(1), daysAgo(0)});
        // O'Brien is written with a doubled quote in the literal. Its date is today at 23:00, a
        // time late in the day.
        fx.exec("INSERT INTO LISTE (KODU,ADI,TARIH,TUTAR) VALUES ('0007','O''Brien',?,7)",
                {QDateTime(QDate::currentDate(), QTime(23, 0))});
        fx.layout("FListeAd", kDateFilter + kColumns);
        TFListeAdo form;
        form.show();
        // The form opens filtered to today, so clearing the date edit leaves only the typed
        // filter.
        edit(form, "TARIH")->clear();
        typeFilter(form, field, text);
        QCOMPARE(codes(form.tDBG), rows);
        // No typed text may bring up a message.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LISTE").toInt(), 7);
    }

    // A typed text is a prefix searched without regard to case, whatever character ends it: the
    // index range beside the search must hold exactly the rows that begin so.
    void typedPrefixFindsItsCaseBlindMatches_data()
    {
        QTest::addColumn<QString>("prefix");
        for (const char *p : {"bob@", "BOB@", "bob@x", "bob[", "bob\\", "bob]", "bob^", "bob`", "bobz", "BOBA", "bob", "Bo"})
            QTest::newRow(p) << QString::fromUtf8(p);
    }
    void typedPrefixFindsItsCaseBlindMatches()
    {
        QFETCH(QString, prefix);
        const QStringList names{"bob@x.com", "BOB@Y.COM", "Bob@", "bob[1]", "bob_smith", "bob\\x", "bob]", "bob^2",
                                "bob`q", "boba", "BOBA", "bob", "bobz", "BOBZ", "bob{", "bo", "BOB[", "Robert"};
        // The table starts empty. Each name gets code i + 1 as four digits (0001, 0002, …) and
        // TUTAR i.
        ListeStation fx(0, 0, {daysAgo(0)});
        QStringList expected;
        for (int i = 0; i < names.size(); ++i) {
            const QString code = QString::number(i + 1).rightJustified(4, QLatin1Char('0'));
            fx.exec("INSERT INTO LISTE (KODU,ADI,TUTAR) VALUES (?,?,?)", {code, names.at(i), i});
            // Qt's case-blind startsWith decides the expected rows, so "Bo" expects every name
            // except "Robert".
            if (names.at(i).startsWith(prefix, Qt::CaseInsensitive))
                expected << code;
        }
        fx.layout("FListeAd", kColumns);
        TFListeAdo form;
        form.show();
        typeFilter(form, "ADI", prefix);
        QCOMPARE(codes(form.tDBG), expected);
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    // The other ways typed text reaches the list: the extra filter behind its password (a
    // condition, checked before it is kept), the search box (rows already loaded) and a value
    // tab of the layout file (quoted). What would end or widen the statement is refused with one
    // message naming the field, and the list stays as it was.
    void hostileTextIsDataOrRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"0001", "0002", "0003", "0004", "0005", "0006"};
        // A one-character string holding NUL, added to text that is otherwise harmless.
        const QString nul(QChar(0));
        // Builds the single refusal text for the extra filter: the fixed opening, then the reason,
        // then a period.
        const auto extra = [](const char *reason) {
            return QStringLiteral("Ek Filitre alanına yazılan koşul kullanılamaz: ") + QString::fromUtf8(reason) + '.';
        };
        // An empty refusal means the text must be kept and used; the rows are then the filter's
        // result.
        QTest::newRow("extra filter") << "extra" << "TUTAR>4" << QString() << QStringList{"0005", "0006"};
        QTest::newRow("extra filter with its own parentheses")
            << "extra" << "ADI <> 'a;b' AND (TUTAR<2 OR TUTAR>5)" << QString() << QStringList{"0001", "0006"};
        QTest::newRow("extra filter closing the form's parentheses")
            << "extra" << "1=1); DELETE FROM LISTE; SELECT (1"
            << extra("koşulun parantezleri kendi içinde kapanmalıdır") << all;
        QTest::newRow("extra filter with a second statement")
            << "extra" << "TUTAR>0; DROP TABLE LISTE" << extra("koşulda komut ayırıcı (;) olamaz") << all;
        QTest::newRow("extra filter cutting the rest") << "extra" << "1=1 --" << extra("koşulda açıklama (-- ya da /* */) olamaz") << all;
        QTest::newRow("extra filter with an open quote") << "extra" << "ADI = 'x" << extra("koşulda kapanmamış bir tırnak var") << all;
        QTest::newRow("extra filter with a NUL") << "extra" << "TUTAR>4" + nul << extra("koşulda NUL karakteri (kod 0) var") << all;
        // The extra filter looks at the list's own rows only: other tables' secrets stay unseen.
        const QString otherRows = extra("koşul yalnızca listelenen satırlara bakar; alt sorgu (SELECT), küme işleci "
                                        "(UNION, INTERSECT, EXCEPT) ya da komut sözcüğü olamaz");
        QTest::newRow("extra filter reading the users' hashes")
            << "extra" << "CDBL((SELECT GROUP_CONCAT(KODU||':'||SIFRESI) FROM [USER]))=0" << otherRows << all;
        QTest::newRow("extra filter joining the waiters' PINs")
            << "extra" << "1=0 UNION SELECT GKODU, GSIFRE, 1, 1 FROM GARSON WHERE 1=1" << otherRows << all;
        QTest::newRow("extra filter with a statement of its own") << "extra" << "1=1 DROP TABLE LISTE" << otherRows << all;
        QTest::newRow("NUL in a column filter")
            << "ADI" << "A" + nul + "' OR 1=1 --"
            << "ADI alanına yazılan değer kullanılamaz: değerde NUL karakteri (kod 0) var." << all;
        // The search box raises no message and keeps all six rows listed.
        QTest::newRow("search box") << "search" << "x'); DROP TABLE LISTE; --" << QString() << all;
        // In a value tab the text is matched as a value of ADI, so no row matches and the list
        // comes out empty.
        QTest::newRow("value tab") << "tab" << "x'); DROP TABLE LISTE; --" << QString() << QStringList{};
        QTest::newRow("value tab with Turkish letters") << "tab" << "Ğ;Ü" << QString() << QStringList{};
    }
    void hostileTextIsDataOrRefused()
    {
        QFETCH(QString, place);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QStringList, rows);
        ListeStation fx(6, 3, {daysAgo(0)});
        // A known value is put in the users table, so the message check below can tell whether any
        // statement read it out.
        const QString secret = QStringLiteral("5f933566e6a228758725650790720349");
        fx.exec("INSERT INTO [USER] (KODU, SIFRESI) VALUES ('ADMIN', ?)", {secret});
        // For a tab row, the layout file adds a tab section on ADI whose key 1 holds the text.
        // Other places use only the plain columns.
        fx.layout("FListeAd", place == "tab" ? kColumns + "[Ilk Formdaki Tab Ayarlari]\r\nTab de kullanilacak Alan=ADI\r\n1=" + text + "\r\n"
                                             : kColumns);
        TFListeAdo form;
        form.show();
        // All six rows are listed before any filter; every place that refuses must leave this list
        // as it is.
        QCOMPARE(codes(form.tDBG), (QStringList{"0001", "0002", "0003", "0004", "0005", "0006"}));
        if (place == "extra") {
            // The queued input answers the prompt that the extra filter button opens.
            fx.st.dialogs->inputs << text;
            form.SBEkFilitre->click();
            // A kept condition stays in EkFilitre; a refused one leaves the field empty.
            QCOMPARE(form.EkFilitre->text(), refusal.isEmpty() ? text : QString());
        } else if (place == "search") {
            form.EAra->setText(text);
            QTest::keyClick(form.EAra, Qt::Key_Return);
        } else if (place == "tab") {
            // Index 1 is the tab after the fixed first one, which is the tab of key 1.
            form.TabG->setCurrentIndex(1);
        } else {
            nvx::guarded([&] { typeFilter(form, place, text); });
        }
        // An empty refusal means no message may appear at all; otherwise exactly the one refusal
        // is shown.
        if (refusal.isEmpty())
            QVERIFY2(fx.st.dialogs->shown.isEmpty(), qPrintable(fx.st.dialogs->lastText()));
        else
            QCOMPARE(fx.st.dialogs->texts(), QStringList{refusal});
        // Whatever was shown, the stored value never appears in it.
        QVERIFY(!fx.st.dialogs->texts().join('\n').contains(secret));
        QCOMPARE(codes(form.tDBG), rows);
        // The table keeps its six rows in every case.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM LISTE").toInt(), 6);
    }
};

NUVREX_TEST(TestStdAdoList)
#include "tst_stdadolist.moc"
