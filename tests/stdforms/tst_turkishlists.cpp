// Turkish names in the lists of both list form bases on the file engine, as a manager uses them:
// the text typed into the filter, the rows the list then shows and their order after a header
// click (the Turkish alphabet, blind to case); the value tabs; the filter edit's operators.
#include "stdadolisttest.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/grid/filterrow.h"
#include "core/grid/stdgrid.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

using namespace stdformtest;

// A list form of the first base over table ADLAR.
class TFAdlar : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFAdlar(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        // The object name is the key the stored settings use: valueTabMatchesEverySpelling inserts
        // its FORMLAR row under 'FAdlar'.
        setObjectName(QStringLiteral("FAdlar"));
        setWindowTitle(QStringLiteral("Adlar"));
        // No order is set, so in these tests the order comes from the header click.
        tDBG->eTableName = QStringLiteral("ADLAR");
    }
};

// The same table in the second base, ordered by name.
class TFAdlarAdo : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFAdlarAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        // The layout written in filterEditOfTheSecondBase for this form is Tnm/FAdlarAd.tnm.
        setObjectName(QStringLiteral("FAdlarAdo"));
        setWindowTitle(QStringLiteral("Adlar"));
        tDBG->eTableName = QStringLiteral("ADLAR");
        // Ordered by ADI from the start, so this list shows the alphabet without any header click.
        tDBG->eOrder = QStringLiteral("ADI");
    }
};

