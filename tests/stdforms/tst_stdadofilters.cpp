// The filters of the older list form base: the filter strip over the list columns (places,
// colours, the red stand-in of a failed column, following the columns), the statements the list
// sends on SQL Server as the user types, sorts, picks tabs, sets and clears the extra filter and
// clears the strip, the count label, and the failures that stop or break a refresh.
#include "stdadolisttest.h"
#include "testregistry.h"

#include "core/dialogs/tfsifregir.h"
#include "core/fsdm/params.h"
#include "platform/scripteddialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace stdadolisttest;
using stdadotest::TFCariAdo;
namespace strip = stdforms::stdado;

namespace {

// The accounts with a calculated account code and the group's name looked up in URUNGRUP.
class TFCariHesap : public TFCariAdo
{
    Q_OBJECT
public:
    explicit TFCariHesap(QWidget *parent = nullptr)
        : TFCariAdo(parent)
    {
        setObjectName(QStringLiteral("FCariHesap"));
        groups = new TDDSet(this);
        groups->eTableName = QStringLiteral("URUNGRUP");
        for (const char *name : {"KODU", "ADI", "GRUBU"})
            tDBG->AddField(QString::fromLatin1(name), core::FieldKind::String, 30);
        tDBG->AddField(QStringLiteral("AKTIF"), core::FieldKind::Boolean);
        tDBG->AddField(QStringLiteral("HESAPKODU"), core::FieldKind::String, 30, core::FieldClass::Calculated);
        tDBG->AddLookupField(QStringLiteral("GRUPADI"), core::FieldKind::String, 30, QStringLiteral("GRUBU"), groups,
                             QStringLiteral("KODU"), QStringLiteral("ADI"));
    }
    using TFStdAdo::ListWhere;
    TDDSet *groups;
};

// A column whose set-up fails.
class TFCariBozuk : public TFCariAdo
{
    Q_OBJECT
public:
    explicit TFCariBozuk(QWidget *parent = nullptr)
        : TFCariAdo(parent)
    {
        setObjectName(QStringLiteral("FCariBozuk"));
    }
    void SetupGridColumn(core::grid::DBGrid *grid, core::grid::DBGridColumn &column, core::Field *field) override
    {
        TFCariAdo::SetupGridColumn(grid, column, field);
        if (column.FieldName == QLatin1String("ADI"))
            throw core::DbError(QStringLiteral("Alan kurulamadı"));
    }
};

// The dialogs with the titles and prompts of their input boxes.
class InputDialogs : public nvx::ScriptedDialogs
{
public:
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        asked << title + '|' + prompt + '|' + value;
        return ScriptedDialogs::inputText(title, prompt, value, password);
    }
    QStringList asked;
};

// Layout text read from the form's .tnm file: a [Alanlar] section with one FIELD=Title,width line
// per list column, joined by CRLF. The four columns are KODU, ADI, TUTAR and TARIH in that order.
const QString kCariColumns = "[Alanlar]\r\nKODU=Kodu,60\r\nADI=Adı,120\r\nTUTAR=Tutar,40\r\nTARIH=Tarih,80\r\n";
// The statement of an unfiltered list: the TOP 1000 limit and the default ORDER BY KODU. The
// double space after the limit and the trailing space are part of the compared text.
const QString kFirst = "SELECT TOP 1000  * FROM [CARI] ORDER BY KODU ";

// Answers the account query with the given number of rows and writes the layout before the form
// exists, so showing the form reads it. The server log is cleared after show, so later listSelects
// calls only hold the statements that follow. The caller owns the returned form.
std::unique_ptr<TFCariAdo> shownOnServer(ServerStation &fx, const QString &layout = kCariColumns, int rows = 2)
{
    answerAccounts(fx, rows);
    fx.st.folder.writeFile("Tnm/FCariAdo.tnm", layout.toUtf8());
    auto form = std::make_unique<TFCariAdo>();
    form->show();
    fx.server->clear();
    return form;
}

// A snapshot of one filter edit: its object name, its geometry in the strip, whether it is
// enabled, its base colour and its tooltip.
struct Geometry {
    QString name;
    QRect rect;
    bool enabled;
    QColor colour;
    QString hint;
};

