// The spreadsheets a list form writes, read back with openpyxl: amounts are numbers in the
// field's display format shown as the program shows them, dates are dates (those before March
// 1900 too), texts (a code of digits too) are texts cut to what a cell holds, and what the sheet
// has no number for is the grid's text; the grid's own export, the framework's export of the list
// and the older base's detail list alike.
#include "sheetreadback.h"
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/excel/excelexport.h"
#include "core/grid/dbgrid.h"
#include "stdforms/stdado/tfstdado.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <limits>

using namespace stddevprinttest;

class TFSatis : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFSatis(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FSatis"));
        setWindowTitle(QStringLiteral("Satışlar"));
        tDBG->eTableName = QStringLiteral("SATIS");
    }
};

// The older base: the sales again as the detail list, sent with its "Excel" button.
class TFSatisAdo : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFSatisAdo(QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FSatisAdo"));
        setWindowTitle(QStringLiteral("Satışlar"));
        tDBG->eTableName = QStringLiteral("SATIS");
        tDetay = new TDDSet(this);
        tDetay->eTableName = QStringLiteral("SATIS");
        DBD->setDataSource(new core::DataSource(this, tDetay));
    }
    TDDSet *tDetay;
};

namespace {

// The field's display format where the list gives one.
void setFormats(TDDSet *ds)
{
    for (const auto &[field, format] : {std::pair{"TUTAR", "#,##0.00"}, std::pair{"TARIH", "dd.mm.yyyy"},
                                        std::pair{"SAAT", "HH:MM"}, std::pair{"ORAN", "0.00%"},
                                        std::pair{"MIKTAR", "#,##0"}, std::pair{"ESKI", "dd.mm.yyyy"}})
        ds->FieldByName(QString::fromLatin1(field))->DisplayFormat = QString::fromLatin1(format);
}

// Exports the one sale with the list's export named and gives the workbook's path.
QString exportSale(PrintStation &fx, const QString &exporter)
{
    if (exporter == QLatin1String("BitBtn8")) {
        auto *form = new TFSatisAdo;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->BtnDetayClick();
        setFormats(form->tDetay);
        form->BitBtn8->click();
        form->close();
        return fx.launcher->opened.value(0);
    }
    TFSatis form;
    form.show();
    setFormats(form.ListDataSet());
    form.findChild<QAction *>(exporter)->trigger();
    return exporter == QLatin1String("AElExcel") ? core::excel::workbookPath(form.windowTitle())
                                                 : fx.path(QStringLiteral("Temp\\Satışlar.xlsx"));
}

} // namespace

class TestSheetCells : public QObject
{
    Q_OBJECT

private slots:
    void listExports_data()
    {
        QTest::addColumn<QString>("exporter");
        QTest::addColumn<int>("firstRow"); // of the records
        QTest::newRow("the grid's export") << "AExceleGonder" << 2;
        QTest::newRow("the framework's export") << "AElExcel" << 6;
        QTest::newRow("the older base's detail list") << "BitBtn8" << 6;
    }
    void listExports()
    {
        QFETCH(QString, exporter);
        QFETCH(int, firstRow);
        PrintStation fx;
        fx.exec("CREATE TABLE SATIS (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, TUTAR REAL, ADET INTEGER, "
                "TARIH DATETIME, SAAT DATETIME, ORAN REAL, MIKTAR INTEGER, SONSUZ REAL, ESKI DATETIME, UZUN TEXT)");
        fx.exec("INSERT INTO SATIS VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                {QStringLiteral("0012"), QStringLiteral("Şeker Ltd"), 1234.5, 3, QDateTime(QDate(2026, 3, 14), QTime(0, 0)),
                 QDateTime(QDate(2026, 3, 14), QTime(18, 30)), 18.0, 12345, std::numeric_limits<double>::infinity(),
                 QDateTime(QDate(1900, 2, 10), QTime(0, 0)), QString(40000, QLatin1Char('x'))});
        const QString path = exportSale(fx, exporter);
        const sheetreadback::Sheet sheet = sheetreadback::read(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        const auto cell = [&](char column) { return sheet.at(QLatin1Char(column) + QString::number(firstRow)); };
        struct Expected {
            char column;
            const char *type;
            QString value;
            const char *format;
        };
        for (const Expected &e : {Expected{'A', "s", "0012", "General"}, Expected{'B', "s", "Şeker Ltd", "General"},
                                  Expected{'C', "n", "1234.5", "#,##0.00"}, Expected{'D', "n", "3", "General"},
                                  Expected{'E', "d", "2026-03-14T00:00:00", "dd.mm.yyyy"},
                                  Expected{'F', "d", "2026-03-14T18:30:00", "hh:mm"},
                                  // shown as the program shows it: 18,00%, not multiplied
                                  Expected{'G', "n", "18", "0.00\"%\""},
                                  Expected{'H', "n", "12345", "#,##0"},
                                  // the sheet has no infinity: the grid's text
                                  Expected{'I', "s", "inf", "General"},
                                  // before the sheet's 29 February 1900
                                  Expected{'J', "d", "1900-02-10T00:00:00", "dd.mm.yyyy"},
                                  // what a cell holds
                                  Expected{'K', "s", QString(32767, QLatin1Char('x')), "General"}}) {
            const sheetreadback::Cell c = cell(e.column);
            QCOMPARE(c.type, QString::fromLatin1(e.type));
            QCOMPARE(c.value, e.value);
            QCOMPARE(c.format, QString::fromLatin1(e.format));
        }
    }
};

NUVREX_TEST(TestSheetCells)
#include "tst_sheetcells.moc"