namespace {

// Every Turkish letter in both cases, first and inside, with an index on the name as the
// program's tables have.
struct AdlarStation : FileStation {
    AdlarStation()
    {
        exec("CREATE TABLE ADLAR (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, SEHIR TEXT COLLATE NOCASE)");
        exec("CREATE INDEX IX_ADLAR_ADI ON ADLAR (ADI)");
        const QList<QStringList> rows = {
            {"Zeynep", "İzmir"}, {"özlem", "izmir"}, {"Ömer", "IZMIR"}, {"Şeker Ltd", "Ankara"}, {"şule", "Ankara"},
            {"Işık", "Ankara"},  {"ılgaz", "Ankara"}, {"İsmail", "Ankara"}, {"irfan", "Ankara"},  {"Çelik", "Ankara"},
            {"çiğdem", "Ankara"}, {"AĞAÇ", "Ankara"}, {"Uğur", "Ankara"},  {"ümit", "Ankara"},    {"Üzüm", "Ankara"},
            {"Ali", "Ankara"},   {"Ahmet", "Ankara"}, {"O'Brien", "Ankara"}, {"Mehmet", "Ankara"},
        };
        // KODU runs from 1 to 19 in insertion order.
        int code = 0;
        for (const QStringList &r : rows)
            exec("INSERT INTO ADLAR (KODU,ADI,SEHIR) VALUES (?,?,?)", {QString::number(++code), r.at(0), r.at(1)});
    }
};

// The Turkish alphabet, blind to case. Ç follows C, Ğ sits between G and H (so "AĞAÇ" precedes
// "Ahmet"), ı/I precedes i/İ, Ö follows O, Ş follows S and Ü follows U. Within a letter, later
// letters decide, so "ılgaz" precedes "Işık" because l precedes ş.
const QStringList kAlphabetical{"AĞAÇ",  "Ahmet",  "Ali",  "Çelik", "çiğdem",    "ılgaz", "Işık",
                                "irfan", "İsmail", "Mehmet", "O'Brien", "Ömer", "özlem", "Şeker Ltd",
                                "şule",  "Uğur",   "ümit", "Üzüm",  "Zeynep"};

QStringList names(TDDSet *ds)
{
    // A closed dataset gives a one-item marker list, so a test expecting names fails with a
    // readable value.
    if (!ds->Active())
        return {QStringLiteral("<closed>")};
    QStringList out;
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->valueAt(r, ds->FieldByName(QStringLiteral("ADI"))->Index()).toString();
    return out;
}

void typeFilter(TFStdDev &form, const QString &field, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(form.DBG->filterRow()->editor(field));
    QVERIFY2(edit, qPrintable(field));
    edit->setText(text); // keyClicks takes ASCII only
    // setText does not emit textEdited, which Qt fires only for user edits, so it is emitted by
    // hand to reach handlers that react to typing. Return then applies the filter.
    emit edit->textEdited(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void clickHeader(TFStdDev &form, const QString &field)
{
    QHeaderView *header = form.DBG->horizontalHeader();
    const int section = form.DBG->modelColumn(field);
    // sectionViewportPosition already allows for scrolling, so the point is the centre of the ADI
    // section as it is shown.
    const QPoint p(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class TestTurkishLists : public QObject
{
    Q_OBJECT

private slots:
    void typedFilterAndHeaderClick_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed: the alphabet") << "" << kAlphabetical;
        QTest::newRow("şe finds Şeker") << "şe" << QStringList{"Şeker Ltd"};
        QTest::newRow("ŞU finds şule") << "ŞU" << QStringList{"şule"};
        QTest::newRow("ÖZ finds özlem") << "ÖZ" << QStringList{"özlem"};
        QTest::newRow("çel finds Çelik") << "çel" << QStringList{"Çelik"};
        QTest::newRow("Ç") << "Ç" << QStringList{"Çelik", "çiğdem"};
        QTest::newRow("ü") << "ü" << QStringList{"ümit", "Üzüm"};
        QTest::newRow("uğ") << "uğ" << QStringList{"Uğur"};
        QTest::newRow("ağa") << "ağa" << QStringList{"AĞAÇ"};
        // A leading % lets the text match inside a name. Without it, text matches only at the
        // start: "a" finds the three names starting with A, but not "ılgaz" or "Zeynep".
        QTest::newRow("Ğ inside") << "%Ğ" << QStringList{"AĞAÇ", "çiğdem", "Uğur"};
        // Dotless ı matches all four forms, ı, I, i and İ. Each name is still kept only if its
        // first letter is one of them.
        QTest::newRow("ı: the four i's") << "ı" << QStringList{"ılgaz", "Işık", "irfan", "İsmail"};
        QTest::newRow("İS") << "İS" << QStringList{"İsmail"};
        // The ASCII "IS" still finds İsmail. It does not find "Işık", whose second letter is ş.
        QTest::newRow("IS on an English keyboard") << "IS" << QStringList{"İsmail"};
        QTest::newRow("ışı") << "ışı" << QStringList{"Işık"};
        QTest::newRow("a") << "a" << QStringList{"AĞAÇ", "Ahmet", "Ali"};
        // The apostrophe must reach the query as a literal character, not end a quoted string.
        QTest::newRow("apostrophe") << "o'" << QStringList{"O'Brien"};
    }
    void typedFilterAndHeaderClick()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        AdlarStation fx;
        TFAdlar form;
        // The guard closes the form on every way out of the test, including the early return of a
        // failed QCOMPARE.
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        // Waiting for exposure lays out the header before clickHeader computes its point.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickHeader(form, "ADI");
        QCOMPARE(form.ListDataSet()->eOrder, QStringLiteral("ADI"));
        if (!typed.isEmpty())
            typeFilter(form, "ADI", typed);
        // Filtering keeps the order set by the header click, so every expected list is in alphabet
        // order.
        QCOMPARE(names(form.ListDataSet()), shown);
    }

    void descendingIsTheAlphabetBackwards()
    {
        AdlarStation fx;
        TFAdlar form;
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickHeader(form, "ADI");
        clickHeader(form, "ADI");
        // A second click on the same header turns the ascending order into "ADI DESC".
        QCOMPARE(form.ListDataSet()->eOrder, QStringLiteral("ADI DESC"));
        QStringList backwards = kAlphabetical;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(names(form.ListDataSet()), backwards);
    }

    // A value tab compares its value with the column: every spelling of İzmir.
    void valueTabMatchesEverySpelling()
    {
        AdlarStation fx;
        // TABALAN names the column the tabs compare with, and TABS holds one tab per
        // "\r\n"-separated line.
        fx.exec("INSERT INTO FORMLAR (FORMADI,MAXKAYIT,TABALAN,TABS) VALUES ('FAdlar',1000,'SEHIR',?)",
                {QStringLiteral("&1 İZMİR\r\n&2 ANKARA")});
        TFAdlar form;
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickHeader(form, "ADI");
        // Index 1 is the İZMİR tab, as the expected names show.
        form.TabG->setCurrentIndex(1);
        // All three spellings, İzmir, izmir and IZMIR, equal İZMİR. The rows stay in name order
        // after the header click.
        QCOMPARE(names(form.ListDataSet()), (QStringList{"Ömer", "özlem", "Zeynep"}));
    }

    // The second base's filter edit: a prefix, an equality and an order comparison as typed.
    void filterEditOfTheSecondBase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("prefix") << "şe" << QStringList{"Şeker Ltd"};
        QTest::newRow("equality") << "=ŞULE" << QStringList{"şule"};
        // "=ismaıl" mixes dotless ı and lowercase i and still equals İsmail.
        QTest::newRow("equality with the i's") << "=ismaıl" << QStringList{"İsmail"};
        // ">=Ş" keeps Ş and every later letter, T, U, Ü up to Z, but not S.
        QTest::newRow("from Ş on") << ">=Ş" << QStringList{"Şeker Ltd", "şule", "Uğur", "ümit", "Üzüm", "Zeynep"};
        // "<Ç" keeps only the A names, since the data has no B or C names.
        QTest::newRow("before Ç") << "<Ç" << QStringList{"AĞAÇ", "Ahmet", "Ali"};
    }
    void filterEditOfTheSecondBase()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        AdlarStation fx;
        // The layout file gives the second base its three columns and their captions.
        fx.st.folder.writeFile("Tnm/FAdlarAd.tnm", "[Alanlar]\r\nKODU=Kodu,60\r\nADI=Adı,120\r\nSEHIR=Şehir,80\r\n");
        TFAdlarAdo form;
        const auto closing = qScopeGuard([&form] { form.close(); });
        form.show();
        QCOMPARE(names(form.tDBG), kAlphabetical);
        // The helper must return 0 before the shown names are checked.
        QCOMPARE(stdadolisttest::typeFilter(form, "ADI", typed), 0);
        QCOMPARE(names(form.tDBG), shown);
    }
};

NUVREX_TEST(TestTurkishLists)
#include "tst_turkishlists.moc"