// Only direct children of PFilter are taken, so editors nested deeper are not counted. Sorting by
// x makes index order equal left-to-right order on screen, whatever order the edits were created
// in.
QList<Geometry> stripOf(const TFStdAdo &form)
{
    QList<Geometry> out;
    for (QLineEdit *e : form.PFilter->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        out << Geometry{e->objectName(), e->geometry(), e->isEnabled(), e->palette().color(QPalette::Base),
                        e->toolTip()};
    std::sort(out.begin(), out.end(), [](const Geometry &a, const Geometry &b) { return a.rect.x() < b.rect.x(); });
    return out;
}

} // namespace

class TestStdAdoFilters : public QObject
{
    Q_OBJECT

private slots:
    // Each edit is one pixel wider than its column's layout width and starts where the previous
    // one ends. For example, KODU at 13 with width 60+1=61 puts ADI at 74, and ADI's 120+1=121
    // puts HESAPKODU at 195.
    void filterEditsSitOverTheirColumns()
    {
        FileStation fx;
        // HESAPKODU and GRUPADI are in the layout here, so the strip gets an edit for the
        // calculated field and for the lookup field.
        fx.st.folder.writeFile("Tnm/FCariHes.tnm", "[Alanlar]\r\nKODU=Kodu,60\r\nADI=Adı,120\r\nHESAPKODU=Hesap,50\r\n"
                                                     "GRUPADI=Grup,70\r\nAKTIF=Aktif,40\r\n");
        TFCariHesap form;
        form.show();
        // The disabled edit of the calculated column keeps the panel's button colour, while
        // enabled edits take kFilterColor.
        const QColor face = form.PFilter->palette().color(QPalette::Button);
        // Each enabled edit's tooltip is this text followed by its field name. The disabled one
        // has no tooltip.
        const QString hint = "Aramak istediğiniz bilgiyi yazarak Enter a basınız. ";
        const QList<Geometry> edits = stripOf(form);
        QCOMPARE(edits.size(), 5);
        const QList<Geometry> expected{
            {"KODU", QRect(13, 5, 61, 22), true, strip::kFilterColor, hint + "KODU"},
            {"ADI", QRect(74, 5, 121, 22), true, strip::kFilterColor, hint + "ADI"},
            {"HESAPKODU", QRect(195, 5, 51, 22), false, face, ""},
            {"GRUPADI", QRect(246, 5, 71, 22), true, strip::kFilterColor, hint + "GRUPADI"},
            {"AKTIF", QRect(317, 5, 41, 22), true, strip::kFilterColor, hint + "AKTIF"},
        };
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(edits.at(i).name, expected.at(i).name);
            QCOMPARE(edits.at(i).rect, expected.at(i).rect);
            QCOMPARE(edits.at(i).enabled, expected.at(i).enabled);
            QCOMPARE(edits.at(i).colour, expected.at(i).colour);
            QCOMPARE(edits.at(i).hint, expected.at(i).hint);
        }
        QVERIFY(!edit(form, "KODU")->hasFrame());

        // Read again, the edits are made anew (one per column) and empty.
        edit(form, "ADI")->setText("x");
        // Reading the layout again must recreate the edits rather than add to them: the count
        // stays at 5, and the text typed into ADI is gone.
        form.AlanlariOku();
        QCOMPARE(form.PFilter->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 5);
        QVERIFY(edit(form, "ADI")->text().isEmpty());

