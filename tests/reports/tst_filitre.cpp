// The query report form on the file engine: loading the report file, running the rows to the
// text viewer, groups, refusals, database errors, the branch row, the design page, the value
// keys, and the tools around a report (menu entry, rights, design front end, other outputs).
#include "captions.h"
#include "queryreporttest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/querydesignhook.h"
#include "core/textreport/template/templatecontext.h"
#include "reports/queryreport/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace queryreporttest;

namespace {

// The detail line of the report design has one slot per column, and the price slot starts with $
// and carries :N. Several tests compare the copied design files against this text, so editing it
// changes their expected bytes too.
const QString kDetail = QStringLiteral("{[KODU    ] [ADI        ] [$FIYAT:N  ]}");

// A form class opened by name that later capabilities provide; here a stand-in.
struct StandIn {
    // Registers a factory under the class name, so opening that form class by name yields a bare
    // QDialog. When childName is given, the dialog also holds a QPlainTextEdit with that object
    // name. The lambda captures childName by value, so the factory keeps its own copy after the
    // constructor returns.
    explicit StandIn(const QString &className, const QString &childName = QString())
        : name(className)
    {
        core::RegisterFormClass(className, [childName](QWidget *parent) -> QWidget * {
            auto *w = new QDialog(parent);
            if (!childName.isEmpty())
                (new QPlainTextEdit(w))->setObjectName(childName);
            return w;
        });
    }
    // Unregisters the class when the object leaves scope, so a registration made inside one test
    // does not reach the next. The name field is kept only for this call.
    ~StandIn() { core::UnregisterFormClass(name); }
    QString name;
};

} // namespace

// Each slot builds its own QueryStation before touching the form. Globals that the form reads
// while loading, such as ListOutputKind or UserLevel, are set before qs.open().
class TestFilitre : public QObject
{
    Q_OBJECT

private slots:
    // Opens the default report and follows the whole loading path. The title comes from the
    // design's title line and the SQL from the first line. The file is copied into Rprs byte for
    // byte and into Tsr without its SQL and output-kind lines.
    void loadFillsTheFormAndCopiesTheFile()
    {
        QueryStation qs;
        ListOutputKind = 3;
        auto f = qs.open();
        QCOMPARE(f->windowTitle(), QStringLiteral("Sorgu"));
        // expandedTo returns the actual size only when both sides are at least 428 by 578. The
        // form may therefore be larger than designed, but never smaller.
        QCOMPARE(f->size().expandedTo(QSize(428, 578)), f->size()); // the designed size at least
        QCOMPARE(f->Panel1->text(), QStringLiteral("URUN LİSTESİ"));
        QCOMPARE(f->ReportSql(), QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1"));
        QCOMPARE(f->NRaporAdi->text(), qs.st.folder.filePath(QStringLiteral("Rpr/URUNLER.RPR")));
        // The memo holds the file as read, with carriage returns removed and the final line break
        // dropped. For example, "A\r\nB\r\n" becomes "A\nB".
        QCOMPARE(f->MMTasarim->toPlainText(), QString::fromUtf8(kUrunler).remove(u'\r').chopped(1));
        // Rows 0 and 6 of the condition grid, the order box and the group box all get the same
        // three-entry column list with FIYAT third. None of them has an entry chosen yet.
        for (QComboBox *c : {f->TableCB[0], f->TableCB[6], f->OrderByEdit, f->GruplaE}) {
            QCOMPARE(c->count(), 3);
            QCOMPARE(c->itemText(2), QStringLiteral("FIYAT"));
            QVERIFY(c->currentText().isEmpty());
        }
        QCOMPARE(ListOutputKind, 0); // line 2
        QCOMPARE(f->RGCiktiTuru->itemIndex(), 0);
        // 75 is the station's line count for Windows output.
        // betweenGivesTheWorkingSqlAndConditionLine checks the same value under its parameter
        // name.
        QCOMPARE(f->ESS->text(), QStringLiteral("75"));
        QCOMPARE(f->PC->currentIndex(), 0);
        QVERIFY(f->BDizayn->isHidden());
        // Tsr keeps only the title line and kDetail, each ending in CRLF. The SQL line and the
        // output-kind line of kUrunler are left out.
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Tsr/URUNLER.RPR")),
                 QByteArray("URUN L\xC4\xB0STES\xC4\xB0\r\n") + kDetail.toUtf8() + "\r\n");
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rprs/URUNLER.RPR")), kUrunler);
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rpr/URUNLER.RPR")), kUrunler);
        QVERIFY(qs.st.dialogs->shown.isEmpty());
    }

