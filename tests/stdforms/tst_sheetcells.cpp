// The spreadsheets a list form writes, read back with openpyxl: amounts are numbers in the
// field's display format, dates are dates, texts (a code of digits too) are texts; the grid's
// own export and the framework's export of the list alike.
#include "sheetreadback.h"
#include "stddevprinttest.h"
#include "testregistry.h"

#include "core/excel/excelexport.h"

#include <QAction>
#include <QTest>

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

class TestSheetCells : public QObject
{
    Q_OBJECT

private slots:
    void listExports_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("firstRow"); // of the records
        QTest::newRow("the grid's export") << "AExceleGonder" << 2;
        QTest::newRow("the framework's export") << "AElExcel" << 6;
    }
    void listExports()
    {
        QFETCH(QString, action);
        QFETCH(int, firstRow);
        PrintStation fx;
        fx.exec("CREATE TABLE SATIS (KODU TEXT COLLATE NOCASE, ADI TEXT COLLATE NOCASE, TUTAR REAL, ADET INTEGER, "
                "TARIH DATETIME, SAAT DATETIME)");
        fx.exec("INSERT INTO SATIS VALUES (?,?,?,?,?,?)",
                {QStringLiteral("0012"), QStringLiteral("Şeker Ltd"), 1234.5, 3, QDateTime(QDate(2026, 3, 14), QTime(0, 0)),
                 QDateTime(QDate(2026, 3, 14), QTime(18, 30))});
        TFSatis form;
        form.show();
        TDDSet *list = form.ListDataSet();
        QCOMPARE(list->RecordCount(), 1);
        list->FieldByName(QStringLiteral("TUTAR"))->DisplayFormat = QStringLiteral("#,##0.00");
        list->FieldByName(QStringLiteral("TARIH"))->DisplayFormat = QStringLiteral("dd.mm.yyyy");
        list->FieldByName(QStringLiteral("SAAT"))->DisplayFormat = QStringLiteral("HH:MM");
        form.findChild<QAction *>(action)->trigger();
        const QString path = action == QLatin1String("AElExcel") ? core::excel::workbookPath(form.windowTitle())
                                                                 : fx.path(QStringLiteral("Temp\\Satışlar.xlsx"));
        const sheetreadback::Sheet sheet = sheetreadback::read(path);
        QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
        const auto cell = [&](char column) { return sheet.at(QLatin1Char(column) + QString::number(firstRow)); };
        struct Expected {
            char column;
            const char *type, *value, *format;
        };
        for (const Expected &e : {Expected{'A', "s", "0012", "General"}, Expected{'B', "s", "Şeker Ltd", "General"},
                                  Expected{'C', "n", "1234.5", "#,##0.00"}, Expected{'D', "n", "3", "General"},
                                  Expected{'E', "d", "2026-03-14T00:00:00", "dd.mm.yyyy"},
                                  Expected{'F', "d", "2026-03-14T18:30:00", "hh:mm"}}) {
            const sheetreadback::Cell c = cell(e.column);
            QCOMPARE(c.type, QString::fromLatin1(e.type));
            QCOMPARE(c.value, QString::fromUtf8(e.value));
            QCOMPARE(c.format, QString::fromLatin1(e.format));
        }
    }
};

NUVREX_TEST(TestSheetCells)
#include "tst_sheetcells.moc"
