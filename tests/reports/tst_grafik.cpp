// The chart dialog over the scratch query: fields by type, bar and pie charts, the summary
// statement on the file engine, printing.
#include "../core/coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "reports/chart/tfgrafik.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#ifdef NUVREX_HAVE_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#endif

using namespace coretest;

namespace {

// The framework on a file database with a small sales table, its report in FSDM.q.
struct ChartStation {
    // Builds the file database every chart test reads. SATIS gets four rows, and then reportSql
    // runs through RunSQL. With the default query the rows total 380. Per KODU the sums are ÇORBA
    // 100 (40+60), KEBAP 250 and TATLI 30. Per day they are 5 January 310 (250+60) and 3 February
    // 70 (40+30). The tests below check against these numbers.
    explicit ChartStation(const QString &reportSql = QStringLiteral("SELECT KODU,TARIH,TUTAR FROM SATIS ORDER BY KODU"))
    {
        // BeforeConnect is cleared before the connection string is set, so connecting goes
        // straight to the station's file.
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        TMoravinDB &db = *module.DB;
        db.ExecSQL(QStringLiteral("CREATE TABLE SATIS (KODU TEXT, TARIH DATETIME, TUTAR FLOAT)"));
        // Parameters bind in the order of the question marks. Each date is stored at midnight, so
        // rows of one day hold equal TARIH values.
        const auto add = [&](const char *kodu, QDate date, double tutar) {
            db.ExecSQL(QStringLiteral("INSERT INTO SATIS (KODU,TARIH,TUTAR) VALUES (?,?,?)"),
                       {QString::fromUtf8(kodu), QDateTime(date, QTime(0, 0)), tutar});
        };
        add("ÇORBA", QDate(2026, 2, 3), 40);
        add("KEBAP", QDate(2026, 1, 5), 250);
        add("ÇORBA", QDate(2026, 1, 5), 60);
        add("TATLI", QDate(2026, 2, 3), 30);
        RunSQL(reportSql);
    }
    // st is declared before module, so the station is built before the module and is destroyed
    // after it. The constructor body can therefore use its connection string.
    Station st;
    TFSDM module{nullptr, false};
};

// Returns the combo box texts in list order, so whole lists can be compared at once.
QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TestGrafik : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. The printing test installs a chooser that captures its
    // locals by reference, and resetting it keeps a later dialog from calling it after they are
    // gone.
    void cleanup() { TFGrafik::setPrinterChooser({}); }

    // SummarySql keeps the report text up to its ORDER BY, found in either case, and wraps it as
    // the derived table TBL1. It then sums the Y field grouped by the X field. The space before
    // ORDER BY stays inside the parentheses, and without an ORDER BY the whole text is wrapped.
    // The grouping field comes from the argument, not from the report, as the second row shows
    // with TARIH selected but KODU grouped.
    void summaryStatement_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("summary");
        QTest::newRow("order by cut off")
            << "SELECT KODU,TUTAR FROM T order by KODU"
            << "SELECT KODU,SUM(TUTAR) AS TUTAR FROM (SELECT KODU,TUTAR FROM T ) AS TBL1 GROUP BY KODU";
        QTest::newRow("upper case")
            << "SELECT TARIH,TUTAR FROM T WHERE 1=1 ORDER BY TARIH DESC"
            << "SELECT KODU,SUM(TUTAR) AS TUTAR FROM (SELECT TARIH,TUTAR FROM T WHERE 1=1 ) AS TBL1 GROUP BY KODU";
        QTest::newRow("no order by: whole")
            << "SELECT KODU,TUTAR FROM T"
            << "SELECT KODU,SUM(TUTAR) AS TUTAR FROM (SELECT KODU,TUTAR FROM T) AS TBL1 GROUP BY KODU";
    }
    void summaryStatement()
    {
        QFETCH(QString, report);
        QFETCH(QString, summary);
        QCOMPARE(TFGrafik::SummarySql(report, QStringLiteral("KODU"), QStringLiteral("TUTAR")), summary);
    }

    // X offers the text and date columns, and Y offers only the numeric one. KODU, first in the
    // report, is chosen at the start, and the detail tab charts FSDM->q itself.
    void fieldsGoToTheAxesByType()
    {
        ChartStation cs;
        TFGrafik d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Grafik"));
        QVERIFY(d.windowState() & Qt::WindowMaximized);
        QCOMPARE(items(d.cbXFields), (QStringList{QStringLiteral("KODU"), QStringLiteral("TARIH")}));
        QCOMPARE(items(d.cbYFields), QStringList{QStringLiteral("TUTAR")});
        QCOMPARE(d.cbXFields->currentText(), QStringLiteral("KODU"));
        QCOMPARE(d.tcDetayOzet->tabText(0), QStringLiteral("DETAY"));
        QCOMPARE(d.tcDetayOzet->tabText(1), QStringLiteral("ÖZET"));
        QCOMPARE(d.ChartDataSet(), static_cast<core::DataSet *>(FSDM->q));
        QCOMPARE(d.BtnPost->text(), QStringLiteral("&Grafiği Hazırla"));
        QCOMPARE(d.BtnVazgec->text(), QStringLiteral("&Kapat"));
        QCOMPARE(d.Report->text(), QStringLiteral("&Yazdır"));
        d.BtnPost->click();
        QVERIFY(d.isVisible()); // preparing the chart keeps the window open
    }

