// Both list form bases over more rows than a screen and the first reading hold: the list opens
// with the rows it shows, and scrolling to its end, a filter, a sort, "Son Kayıt", the sums, the
// search and an export still see every row the statement returns.
#include "stdadolisttest.h"
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/grid/gridfooter.h"
#include "platform/text/formats.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

using namespace stdformtest;

namespace {

constexpr int kRows = 1200;
constexpr int kARows = 300; // names A0001..A0300, then B0301..B1200

// The list of table LISTE ordered by code, without a row limit.
class TFListeDev : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFListeDev(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FListeDev"));
        setWindowTitle(QStringLiteral("Liste"));
        tDBG->eTableName = QStringLiteral("LISTE");
        tDBG->eOrder = QStringLiteral("KODU");
    }
    using TFStdDev::MaxRecords;
};

// Table LISTE of kRows rows (KODU "0001".., ADI A/B + code, TUTAR the number) and a launcher
// that records what the exports open.
struct LongList : stddevprinttest::PrintStation {
    LongList()
    {
        exec("CREATE TABLE LISTE (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, TARIH DATETIME, TUTAR INT)");
        module->DB->inTransaction([&] {
            for (int i = 1; i <= kRows; ++i) {
                const QString code = QString::number(i).rightJustified(4, QLatin1Char('0'));
                exec("INSERT INTO LISTE (KODU,ADI,TUTAR) VALUES (?,?,?)", {code, QString(i <= kARows ? "A" : "B") + code, i});
            }
        });
    }
    int count(const QString &where) { return scalar("SELECT COUNT(*) FROM LISTE WHERE " + where).toInt(); }
};

QString field(TDDSet *ds, const char *name)
{
    return ds->FieldByName(QString::fromLatin1(name))->AsString();
}

// Scrolls the view down until it has been given every row (or stops growing).
int scrollToEnd(QAbstractItemView *view)
{
    int rows = -1;
    for (int i = 0; i < 100 && view->model()->rowCount() != rows; ++i) {
        rows = view->model()->rowCount();
        view->scrollToBottom();
        QApplication::processEvents();
    }
    return view->model()->rowCount();
}

} // namespace

class TestListFetch : public QObject
{
    Q_OBJECT

private slots:
    void newerBaseSeesEveryRow()
    {
        LongList fx;
        TFListeDev form;
        form.resize(800, 600);
        form.show();
        TDDSet *list = form.ListDataSet();
        form.MaxRecords.clear(); // no row limit: the whole table
        list->Close();
        form.ListRefresh();

        // Opened with what the screen shows; the count is the whole statement's.
        QCOMPARE(list->RecordCount(), kRows);
        QVERIFY(list->fetchedRowCount() < kRows);
        QVERIFY(form.DBG->model()->rowCount() < kRows);
        QVERIFY(form.findChild<QAction *>("ASonKayit")->isEnabled() || !list->Eof());

        // Scrolled to its end, the view holds every row in the statement's order.
        QCOMPARE(scrollToEnd(form.DBG), kRows);
        const QAbstractItemModel *model = form.DBG->model();
        QCOMPARE(model->data(model->index(kRows - 1, 0)).toString(), QStringLiteral("1200"));
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("0001"));

        // A broad filter: never cut, opened with its first rows again.
        core::grid::FilterRow *filter = form.DBG->filterRow();
        filter->setText("ADI", "B");
        filter->commit();
        QCOMPARE(list->RecordCount(), fx.count("ADI LIKE 'B%'"));
        QVERIFY(list->fetchedRowCount() < kRows - kARows);
        // The sums and the count under the columns are over every filtered row.
        const core::grid::FooterTexts sums = core::grid::footerTexts(*form.DBG);
        QCOMPARE(sums.count, QString::number(kRows - kARows));
        QCOMPARE(sums.sums.value("TUTAR"), nvx::formatNumber(fx.scalar("SELECT SUM(TUTAR) FROM LISTE WHERE ADI LIKE 'B%'").toDouble(), 0));

        // "Son Kayıt" goes to the statement's last row.
        filter->setText("ADI", "B1");
        filter->commit();
        QCOMPARE(list->RecordCount(), fx.count("ADI LIKE 'B1%'"));
        form.findChild<QAction *>("ASonKayit")->trigger();
        QCOMPARE(list->RecNo(), list->RecordCount());
        QCOMPARE(field(list, "KODU"), QStringLiteral("1200"));

        // Reversed by a header click: the last row is now the smallest code.
        form.DBG->sortByField("KODU");
        form.DBG->sortByField("KODU");
        QCOMPARE(field(list, "KODU"), QStringLiteral("1200"));
        form.findChild<QAction *>("ASonKayit")->trigger();
        QCOMPARE(field(list, "KODU"), QStringLiteral("1000"));

        // The export writes every row of the filtered list.
        filter->setText("ADI", "B");
        filter->commit();
        QVERIFY(list->canFetchMore());
        form.findChild<QAction *>("ATextGonder")->trigger();
        const QString text = QString::fromUtf8(fx.read("Temp\\Liste.txt"));
        QCOMPARE(text.count(QStringLiteral(" B")), kRows - kARows);
        QVERIFY(text.contains("B0301") && text.contains("B1200") && !text.contains("A0300"));
    }

    void olderBaseSeesEveryRow()
    {
        stdadolisttest::ListeStation fx(kRows, kARows, {QDate::currentDate()});
        fx.layout("FListeAd", "[Alanlar]\r\nKODU=Kodu,60\r\nADI=Adı,120\r\nTUTAR=Tutar,60\r\n");
        stdadolisttest::TFListeAdo form;
        form.resize(800, 600);
        form.show();
        TDDSet *list = form.tDBG;
        // "%" lifts the row limit: every row, counted in the label before they are read.
        QCOMPARE(stdadolisttest::typeFilter(form, "ADI", "%"), 0);
        QCOMPARE(list->RecordCount(), kRows);
        QVERIFY(list->fetchedRowCount() < kRows);
        QCOMPARE(form.LCount->text(), QStringLiteral("Toplam : 1.200 Kayıt"));
        QCOMPARE(scrollToEnd(form.DBG), kRows);

        QCOMPARE(stdadolisttest::typeFilter(form, "ADI", "B"), 0);
        QCOMPARE(form.LCount->text(), QStringLiteral("Toplam : 900 Kayıt"));
        QVERIFY(list->canFetchMore());
        // The search (on the first column) finds a row that was not read yet; End goes to the last one.
        form.EAra->setText("1150");
        form.Bul();
        QCOMPARE(field(list, "KODU"), QStringLiteral("1150"));
        int key = Qt::Key_End;
        form.FormKeyDown(key, Qt::NoModifier);
        QCOMPARE(list->RecNo(), kRows - kARows);
        QCOMPARE(field(list, "KODU"), QStringLiteral("1200"));
    }
};

NUVREX_TEST(TestListFetch)
#include "tst_listfetch.moc"