    // At the station's font every output kind and every caption of the report page stands whole:
    // the form is larger than designed where its captions need it.
    void captionsShowWhole()
    {
        QueryStation qs;
        auto f = qs.open();
        // Waits until the window is exposed, so layout and geometry are settled before the
        // captions are measured.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // Eight output kinds. Index 4 is used below for the chart, and indexes 6 and 7 for the two
        // designed outputs.
        QCOMPARE(f->RGCiktiTuru->count(), 8);
        const QStringList cut = testsupport::cutCaptions(f->Rapor);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // The second line of the file picks the output kind. A bare 7 falls back to 2 when no FR3
    // design exists. A padded 7 is accepted once the design exists, and the design button then
    // shows. An empty line is not read as a kind, so the preset 5 stays and the blank line is kept
    // in Tsr ahead of the detail.
    void outputLine_data()
    {
        QTest::addColumn<QByteArray>("secondLine");
        QTest::addColumn<bool>("fr3Design");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("designButton");
        QTest::addColumn<QByteArray>("tsr");
        const QByteArray detail = kDetail.toUtf8() + "\r\n";
        QTest::newRow("7 without its FR3 design") << QByteArray("7") << false << 2 << false << detail;
        QTest::newRow("7 with its FR3 design") << QByteArray(" 7 ") << true << 7 << true << detail;
        QTest::newRow("empty line stays in the design") << QByteArray("") << false << 5 << false
                                                        << QByteArray("\r\n") + detail;
    }
    // ListOutputKind starts at 5 so that the empty-line row can show nothing overwrote it. In
    // every row, Rprs must hold the written file byte for byte, blank line included.
    void outputLine()
    {
        QFETCH(QByteArray, secondLine);
        QFETCH(bool, fr3Design);
        QFETCH(int, chosen);
        QFETCH(bool, designButton);
        QFETCH(QByteArray, tsr);
        QueryStation qs;
        ListOutputKind = 5;
        const QByteArray file = "SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1\r\n" + secondLine + "\r\n" + kDetail.toUtf8() + "\r\n";
        qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), file);
        if (fr3Design)
            qs.st.folder.writeFile(QStringLiteral("FR3/URUNLER.FR3"), "<design/>");
        auto f = qs.open();
        QCOMPARE(f->RGCiktiTuru->itemIndex(), chosen);
        QCOMPARE(ListOutputKind, chosen);
        QCOMPARE(f->BDizayn->isVisible(), designButton);
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Tsr/URUNLER.RPR")), tsr);
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rprs/URUNLER.RPR")), file);
    }

    // With only an SQL line, the column lists stay empty even though the SQL selects KODU, and the
    // design text is empty. Kind 3 is kept because there is no second line, and no dialog appears.
    void aFileWithOnlyItsSqlLine()
    {
        QueryStation qs;
        ListOutputKind = 3;
        qs.st.folder.writeFile(QStringLiteral("Rpr/BOS.RPR"), "SELECT KODU FROM URUN\r\n");
        auto f = qs.open(QStringLiteral("BOS.RPR"));
        QCOMPARE(f->TableCB[0]->count(), 0);
        QVERIFY(f->DesignText().isEmpty());
        QCOMPARE(f->RGCiktiTuru->itemIndex(), 3);
        QVERIFY(qs.st.dialogs->shown.isEmpty());
    }

    // A missing file is reported with its full path ahead of the message text. The Rpr folder is
    // present afterwards, and the form still opens and shows.
    void aMissingFileIsSaid()
    {
        QueryStation qs;
        auto f = qs.open(QStringLiteral("YOK.RPR"));
        QCOMPARE(qs.st.dialogs->lastText(),
                 qs.st.folder.filePath(QStringLiteral("Rpr/YOK.RPR")) + QStringLiteral(" Rapor Dosyasi Bulunamadi"));
        QVERIFY(QFileInfo(qs.st.folder.filePath(QStringLiteral("Rpr"))).isDir());
        QVERIFY(f->isVisible());
    }

    // Each row sets condition row 0 to a field and a range, and an empty bound leaves that side
    // open. FIYAT with only 10 as the last bound keeps ADA and ONEIL, while only 20 as the first
    // bound keeps BAL and CAM. A value with an apostrophe matches the stored code. A value holding
    // a double quote and a comment marker matches no product instead of widening the filter.
    void rowsReachTheViewer_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("products");
        QTest::newRow("between") << "KODU" << "A" << "B" << QStringList{"ADA", "BAL"};
        QTest::newRow("number, last only") << "FIYAT" << "" << "10" << QStringList{"ADA", "ONEIL"};
        QTest::newRow("number, first only") << "FIYAT" << "20" << "" << QStringList{"BAL", "CAM"};
        QTest::newRow("apostrophe in a value") << "KODU" << "O'NEIL" << "O'NEIL" << QStringList{"ONEIL"};
        QTest::newRow("a value cannot close its literal") << "KODU" << "x\" OR 1=1 --" << "" << QStringList{};
    }
    // One click must give exactly one viewer with the expected products and no dialog. The
    // condition line is built from the raw field and bounds, joined by " .. " even when one bound
    // is empty, and ends with a comma.
    void rowsReachTheViewer()
    {
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, products);
        QueryStation qs;
        auto f = qs.open();
        setRow(*f, 0, field, first, last);
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        QCOMPARE(qs.viewers.size(), 1);
        QCOMPARE(qs.shownProducts(), products);
        // The text-report engine trims the line it prints.
        QCOMPARE(ReportConditions, QStringLiteral(" Koşullar : ") + field + QStringLiteral(": ") + first
                                       + QStringLiteral(" .. ") + last + QStringLiteral(","));
        // After the report is shown, FSDM->q is no longer active.
        QVERIFY(!FSDM->q->Active());
    }

    // With a range on KODU, the stored condition is wrapped in parentheses and joined by AND to a
    // BETWEEN clause. ConditionText carries the same clause with its padding and is also readable
    // as a Qt property. Each run writes the line count typed into ESS back to the station
    // parameter: 75 before the edit, 60 after it.
    void betweenGivesTheWorkingSqlAndConditionLine()
    {
        QueryStation qs;
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QStringLiteral("B"));
        f->Raporla->click();
        QCOMPARE(f->WorkingSql(),
                 QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN WHERE (1=1) AND (KODU   BETWEEN 'A' AND 'B')"));
        QCOMPARE(f->ConditionText(), QStringLiteral("KODU   BETWEEN 'A' AND 'B'  "));
        QCOMPARE(f->property("ConditionText").toString(), f->ConditionText());
        QVERIFY(qs.viewers.last().contains(QStringLiteral(" Koşullar : KODU: A .. B,")));
        QCOMPARE(qs.station(QStringLiteral("Windows Çıktısında Satır Sayısı")), QStringLiteral("75"));
        f->ESS->setText(QStringLiteral("60"));
        f->Raporla->click();
        QCOMPARE(qs.station(QStringLiteral("Windows Çıktısında Satır Sayısı")), QStringLiteral("60"));
        QCOMPARE(f->ESS->text(), QStringLiteral("60"));
    }

    // The stored SQL uses forms the file engine cannot run as written. In the working SQL, d is
    // quoted, BUGUN becomes a DATEVALUE literal, and the double-quoted LIKE pattern becomes
    // single-quoted with * read as %. So ADI LIKE '%A%' keeps ADA, BAL and CAM and drops ONEIL.
    void storedSqlRunsOnTheFileEngine()
    {
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"),
                               "SELECT KODU, ADI, FIYAT FROM URUN WHERE DATEDIFF(d,BUGUN,BUGUN+1)>0 AND ADI LIKE \"%A*\"\r\n"
                               + kDetail.toUtf8() + "\r\n");
        auto f = qs.open();
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        QVERIFY2(f->WorkingSql().contains(QLatin1String("DATEDIFF('d',DATEVALUE('28.05.2026'),DATEVALUE('28.05.2026')+1)>0")),
                 qPrintable(f->WorkingSql()));
        QVERIFY(f->WorkingSql().endsWith(QLatin1String("ADI LIKE '%A%'")));
        QCOMPARE(qs.shownProducts(), (QStringList{"ADA", "BAL", "CAM"}));
    }

    // Bounds typed as dd.MM.yyyy and the word bugun are both accepted. A sale dated before the
    // first bound is left out, and the ones from that bound up to today appear. A day that does
    // not exist in its month is refused with the field and the value, and no second viewer opens.
    void datesRunOnTheFileEngine()
    {
        QueryStation qs;
        FSDM->DB->ExecSQL(QStringLiteral("CREATE TABLE SATIS (KODU TEXT, TARIH DATETIME)"));
        // Inserts through the parameterised ExecSQL, so each date is stored as a QDateTime at
        // midnight.
        const auto sale = [](const char *kodu, QDate d) {
            FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO SATIS VALUES (?,?)"), {QString::fromUtf8(kodu), QDateTime(d, QTime(0, 0))});
        };
        sale("OCAK", QDate(2026, 1, 31));
        sale("SUBAT", QDate(2026, 2, 14));
        sale("MAYIS", QDate(2026, 5, 28));
        qs.st.folder.writeFile(QStringLiteral("Rpr/SATIS.RPR"),
                               "SELECT KODU, TARIH FROM SATIS WHERE 1=1\r\n{[KODU    ] [TARIH:D   ]}\r\n");
        auto f = qs.open(QStringLiteral("SATIS.RPR"));
        setRow(*f, 0, QStringLiteral("TARIH"), QStringLiteral("01.02.2026"), QStringLiteral("bugun"));
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        const QString shown = qs.viewers.last().join(QLatin1Char('\n'));
        QVERIFY(shown.contains(QLatin1String(" SUBAT ")));
        QVERIFY(shown.contains(QLatin1String(" MAYIS ")));
        QVERIFY(!shown.contains(QLatin1String(" OCAK ")));

        setRow(*f, 0, QStringLiteral("TARIH"), QStringLiteral("30.02.2026"), QString());
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("TARIH: 30.02.2026 geçersiz değer"));
        QCOMPARE(qs.viewers.size(), 1);
    }

    // Grouping on a field appends ORDER BY for that field and fills the order box. It also marks
    // the field's slot in the Tsr copy with ^, while the Rpr file stays untouched.
    void groupMarksTheDesignCopy()
    {
        QueryStation qs;
        auto f = qs.open();
        f->GruplaE->setEditText(QStringLiteral("KODU"));
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        QVERIFY(f->WorkingSql().endsWith(QLatin1String(" ORDER BY KODU")));
        QCOMPARE(f->OrderByEdit->currentText(), QStringLiteral("KODU"));
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Tsr/URUNLER.RPR")),
                 QByteArray("URUN L\xC4\xB0STES\xC4\xB0\r\n{[^KODU    ] [ADI        ] [$FIYAT:N  ]}\r\n"));
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rpr/URUNLER.RPR")), kUrunler);

        // FIYAT's slot already starts with $, so it gets no ^ and Tsr matches the plain design.
        f->GruplaE->setEditText(QStringLiteral("FIYAT")); // its slot starts with "$"
        // The order box is cleared, so the ORDER BY checked below can only come from the group.
        f->OrderByEdit->setEditText(QString());
        f->Raporla->click();
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Tsr/URUNLER.RPR")),
                 QByteArray("URUN L\xC4\xB0STES\xC4\xB0\r\n") + kDetail.toUtf8() + "\r\n");
        QVERIFY(f->WorkingSql().endsWith(QLatin1String(" ORDER BY FIYAT")));

        // A grouped run, then one without a group: the design prints ungrouped again.
        f->GruplaE->setEditText(QStringLiteral("KODU"));
        f->Raporla->click();
        f->GruplaE->setEditText(QString());
        f->Raporla->click();
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Tsr/URUNLER.RPR")),
                 QByteArray("URUN L\xC4\xB0STES\xC4\xB0\r\n") + kDetail.toUtf8() + "\r\n");
    }

    // BeforeOpen records the CommandTimeout in effect when the dataset opens. The report parameter
    // of 45 applies only during the run, and the dataset is back at 30 afterwards. The hook is
    // cleared before the compares, so a failing compare cannot leave it set.
    void theQueryRunsWithTheReportTimeout()
    {
        QueryStation qs;
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"), QStringLiteral("45"));
        int timeout = 0;
        FSDM->q->BeforeOpen = [&timeout](core::DataSet &d) { timeout = d.CommandTimeout; };
        auto f = qs.open();
        f->Raporla->click();
        FSDM->q->BeforeOpen = nullptr;
        QCOMPARE(timeout, 45);
        QCOMPARE(FSDM->q->CommandTimeout, 30);
    }

    // A query on QKVT_SAYIM2 prefills condition row 1 with TARIH. Both of its bounds are set to
    // the later of the two dates stored in SAYIM2, and row 0 is left free.
    void stockCountsStartAtTheLastCount()
    {
        QueryStation qs;
        FSDM->DB->ExecSQL(QStringLiteral("CREATE TABLE SAYIM2 (KODU TEXT, TARIH DATETIME)"));
        for (const QDate d : {QDate(2026, 3, 1), QDate(2026, 4, 30)})
            FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO SAYIM2 VALUES ('A',?)"), {QDateTime(d, QTime(0, 0))});
        qs.st.folder.writeFile(QStringLiteral("Rpr/SAYIM.RPR"),
                               "SELECT KODU, TARIH FROM QKVT_SAYIM2 WHERE 1=1\r\n{[KODU  ] [TARIH:D   ]}\r\n");
        auto f = qs.open(QStringLiteral("SAYIM.RPR"));
        QCOMPARE(f->TableCB[1]->currentText(), QStringLiteral("TARIH"));
        QCOMPARE(f->EDeger[1]->text(), QStringLiteral("30.04.2026"));
        QCOMPARE(f->EDegerS[1]->text(), QStringLiteral("30.04.2026"));
        QVERIFY(f->TableCB[0]->currentText().isEmpty());
    }

    // Two refusals. An extra condition naming [USER] is rejected outright. SQL with no WHERE
    // cannot take the condition rows.
    void refusalsRunNothing_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("extra condition on USER") << QByteArray("SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1")
                                                 << "AND [USER].KODU = 'A'"
                                                 << "Bu tablolarla rapor alinamaz";
        QTest::newRow("no WHERE for the row") << QByteArray("SELECT KODU, ADI, FIYAT FROM URUN") << ""
                                              << "Koşullar uygulanamadı: rapor SQL'inde WHERE yok";
    }
    // Either refusal shows exactly one message and opens no viewer. The form stays open and keeps
    // the typed values.
    void refusalsRunNothing()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QString, extra);
        QFETCH(QString, message);
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), sql + "\r\n" + kDetail.toUtf8() + "\r\n");
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QStringLiteral("B"));
        f->EkWhere->setText(extra);
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->texts(), QStringList{message});
        QVERIFY(qs.viewers.isEmpty());
        QVERIFY(f->isVisible());
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("A"));
    }

    // A failing statement shows one message naming the missing table and opens no viewer. The
    // override cursor is gone and the timeout is back at 30, so both are restored on the error
    // path as well. The report file is left as written.
    void aDatabaseErrorLeavesTheForm()
    {
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), "SELECT KODU FROM YOKTABLO WHERE 1=1\r\n" + kDetail.toUtf8() + "\r\n");
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QString());
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->shown.size(), 1);
        QVERIFY(qs.st.dialogs->lastText().contains(QLatin1String("YOKTABLO")));
        QVERIFY(qs.viewers.isEmpty());
        QVERIFY(!FSDM->q->Active());
        QCOMPARE(FSDM->q->CommandTimeout, 30);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("A"));
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rpr/URUNLER.RPR")),
                 "SELECT KODU FROM YOKTABLO WHERE 1=1\r\n" + kDetail.toUtf8() + "\r\n");
    }

    // An UPDATE is executed, not shown. Row 0 limits it to KODU B..C, so only those products get
    // FIYAT 0 and no viewer appears. The products outside the range keep their prices, which sum
    // to 15.
    void aStatementThatIsNoQueryIsExecuted()
    {
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/SIFIRLA.RPR"), "UPDATE URUN SET FIYAT=0 WHERE 1=1\r\n{[KODU]}\r\n");
        auto f = qs.open(QStringLiteral("SIFIRLA.RPR"));
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("B"), QStringLiteral("C"));
        f->Raporla->click();
        QVERIFY(qs.viewers.isEmpty());
        QCOMPARE(SqlLookup(QStringLiteral("SELECT SUM(FIYAT) FROM URUN")), QStringLiteral("15"));
    }

    // With ShowSqlWithFilters set, the final statement is shown in a dialog and the report still
    // opens. With no condition row filled, the statement is the stored one, not wrapped in
    // parentheses.
    void showSqlWithFiltersShowsTheStatement()
    {
        QueryStation qs;
        ShowSqlWithFilters = true;
        auto f = qs.open();
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->texts(), QStringList{QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1")});
        QCOMPARE(qs.viewers.size(), 1);
    }

    // The .SBL template has no braces and is printed once per record, so the three records in A..C
    // give three viewers. Each slot is as wide as its bracketed text: [KODU  ] gives 8 columns, so
    // A is followed by seven spaces, then the separating space, then ADA padded to 8.
    void rowsPerSlotsPerLineOfATemplatePerRecord()
    {
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/ETIKET.SBL"), "SELECT KODU, ADI FROM URUN WHERE 1=1 ORDER BY KODU\r\n"
                                                                 "[KODU  ] [ADI   ]\r\n");
        auto f = qs.open(QStringLiteral("ETIKET.SBL"));
        // Two entries, one for each slot in the template line.
        QCOMPARE(f->TableCB[0]->count(), 2);
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QStringLiteral("C"));
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText()));
        QCOMPARE(qs.viewers.size(), 3);
        QCOMPARE(qs.viewers.at(0).first(), QStringLiteral("A        ADA     "));
        QCOMPARE(qs.viewers.at(2).first(), QStringLiteral("C        CAM     "));
    }

    // Kind 4 opens FGrafik modally while FSDM->q is still active, and the chart's source dataset
    // is that same object. The chosen kind is kept in ListOutputKind.
    void chartAndDesignedOutputs()
    {
        QueryStation qs;
        auto f = qs.open();
        core::DataSet *charted = nullptr;
        bool open = false;
        // The check runs inside the modal callback, because only while FGrafik is up can the open
        // state of the dataset be seen.
        qs.onModal = [&](QWidget *form) {
            if (form->objectName() == u"FGrafik") {
                charted = FSDM->dsGrafik->dataSet();
                open = FSDM->q->Active();
            }
            return 0;
        };
        f->RGCiktiTuru->button(4)->click();
        f->Raporla->click();
        QCOMPARE(qs.modalForms, QStringList{QStringLiteral("FGrafik")});
        QCOMPARE(charted, static_cast<core::DataSet *>(FSDM->q));
        QVERIFY(open);
        QCOMPARE(ListOutputKind, 4);

        // The designed outputs reach their engines' runners; without a design they offer to make
        // one, and a No leaves no file behind.
        qs.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->RGCiktiTuru->button(7)->click();
        f->Raporla->click();
        QVERIFY(qs.st.dialogs->texts().last().startsWith(QStringLiteral("FR3 dizaynı bulunmadı")));
        QVERIFY(!QFile::exists(qs.st.folder.path() + QStringLiteral("/FR3/URUNLER.FR3")));
        qs.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->RGCiktiTuru->button(6)->click();
        f->Raporla->click();
        QVERIFY(qs.st.dialogs->texts().last().startsWith(QStringLiteral("FRF dizaynı bulunmadı")));
        QVERIFY(!QFile::exists(qs.st.folder.path() + QStringLiteral("/FRF/URUNLER.FRF")));
        QVERIFY(!FSDM->q->Active());
    }

    // With a branch id set and a SUBEID column, row 0 is fixed to SUBEID with both bounds at 2 and
    // disabled, and focus goes to row 1.
    void branchRowIsFixedOnce()
    {
        QueryStation qs;
        FSDM->DB->eSUBEID = QStringLiteral("2");
        qs.st.folder.writeFile(QStringLiteral("Rpr/SUBE.RPR"),
                               "SELECT KODU, SUBEID FROM URUN WHERE 1=1\r\n{[KODU  ] [SUBEID]}\r\n");
        auto f = qs.open(QStringLiteral("SUBE.RPR"));
        QCOMPARE(f->TableCB[0]->currentText(), QStringLiteral("SUBEID"));
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("2"));
        QCOMPARE(f->EDegerS[0]->text(), QStringLiteral("2"));
        QVERIFY(!f->TableCB[0]->isEnabled() && !f->EDeger[0]->isEnabled() && !f->EDegerS[0]->isEnabled());
        QVERIFY(f->TableCB[1]->isEnabled());
        QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->TableCB[1]));

        // Saving from the second page reloads the report. The branch condition is fixed again in
        // row 0 only, and row 1 comes back empty, not as a second copy.
        f->PC->setCurrentIndex(1);
        qs.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->Raporla->click(); // save and load again
        QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("Yaptığınız Değişiklikler Kaydedildi."));
        QVERIFY(f->TableCB[1]->isEnabled());
        QVERIFY(f->TableCB[1]->currentText().isEmpty());
        QVERIFY(f->EDeger[1]->text().isEmpty());
    }

    // Without the lock, the second page opens at once. With the lock, a cancelled or wrong code
    // keeps the first page and shows the refusal.
    void designPageBehindTheLock_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QVariant>("answer"); // the counter code typed; invalid: the box is cancelled
        QTest::addColumn<bool>("entered");
        QTest::newRow("not locked") << false << QVariant() << true;
        QTest::newRow("locked, no code") << true << QVariant() << false;
        QTest::newRow("locked, wrong code") << true << QVariant(QStringLiteral("x")) << false;
    }
    // Entering the second page turns the run button into Kayde&t, sets the window title to the
    // file name and maximizes the window. Going back restores &Raporla.
    void designPageBehindTheLock()
    {
        QFETCH(bool, locked);
        QFETCH(QVariant, answer);
        QFETCH(bool, entered);
        QueryStation qs;
        if (locked)
            SetParam(QStringLiteral("Yetkilendirme"), QStringLiteral("Raporlama Sistemi Sifreli"), QStringLiteral("1"));
        auto f = qs.open();
        // The answer is queued before the page switch, because the code is asked for during the
        // switch.
        qs.st.dialogs->inputs.enqueue(answer);
        f->PC->setCurrentIndex(1);
        QCOMPARE(f->PC->currentIndex(), entered ? 1 : 0);
        QCOMPARE(f->cb1->isVisible(), entered);
        QCOMPARE(f->Raporla->text(), entered ? QStringLiteral("Kayde&t") : QStringLiteral("&Raporla"));
        QCOMPARE(f->windowTitle(), entered ? QStringLiteral("URUNLER.RPR") : QStringLiteral("Sorgu"));
        QCOMPARE(bool(f->windowState() & Qt::WindowMaximized), entered);
        if (!entered) {
            QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("Yetkili Değilsiniz. Bu Modulu Kullanamazsınız..."));
            return;
        }
        f->PC->setCurrentIndex(0);
        QVERIFY(!f->cb1->isVisible());
        QCOMPARE(f->Raporla->text(), QStringLiteral("&Raporla"));
    }

    // cb1 turns on wrapping for the memo. A No to the save question leaves the file as it was. A
    // Yes writes the memo with CRLF line ends as UTF-8, unchecks cb1, returns to the first page
    // and reloads. The reload applies the new title, output kind 1 and the two slot columns.
    void savingTheDesignWritesTheFile()
    {
        QueryStation qs;
        auto f = qs.open();
        f->PC->setCurrentIndex(1);
        f->cb1->click();
        QCOMPARE(f->MMTasarim->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        f->MMTasarim->setPlainText(QStringLiteral("SELECT KODU, ADI FROM URUN WHERE 1=1\n1\nSATIŞ RAPORU\n{[KODU  ] [ADI   ]}\n"));
        qs.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->Raporla->click();
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rpr/URUNLER.RPR")), kUrunler);
        qs.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->texts().first(), QStringLiteral("Rapor Tasarımında Değişiklikleri kaydetmek İstiyor musunuz"));
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("Rpr/URUNLER.RPR")),
                 QByteArray("SELECT KODU, ADI FROM URUN WHERE 1=1\r\n1\r\nSATI\xC5\x9E RAPORU\r\n{[KODU  ] [ADI   ]}\r\n"));
        QVERIFY(!f->cb1->isChecked());
        QCOMPARE(f->MMTasarim->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(f->PC->currentIndex(), 0);
        QCOMPARE(f->Panel1->text(), QStringLiteral("SATIŞ RAPORU"));
        QCOMPARE(f->RGCiktiTuru->itemIndex(), 1);
        QCOMPARE(f->TableCB[0]->count(), 2);
    }

    // Up and Down in a value box step to the previous or next KODU in the table and show that
    // product's name in the label. At the smallest value, Up changes nothing. Down from "B' OR
    // '1'='1" gives C, the next code after it in text order, without any dialog. Any other key
    // clears the label.
    void upAndDownStepThroughValues()
    {
        QueryStation qs;
        auto f = qs.open();
        // Key clicks are delivered to the focused widget, so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->TableCB[0]->setEditText(QStringLiteral("KODU"));
        f->EDeger[0]->setFocus();
        f->EDeger[0]->setText(QStringLiteral("B"));
        QLabel *label = f->EDegerAdi[0];
        QTest::keyClick(f->EDeger[0], Qt::Key_Up);
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("A"));
        QCOMPARE(label->text(), QStringLiteral("ADA"));
        QTest::keyClick(f->EDeger[0], Qt::Key_Up); // nothing smaller: unchanged
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("A"));
        QTest::keyClick(f->EDeger[0], Qt::Key_Down);
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("B"));
        QCOMPARE(label->text(), QStringLiteral("BAL"));
        f->EDeger[0]->setText(QStringLiteral("B' OR '1'='1"));
        QTest::keyClick(f->EDeger[0], Qt::Key_Down);
        QCOMPARE(f->EDeger[0]->text(), QStringLiteral("C"));
        QTest::keyClick(f->EDeger[0], Qt::Key_X);
        QVERIFY(label->text().isEmpty());
        QVERIFY(qs.st.dialogs->shown.isEmpty());
    }

    // For a :D slot, the bounds step by days and the label shows the date with its weekday name.
    // Up from the first of a month goes to the last day of the month before. Two Downs from there
    // move two days forward. Left moves the cursor without touching the label, and a digit clears
    // it.
    void datesStepByDays()
    {
        QueryStation qs;
        qs.st.folder.writeFile(QStringLiteral("Rpr/SATIS.RPR"), "SELECT KODU FROM URUN WHERE 1=1\r\n{[KODU] [TARIH:D]}\r\n");
        auto f = qs.open(QStringLiteral("SATIS.RPR"));
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->TableCB[2]->setEditText(QStringLiteral("TARIH"));
        QLineEdit *last = f->EDegerS[2];
        last->setFocus();
        last->setText(QStringLiteral("01.03.2026"));
        QTest::keyClick(last, Qt::Key_Up);
        QCOMPARE(last->text(), QStringLiteral("28.02.2026"));
        QCOMPARE(f->EDegerSAdi[2]->text(), QStringLiteral("28.02.2026 Cumartesi"));
        QTest::keyClick(last, Qt::Key_Down);
        QTest::keyClick(last, Qt::Key_Down);
        QCOMPARE(f->EDegerSAdi[2]->text(), QStringLiteral("02.03.2026 Pazartesi"));
        QTest::keyClick(last, Qt::Key_Left);
        QCOMPARE(f->EDegerSAdi[2]->text(), QStringLiteral("02.03.2026 Pazartesi"));
        QTest::keyClick(last, Qt::Key_1);
        QVERIFY(f->EDegerSAdi[2]->text().isEmpty());

        // Down on an empty box starts from today and adds one day. Typing into an empty box is not
        // reformatted.
        last->clear();
        QTest::keyClick(last, Qt::Key_Down);
        QCOMPARE(last->text(), QDate::currentDate().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        last->clear();
        QTest::keyClicks(last, QStringLiteral("05"));
        QCOMPARE(last->text(), QStringLiteral("05")); // typing into an empty date is left alone
    }

    // The > button copies the first bound into the second and moves focus to the second bound.
    void copyButtonCopiesTheFirstValue()
    {
        QueryStation qs;
        auto f = qs.open();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->EDeger[3]->setText(QStringLiteral("B"));
        f->BtnCopy[3]->click();
        QCOMPARE(f->EDegerS[3]->text(), QStringLiteral("B"));
        QCOMPARE(f->BtnCopy[3]->text(), QStringLiteral(">"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EDegerS[3]));
    }

    // component() matches widget names regardless of case, and the index comes right after EDeger
    // or TableCB. So EDeger0s finds EDegerS[0] and edeger6SADI finds EDegerSAdi[6].
    void componentsAreFoundWithoutCase()
    {
        QueryStation qs;
        auto f = qs.open();
        QCOMPARE(f->component(QStringLiteral("EDeger0s")), static_cast<QWidget *>(f->EDegerS[0]));
        QCOMPARE(f->component(QStringLiteral("edeger6SADI")), static_cast<QWidget *>(f->EDegerSAdi[6]));
        QCOMPARE(f->component(QStringLiteral("tablecb4")), static_cast<QWidget *>(f->TableCB[4]));
    }

    // The menu button asks first, and No leaves the menu file absent. The next click, with no
    // answer queued, appends a line of the form title=file. A report without a title line uses its
    // file name on both sides, and the new line is added after the existing one.
    void menuEntry()
    {
        QueryStation qs;
        UserMenuFile = qs.st.folder.filePath(QStringLiteral("MNU/KASA.MNU"));
        auto f = qs.open();
        qs.st.dialogs->answers.enqueue(nvx::Answer::No);
        f->BitBtn1->click();
        QVERIFY(!QFile::exists(UserMenuFile));
        f->BitBtn1->click();
        QCOMPARE(qs.st.dialogs->texts().last(), QStringLiteral("Seçtiğiniz Rapor Raporlar Menüsüne Eklendi."));
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("MNU/KASA.MNU")), QByteArray("URUN L\xC4\xB0STES\xC4\xB0=URUNLER.RPR\r\n"));
        qs.st.folder.writeFile(QStringLiteral("Rpr/BOS.RPR"), "SELECT KODU FROM URUN\r\n");
        auto untitled = qs.open(QStringLiteral("BOS.RPR"));
        untitled->BitBtn1->click();
        QCOMPARE(qs.st.folder.readFile(QStringLiteral("MNU/KASA.MNU")),
                 QByteArray("URUN L\xC4\xB0STES\xC4\xB0=URUNLER.RPR\r\nBOS.RPR=BOS.RPR\r\n"));
    }

    // The rights button first opens FSifreGir. Only when the password is confirmed does FYetkiTDev
    // open, with the report file name in RightsFormCaption.
    void rightsOfTheReport()
    {
        QueryStation qs;
        // Registers TFYetkiTDev for this test only, until the object leaves scope.
        StandIn rights(QStringLiteral("TFYetkiTDev"));
        auto f = qs.open();
        qs.onModal = [](QWidget *form) {
            if (form->objectName() == u"FSifreGir") {
                EnteredPassword.clear(); // no system password is set: an empty entry passes
                PasswordConfirmed = true;
            }
            return 0;
        };
        f->SpeedButton1->click();
        QCOMPARE(qs.modalForms, (QStringList{QStringLiteral("FSifreGir"), QStringLiteral("FYetkiTDev")}));
        QCOMPARE(RightsFormCaption, QStringLiteral("URUNLER.RPR"));

        qs.modalForms.clear();
        RightsFormCaption.clear();
        qs.onModal = nullptr; // the password dialog is cancelled
        f->SpeedButton1->click();
        QCOMPARE(qs.modalForms, QStringList{QStringLiteral("FSifreGir")});
        QVERIFY(RightsFormCaption.isEmpty());
    }

    // Clicking GroupBox7 opens the TFRaporTas class by name. While it is unregistered, a message
    // names the class. Once registered, it opens as FRaporTas, and its MM memo gets the design
    // text as read, with carriage returns removed and the final break dropped.
    void designFrontEndGetsTheFile()
    {
        QueryStation qs;
        auto f = qs.open();
        QString memo;
        qs.onModal = [&memo](QWidget *form) {
            memo = form->findChild<QPlainTextEdit *>(QStringLiteral("MM"))->toPlainText();
            return 0;
        };
        core::UnregisterFormClass(QStringLiteral("TFRaporTas")); // a build without the design front end
        QTest::mouseClick(f->GroupBox7, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("Form sınıfı tanımlı değil: TFRaporTas"));
        StandIn designer(QStringLiteral("TFRaporTas"), QStringLiteral("MM"));
        QTest::mouseClick(f->GroupBox7, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(qs.modalForms, QStringList{QStringLiteral("FRaporTas")});
        QCOMPARE(memo, QString::fromUtf8(kUrunler).remove(u'\r').chopped(1));
    }

    // At user level 6, the design button shows only while kind 7 is chosen. Clicking it hands the
    // FR3 file name and the inactive master dataset, holding the stored SQL, to the design hook.
    // ReportTitle set inside the hook is empty again afterwards.
    void designButtonHandsTheQueryToTheDesigner()
    {
        QueryStation qs;
        UserLevel = 6;
        auto f = qs.open();
        QVERIFY(f->BDizayn->isHidden());
        f->RGCiktiTuru->button(7)->click();
        QVERIFY(f->BDizayn->isVisible());
        f->RGCiktiTuru->button(0)->click();
        QVERIFY(f->BDizayn->isHidden());

        QString designed, sql;
        bool active = true;
        // SetQueryDesignHook returns the hook it replaces, which is kept so it can be put back
        // once the click returns.
        const core::QueryDesignHook old = core::SetQueryDesignHook([&](const QString &name, core::DataSet *master) {
            designed = name;
            sql = static_cast<TDDSet *>(master)->CommandText;
            active = master->Active();
            ReportTitle = QStringLiteral("set while designing");
        });
        f->BDizayn->click();
        core::SetQueryDesignHook(old);
        QCOMPARE(designed, QStringLiteral("URUNLER.FR3"));
        QCOMPARE(sql, QStringLiteral("SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1"));
        QVERIFY(!active);
        QVERIFY(ReportTitle.isEmpty());

        // With rights active, level 0 and the parameter limiting menu reports to list rights, the
        // button refuses with the FR3 file name.
        RightsActive = true;
        UserLevel = 0; // no rights row: listing needs level 1
        SetParam(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("1"));
        f->BDizayn->click();
        QCOMPARE(qs.st.dialogs->lastText(), QStringLiteral("URUNLER.FR3 raporunu almaya yetkili degilsiniz."));
    }

    // Vazgec hides the form and clears both global report texts. ReportConditions was filled by
    // the run, and ReportTitle is set here by hand.
    void closingClearsTheReportTexts()
    {
        QueryStation qs;
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QString());
        f->Raporla->click();
        QVERIFY(!ReportConditions.isEmpty());
        ReportTitle = QStringLiteral("x");
        f->Vazgec->click();
        QVERIFY(!f->isVisible());
        QVERIFY(ReportConditions.isEmpty());
        QVERIFY(ReportTitle.isEmpty());
    }

    // Captions are looked up in the LANG table for the language in LanguageName. Output items keep
    // their &n accelerator ahead of the translated text. Item 7 has no LANG row here and keeps its
    // own caption.
    void captionsInAnotherLanguage()
    {
        QueryStation qs;
        LanguageName = QStringLiteral("ENGLISH");
        for (const auto &[tr, en] : {std::pair{"Ekran I", "Screen I"}, std::pair{"Alan Adı", "Field"},
                                     std::pair{"&Kapat", "&Close"}, std::pair{"Çıktı Şekli", "Output"}})
            FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO LANG VALUES ('ENGLISH',?,?)"),
                              {QString::fromUtf8(tr), QString::fromUtf8(en)});
        auto f = qs.open();
        QCOMPARE(f->RGCiktiTuru->itemText(0), QStringLiteral("&1 Screen I"));
        QCOMPARE(f->RGCiktiTuru->title(), QStringLiteral("Output"));
        QCOMPARE(f->LAlanAdi->text(), QStringLiteral("Field"));
        QCOMPARE(f->Vazgec->text(), QStringLiteral("&Close"));
        QCOMPARE(f->RGCiktiTuru->itemText(7), QStringLiteral("&8 Fast Report3"));
    }
};

NUVREX_TEST(TestFilitre)
#include "tst_filitre.moc"