        // The strip follows a column made wider and a column moved to the front.
        QHeaderView *header = form.DBG->horizontalHeader();
        // Widening KODU to 100 makes its edit 101 wide (13+101), so ADI's edit now starts at 114.
        header->resizeSection(form.DBG->modelColumn("KODU"), 100);
        QCOMPARE(edit(form, "KODU")->geometry(), QRect(13, 5, 101, 22));
        QCOMPARE(edit(form, "ADI")->x(), 114);
        // With ADI moved to visual position 0, ADI's edit takes the first slot at 13. KODU follows
        // after ADI's 121 pixels, at 134.
        header->moveSection(header->visualIndex(form.DBG->modelColumn("ADI")), 0);
        QCOMPARE(edit(form, "ADI")->x(), 13);
        QCOMPARE(edit(form, "KODU")->x(), 134);
    }

    // Lookup and calculated columns on the file engine, checked by the WHERE text in ListWhere and
    // by the number of rows that come back.
    void lookupAndAccountCodeOnTheFileEngine()
    {
        FileStation fx;
        // Accounts 120 and 200 belong to group A, and 121 and 201 belong to group B. Only group
        // A's name starts with "Gı", so the lookup filter leaves two rows.
        fx.exec("INSERT INTO URUNGRUP (KODU,ADI) VALUES ('A','Gıda'),('B','İçecek')");
        fx.exec("UPDATE CARI SET GRUBU='A' WHERE KODU IN ('120','200')");
        fx.exec("UPDATE CARI SET GRUBU='B' WHERE KODU IN ('121','201')");
        fx.st.folder.writeFile("Tnm/FCariHes.tnm", "[Alanlar]\r\nKODU=Kodu,60\r\nHESAPKODU=Hesap,50\r\n"
                                                     "GRUPADI=Grup,70\r\n");
        TFCariHesap form;
        // The lookup set is not opened by the form's constructor, so it is opened here before
        // show.
        form.groups->Open();
        form.show();
        QCOMPARE(typeFilter(form, "GRUPADI", "Gı"), 0);
        // A lookup column does not filter on its own text. It filters its key field GRUBU with a
        // sub-select on the lookup table's ADI.
        QCOMPARE(form.ListWhere, QStringLiteral("(GRUBU IN (SELECT KODU FROM URUNGRUP WHERE [ADI]  LIKE 'Gı%'))"));
        QCOMPARE(form.tDBG->RecordCount(), 2);
        // The account code column filters by the edit of KODU, sorts by KODU, and takes no mark
        // when it is no data field.
        edit(form, "GRUPADI")->clear();
        // The prefix "20" matches accounts 200 and 201, hence two rows.
        QCOMPARE(typeFilter(form, "KODU", "20"), 0);
        QCOMPARE(form.ListWhere, QStringLiteral("[KODU]  LIKE '20%' AND [KODU]  LIKE '20%'"));
        QCOMPARE(form.tDBG->RecordCount(), 2);
        // The title click gives the calculated column the sort mark, but the order stays on KODU.
        emit form.DBG->titleClick("HESAPKODU");
        QCOMPARE(form.DBG->dbColumn("HESAPKODU")->Color, strip::kSortMarkColor);
        QVERIFY(form.tDBG->CommandText.endsWith(" ORDER BY KODU "));
        // A click on the lookup title gives GRUPADI kLookupColumnColor and leaves HESAPKODU's mark
        // where it was.
        emit form.DBG->titleClick("GRUPADI");
        QCOMPARE(form.DBG->dbColumn("HESAPKODU")->Color, strip::kSortMarkColor);
        QCOMPARE(form.DBG->dbColumn("GRUPADI")->Color, strip::kLookupColumnColor);
    }

    // A column whose set-up throws still gets an edit, disabled and coloured kFailedFilterColor,
    // and the exception's message goes to status 0.
    void failedColumnGetsARedEdit()
    {
        FileStation fx;
        // ADI comes first in this layout, so the failing column is the leftmost one.
        fx.st.folder.writeFile("Tnm/FCariBoz.tnm", "[Alanlar]\r\nADI=Adı,120\r\nKODU=Kodu,60\r\n");
        TFCariBozuk form;
        form.show();
        form.AlanlariOku();
        QCOMPARE(LastStatus(0), QStringLiteral("Alan kurulamadı"));
        QLineEdit *failed = edit(form, "ADI");
        // The red edit sits at (14,1) rather than the usual (13,5) and is exactly the column width
        // (120), not width+1.
        QCOMPARE(failed->geometry(), QRect(14, 1, 120, 22));
        QVERIFY(!failed->isEnabled());
        QVERIFY(failed->text().isEmpty());
        QCOMPARE(failed->palette().color(QPalette::Base), strip::kFailedFilterColor);
        // Only one edit named ADI exists, so the failed set-up leaves no second edit behind.
        QCOMPARE(form.PFilter->findChildren<QLineEdit *>("ADI").size(), 1);
        // The next column stands where it would have stood.
        QCOMPARE(edit(form, "KODU")->geometry(), QRect(134, 5, 61, 22));
        // Moved along with the columns, the red edit keeps its own offset.
        form.DBG->horizontalHeader()->resizeSection(form.DBG->modelColumn("ADI"), 100);
        // After ADI is resized to 100, the red edit takes the new width but keeps x 14. KODU moves
        // to 13+101=114, as if ADI had a normal edit.
        QCOMPARE(failed->geometry(), QRect(14, 1, 100, 22));
        QCOMPARE(edit(form, "KODU")->x(), 114);
    }

    // On SQL Server every change of filter or order sends a new SELECT. These asserts track which
    // statements are sent and which changes send none.
    void serverListFollowsTypingAndTitles()
    {
        ServerStation fx;
        auto form = shownOnServer(fx);
        QCOMPARE(form->tDBG->CommandText, kFirst);
        // A filtered list drops the TOP 1000 limit and puts the LIKE prefix condition in WHERE.
        // The same statement is shown as status 0, and eTop is left empty.
        QCOMPARE(typeFilter(*form, "ADI", "AB"), 0);
        const QString ab = "SELECT  * FROM [CARI] WHERE [ADI]  LIKE 'AB%' ORDER BY KODU ";
        QCOMPARE(listSelects(fx), QStringList{ab});
        QCOMPARE(LastStatus(0), ab);
        QVERIFY(form->tDBG->eTop.isEmpty());
        // The same filter again sends nothing; Enter in an empty edit refreshes and passes the key on.
        fx.server->clear();
        form->btnFilitrele->click();
        // When Enter is pressed in an empty edit, typeFilter returns Key_Return instead of 0.
        // Together with the click above, this sends no statement because the filter is unchanged.
        QCOMPARE(typeFilter(*form, "TUTAR", ""), int(Qt::Key_Return));
        QVERIFY(listSelects(fx).isEmpty());
        // A title marks its column and orders by it; clicked again, the dataset's own order is back.
        emit form->DBG->titleClick("ADI");
        QCOMPARE(form->DBG->dbColumn("ADI")->Color, strip::kSortMarkColor);
        emit form->DBG->titleClick("ADI");
        QCOMPARE(form->DBG->dbColumn("ADI")->Color, QColor(Qt::white));
        // Four title clicks send four statements in order: ORDER BY ADI, then back to the default
        // (the earlier ab statement), then TUTAR, then ADI again. Marking ADI takes the mark off
        // TUTAR.
        emit form->DBG->titleClick("TUTAR");
        emit form->DBG->titleClick("ADI");
        QCOMPARE(form->DBG->dbColumn("TUTAR")->Color, QColor(Qt::white));
        QCOMPARE(listSelects(fx), (QStringList{"SELECT  * FROM [CARI] WHERE [ADI]  LIKE 'AB%' ORDER BY ADI ", ab,
                                               "SELECT  * FROM [CARI] WHERE [ADI]  LIKE 'AB%' ORDER BY TUTAR ",
                                               "SELECT  * FROM [CARI] WHERE [ADI]  LIKE 'AB%' ORDER BY ADI "}));
        // Double clicking the strip clears it: the limit is back, the mark stays.
        fx.server->clear();
        // The double click lands near the right end of the strip, beside the edits, at y 2. It
        // clears every edit and sends one statement: TOP 1000 comes back, and ORDER BY ADI from
        // the last title click stays.
        QTest::mouseDClick(form->PFilter, Qt::LeftButton, {}, QPoint(form->PFilter->width() - 40, 2));
        QVERIFY(edit(*form, "ADI")->text().isEmpty());
        QCOMPARE(listSelects(fx), QStringList{"SELECT TOP 1000  * FROM [CARI] ORDER BY ADI "});
    }

    // The tab section names the filtered field and lists n=value: caption entries. Going by the
    // expected statements, "5::" goes in unquoted, "AB:" goes in quoted, and a day.month.year
    // entry is sent with day and month swapped.
    void tabsFilterTheList_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("select");
        const QString tabs = "Tab de kullanilacak Alan=F\r\n1=5:: Beş\r\n2=AB: Ankara\r\n";
        QTest::newRow("numeric") << tabs << 1 << "SELECT  * FROM [CARI] WHERE F=5 ORDER BY KODU ";
        QTest::newRow("text") << tabs << 2 << "SELECT  * FROM [CARI] WHERE F='AB' ORDER BY KODU ";
        QTest::newRow("date") << "Tab de kullanilacak Alan=TARIH\r\n1=15.03.2026\r\n" << 1
                              << "SELECT  * FROM [CARI] WHERE TARIH='03.15.2026' ORDER BY KODU ";
    }
    // Picking tab n sends that tab's statement. Going back to tab 0 sends kFirst again, with the
    // limit restored and no tab condition.
    void tabsFilterTheList()
    {
        QFETCH(QString, settings);
        QFETCH(int, tab);
        QFETCH(QString, select);
        ServerStation fx;
        auto form = shownOnServer(fx, kCariColumns + "[Ilk Formdaki Tab Ayarlari]\r\n" + settings);
        form->TabG->setCurrentIndex(tab);
        form->TabG->setCurrentIndex(0); // "&0 HEPSI"
        QCOMPARE(listSelects(fx), (QStringList{select, kFirst}));
    }

    // The strip, the tab and the extra filter are separate parts of the WHERE. Clearing the strip
    // removes only the typed ADI condition.
    void clearingKeepsTabAndExtraFilter()
    {
        ServerStation fx;
        auto form = shownOnServer(fx, kCariColumns + "[Ilk Formdaki Tab Ayarlari]\r\nTab de kullanilacak Alan=F\r\n"
                                                     "1=5:: Beş\r\n");
        form->TabG->setCurrentIndex(1);
        // The queued input answers the extra-filter input box opened by the next click.
        fx.st.dialogs->inputs << QString("AKTIF=1");
        form->SBEkFilitre->click();
        typeFilter(*form, "ADI", "x");
        fx.server->clear();
        form->SBSil->click();
        QVERIFY(edit(*form, "ADI")->text().isEmpty());
        // Only one statement follows the clear. It keeps the tab's F=5 and the parenthesised extra
        // filter, and because a filter is still present it has no TOP limit.
        QCOMPARE(listSelects(fx), QStringList{"SELECT  * FROM [CARI] WHERE F=5 AND (AKTIF=1) ORDER BY KODU "});
    }

    // On SQL Server the extra filter is read as the server reads it ("]]" inside brackets, N'...'
    // literals, no backquotes), where a batch needs no ";": what would run beside the list is
    // refused before anything is sent.
    void extraFilterReadAsTheServerReadsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason"); // empty: the list runs with it
        // Accepted: "]]" escapes a bracket inside a bracketed name, and the ";" sits inside an
        // N'...' literal.
        QTest::newRow("a name with ]] and a national literal") << "[AD]]I] = N'Ğ;Ü'" << QString();
        // Refused: "]]" keeps the bracketed name open, so the quote is part of the name and the
        // ";" stands outside any literal.
        QTest::newRow("a batch behind ]]") << "[x]]'] IS NULL; DROP TABLE CARI; --'" << "koşulda komut ayırıcı (;) olamaz";
        QTest::newRow("a batch behind ]] in sub-selects")
            << "EXISTS(SELECT 1 AS [x]]'])); DROP TABLE CARI; SELECT * FROM CARI WHERE (EXISTS(SELECT 1 AS [y]]'])"
            << "koşul yalnızca listelenen satırlara bakar; alt sorgu (SELECT), küme işleci (UNION, INTERSECT, EXCEPT) ya "
               "da komut sözcüğü olamaz";
        // There is no ";" here, yet the command word alone is enough to refuse the text, with the
        // second reason.
        QTest::newRow("a statement without a separator") << "1=1 DROP TABLE CARI"
                                                         << "koşul yalnızca listelenen satırlara bakar; alt sorgu (SELECT), "
                                                            "küme işleci (UNION, INTERSECT, EXCEPT) ya da komut sözcüğü olamaz";
        // Backquotes are not a quote on SQL Server, so the ";" between them counts as a separator.
        QTest::newRow("backquotes quote nothing") << "ADI = `x; DROP TABLE CARI`" << "koşulda komut ayırıcı (;) olamaz";
    }
    // An accepted text shows no dialog and is sent as one statement in parentheses after WHERE,
    // still with TOP 1000. A refused text shows exactly one message, leaves EkFilitre empty and
    // reaches the server with no other statement.
    void extraFilterReadAsTheServerReadsIt()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        ServerStation fx;
        auto form = shownOnServer(fx);
        fx.st.dialogs->inputs << text;
        form->SBEkFilitre->click();
        if (reason.isEmpty()) {
            QVERIFY2(fx.st.dialogs->shown.isEmpty(), qPrintable(fx.st.dialogs->lastText()));
            QCOMPARE(listSelects(fx), QStringList{"SELECT TOP 1000  * FROM [CARI] WHERE (" + text + ") ORDER BY KODU "});
        } else {
            QCOMPARE(fx.st.dialogs->texts(), QStringList{"Ek Filitre alanına yazılan koşul kullanılamaz: " + reason + "."});
            QVERIFY(form->EkFilitre->text().isEmpty());
            QVERIFY(fx.server->others().isEmpty());
        }
    }

    void extraFilterBehindItsPassword()
    {
        ServerStation fx;
        // This replaces the global dialogs with the recording ones, so the input box's title,
        // prompt and prefilled value can be checked. The fixture's dialogs are put back at the
        // end.
        auto dialogs = std::make_shared<InputDialogs>();
        nvx::setDialogs(dialogs);
        auto form = shownOnServer(fx);
        // The dataset's own eFilter comes first in the WHERE. The extra filter is ANDed after it
        // in parentheses.
        form->tDBG->eFilter = "ACTIVE=1";
        form->resize(900, 500);

        dialogs->inputs << QString("A=1 OR 1=1");
        form->SBEkFilitre->click();
        // The first ask has an empty prefilled value.
        QCOMPARE(dialogs->asked, QStringList{"Ek Filitreyi Giriniz|Ek Filitre|"});
        QCOMPARE(form->EkFilitre->text(), QStringLiteral("A=1 OR 1=1"));
        QVERIFY(form->EkFilitre->isVisibleTo(form.get()));
        // The date-filter switch stands 101 pixels left of the visible extra-filter label, and it
        // keeps that offset after a resize.
        QCOMPARE(form->cbTarihFiltreVar->x(), form->EkFilitre->x() - 101);
        // The switch stays beside the label when the form changes size.
        form->resize(1000, 500);
        QCOMPARE(form->cbTarihFiltreVar->x(), form->EkFilitre->x() - 101);
        QCOMPARE(listSelects(fx),
                 QStringList{"SELECT TOP 1000  * FROM [CARI] WHERE ACTIVE=1 AND (A=1 OR 1=1) ORDER BY KODU "});

        // Cancelled, or the same text: nothing changes.
        fx.server->clear();
        // The first click has no queued input, so the box is cancelled. The second click answers
        // with the same text and is asked with that text prefilled. Neither click sends a
        // statement.
        form->SBEkFilitre->click();
        dialogs->inputs << QString("A=1 OR 1=1");
        form->SBEkFilitre->click();
        QCOMPARE(dialogs->asked.last(), QStringLiteral("Ek Filitreyi Giriniz|Ek Filitre|A=1 OR 1=1"));
        QVERIFY(listSelects(fx).isEmpty());

        // Emptied, the label hides and the switch is back in its row.
        dialogs->inputs << QString();
        form->SBEkFilitre->click();
        QVERIFY(!form->EkFilitre->isVisibleTo(form.get()));
        QVERIFY(form->GBALt->layout()->indexOf(form->cbTarihFiltreVar) >= 0);
        QCOMPARE(listSelects(fx), QStringList{"SELECT TOP 1000  * FROM [CARI] WHERE ACTIVE=1 ORDER BY KODU "});

        // With its password set, a wrong entry offers no input box.
        SetParam("Sistem", "Ek Filitre Şifresi", "gizli");
        core::SetModalRunner([](QWidget *w) {
            auto *dialog = qobject_cast<TFSifreGir *>(w);
            dialog->ESifre->setText("yanlış");
            dialog->BtnPost->click();
            return dialog->result();
        });
        const qsizetype asked = dialogs->asked.size();
        form->SBEkFilitre->click();
        QCOMPARE(dialogs->asked.size(), asked);
        QCOMPARE(dialogs->lastText(), QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"));
        nvx::setDialogs(fx.st.dialogs);
    }

    // Only an unfiltered list that brings exactly 1000 rows, the TOP limit, shows the first-rows
    // text. Every other count shows a total with "." as the thousands separator, also in English.
    void countLabel_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("label");
        QTest::newRow("first rows") << 1000 << false << false << "İlk 1000 Kayıt ... Hepsi İçin % İle Filitreleyiniz... ";
        QTest::newRow("fewer") << 4 << false << false << "Toplam : 4 Kayıt";
        QTest::newRow("thousands") << 1234 << true << false << "Toplam : 1.234 Kayıt";
        QTest::newRow("whole past 100000") << 123456 << true << false << "Toplam : 123.456 Kayıt";
        QTest::newRow("none") << 0 << false << false << "Toplam : 0 Kayıt";
        QTest::newRow("english") << 1234 << true << true << "Total : 1.234 Records";
        // A filtered list that happens to bring 1000 rows has no limit to speak of.
        QTest::newRow("filtered thousand") << 1000 << true << false << "Toplam : 1.000 Kayıt";
    }
    // An unfiltered case refreshes the label by calling RecordNoShow directly. A filtered case
    // relies on the refresh that typing a filter causes.
    void countLabel()
    {
        QFETCH(int, rows);
        QFETCH(bool, filtered);
        QFETCH(bool, english);
        QFETCH(QString, label);
        ServerStation fx;
        auto form = shownOnServer(fx, kCariColumns, rows);
        // TranslateMessages is set after the form is shown but before the label is written, so
        // only the label text depends on it.
        TranslateMessages = english;
        if (filtered)
            typeFilter(*form, "ADI", "A");
        else
            form->RecordNoShow();
        QCOMPARE(form->LCount->text(), label);
    }

    // A pending edit is posted before the refresh. When the UPDATE fails, the message is shown, no
    // SELECT is sent and the dataset stays in Edit.
    void failedPostStopsTheRefresh()
    {
        ServerStation fx;
        auto form = shownOnServer(fx);
        // Prefix matching makes any statement starting with UPDATE fail.
        fx.server->fail("UPDATE", "Kayıt kilitli", QString(), core::RecordingBackend::Match::Prefix);
        TDDSet *list = form->tDBG;
        list->Edit();
        list->FieldByName("ADI")->setAsString("abx");
        form->btnFilitrele->click();
        QVERIFY2(fx.st.dialogs->lastText().startsWith("Kayıt yapılamadı : ")
                     && fx.st.dialogs->lastText().contains("Kayıt kilitli"),
                 qPrintable(fx.st.dialogs->lastText()));
        QVERIFY(listSelects(fx).isEmpty());
        QCOMPARE(list->State(), core::DataSetState::Edit);
    }

    void failingStatementIsShownAndTheFormStaysUsable()
    {
        ServerStation fx;
        auto form = shownOnServer(fx);
        // The regex makes only the SELECT whose WHERE begins with "(XYZ(" fail. Other statements
        // still succeed, which is what lets the list reopen later.
        fx.server->fail("^SELECT .* WHERE \\(XYZ\\(\\)", "Incorrect syntax near ')'", QString(),
                        core::RecordingBackend::Match::Regex);
        fx.st.dialogs->inputs << QString("XYZ()");
        form->SBEkFilitre->click();
        QVERIFY2(fx.st.dialogs->lastText().contains("Incorrect syntax"), qPrintable(fx.st.dialogs->lastText()));
        // After the failed statement the dataset is closed and the label shows 0 rows. An empty
        // extra filter then reopens it with the two rows shownOnServer answers by default.
        QVERIFY(!form->tDBG->Active());
        QCOMPARE(form->LCount->text(), QStringLiteral("Toplam : 0 Kayıt"));
        fx.st.dialogs->inputs << QString();
        form->SBEkFilitre->click();
        QVERIFY(form->tDBG->Active());
        QCOMPARE(form->LCount->text(), QStringLiteral("Toplam : 2 Kayıt"));
    }

    // The grid view's sorting becomes eOrder as field numbers: TUTAR descending becomes "3 DESC"
    // and KODU ascending becomes "1". The dataset is reopened with that order.
    void gridViewSortingOrdersByFieldNumbers()
    {
        ServerStation fx;
        auto form = shownOnServer(fx);
        core::grid::GridView view;
        view.setDataSource(form->dsDBG);
        view.setSorting({{"TUTAR", true}, {"KODU", false}});
        form->GridDataControllerSortingChanged(&view);
        QCOMPARE(form->tDBG->eOrder, QStringLiteral("3 DESC,1"));
        QVERIFY(form->tDBG->Active());
        QVERIFY2(listSelects(fx).last().endsWith(" ORDER BY 3 DESC,1 "), qPrintable(listSelects(fx).last()));
    }
};

NUVREX_TEST(TestStdAdoFilters)
#include "tst_stdadofilters.moc"