#ifdef NUVREX_HAVE_CHARTS
    // A text X field gives only the pie Series2, with one slice per detail row. ÇORBA therefore
    // has two slices, and the values come sorted ascending. The slice label carries the share of
    // the total: TATLI is 30 of 380, 7.9 percent, shown as 8%. The legend marker shows the value
    // with two decimals and a decimal comma.
    void textXGivesAPieWithLegend()
    {
        ChartStation cs;
        TFGrafik d;
        d.show();
        QChart *chart = d.GChart->chart();
        QCOMPARE(chart->series(), QList<QAbstractSeries *>{d.Series2});
        const auto slices = d.Series2->slices();
        QCOMPARE(slices.size(), 4); // detail rows
        QList<double> values;
        for (QPieSlice *s : slices)
            values << s->value();
        QCOMPARE(values, (QList<double>{30, 40, 60, 250})); // ascending
        QCOMPARE(slices.first()->label(), QStringLiteral("TATLI 8%"));
        QVERIFY(slices.first()->isLabelVisible());
        QVERIFY(chart->legend()->isVisible());
        QCOMPARE(chart->legend()->markers(d.Series2).last()->label(), QStringLiteral("KEBAP   250,00"));
    }

    // A date X field gives only the bar Series1 with the legend hidden, one bar per detail row,
    // ordered by date.
    void dateXGivesABarChart()
    {
        ChartStation cs;
        TFGrafik d;
        d.show();
        d.cbXFields->setCurrentIndex(d.cbXFields->findText(QStringLiteral("TARIH")));
        QChart *chart = d.GChart->chart();
        QCOMPARE(chart->series(), QList<QAbstractSeries *>{d.Series1});
        QVERIFY(!chart->legend()->isVisible());
        QVERIFY(d.Series1->isLabelsVisible());
        QBarSet *set = d.Series1->barSets().first();
        QCOMPARE(set->color(), QColor(0x00, 0x80, 0xFF));
        QCOMPARE(set->count(), 4);
        auto *axis = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).first());
        QVERIFY(axis);
        // ascending dates, "dd mmm" with Turkish month names, day above month
        QStringList shown = axis->categories();
        // The categories may carry zero-width spaces; they are removed so that only the visible
        // text is compared.
        shown.replaceInStrings(QString(QChar(0x200B)), QString());
        QCOMPARE(shown, (QStringList{"05\nOca", "05\nOca", "03\nŞub", "03\nŞub"}));
        // Both 5 January rows come first, KEBAP 250 and ÇORBA 60, but their order between them is
        // not fixed, so their sum 310 is checked instead.
        QCOMPARE(set->at(0) + set->at(1), 310.0);
    }

    // Switching to the ÖZET tab charts qOzet, built with SummarySql from FSDM->q's text and run on
    // the same file engine with no error dialog. Back on DETAY, the chart returns to FSDM->q and
    // its four slices.
    void summaryRunsOnTheFileEngine()
    {
        ChartStation cs(QStringLiteral("SELECT KODU,TUTAR FROM SATIS order by KODU"));
        TFGrafik d;
        d.show();
        d.tcDetayOzet->setCurrentIndex(1);
        QVERIFY(cs.st.dialogs->shown.isEmpty());
        QCOMPARE(d.ChartDataSet(), static_cast<core::DataSet *>(d.qOzet));
        QCOMPARE(d.qOzet->CommandText,
                 QStringLiteral("SELECT KODU,SUM(TUTAR) AS TUTAR FROM (SELECT KODU,TUTAR FROM SATIS ) AS TBL1 GROUP BY KODU"));
        QMap<QString, double> sums;
        for (QPieSlice *s : d.Series2->slices())
            sums.insert(s->label().section(QLatin1Char(' '), 0, 0), s->value());
        QCOMPARE(sums, (QMap<QString, double>{{"ÇORBA", 100}, {"KEBAP", 250}, {"TATLI", 30}}));
        d.tcDetayOzet->setCurrentIndex(0);
        QCOMPARE(d.ChartDataSet(), static_cast<core::DataSet *>(FSDM->q));
        QCOMPARE(d.Series2->count(), 4);
    }

    // With TARIH as the only X field, the summary groups on it. Every row is stored at midnight,
    // so one group is one day: 250+60=310 and 40+30=70.
    void dateSummaryGroupsByDay()
    {
        ChartStation cs(QStringLiteral("SELECT TARIH,TUTAR FROM SATIS ORDER BY TARIH"));
        TFGrafik d;
        d.show();
        d.tcDetayOzet->setCurrentIndex(1);
        QVERIFY(cs.st.dialogs->shown.isEmpty());
        QCOMPARE(d.GChart->chart()->series(), QList<QAbstractSeries *>{d.Series1});
        QBarSet *set = d.Series1->barSets().first();
        QCOMPARE(set->count(), 2);
        QCOMPARE(set->at(0), 310.0);
        QCOMPARE(set->at(1), 70.0);
    }

    // The report text is broken only after the dialog has charted the detail rows. The summary
    // query then fails on the missing table and one error is shown. The chart stays on FSDM->q
    // with its four slices.
    void aRefusedSummaryKeepsTheChart()
    {
        ChartStation cs;
        TFGrafik d;
        d.show();
        FSDM->q->CommandText = QStringLiteral("SELECT KODU,TUTAR FROM YOKTABLO");
        d.tcDetayOzet->setCurrentIndex(1);
        QCOMPARE(cs.st.dialogs->shown.size(), 1); // the database error
        QCOMPARE(d.ChartDataSet(), static_cast<core::DataSet *>(FSDM->q));
        QCOMPARE(d.Series2->count(), 4);
    }

    void printing_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes prints") << true;
        QTest::newRow("no does not") << false;
    }
    // The Temp folder must exist before the PDF can be written there. The answer is queued before
    // the click, for the confirmation question. Only Yes reaches the printer chooser, which sends
    // the output to a PDF; the size check asks for more than a near-empty file.
    void printing()
    {
        QFETCH(bool, yes);
        ChartStation cs;
        QDir().mkpath(cs.st.folder.filePath(QStringLiteral("Temp")));
        const QString pdf = cs.st.folder.filePath(QStringLiteral("Temp/grafik.pdf"));
        int chosen = 0;
        TFGrafik::setPrinterChooser([&](QPrinter &printer) {
            ++chosen;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        TFGrafik d;
        d.show();
        cs.st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        d.Report->click();
        QCOMPARE(cs.st.dialogs->lastText(), QStringLiteral("Grafik Yazdırılacaktır. Emin misiniz ?"));
        QCOMPARE(chosen, yes ? 1 : 0);
        QCOMPARE(QFile::exists(pdf), yes);
        if (yes)
            QVERIFY(QFileInfo(pdf).size() > 1000);
    }
#endif

    void anEmptyResultGivesAnEmptyChart()
    {
        // WHERE 1=0 gives no rows. The dialog opens with no error and, where charts are built,
        // shows an empty pie.
        ChartStation cs(QStringLiteral("SELECT KODU,TUTAR FROM SATIS WHERE 1=0"));
        TFGrafik d;
        d.show();
        QVERIFY(cs.st.dialogs->shown.isEmpty());
#ifdef NUVREX_HAVE_CHARTS
        QCOMPARE(d.Series2->count(), 0);
#endif
    }
};

NUVREX_TEST(TestGrafik)
#include "tst_grafik.moc"
