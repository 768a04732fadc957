// The sheet writer, read back with openpyxl: what the sheet cannot hold (infinity, NaN, days
// before 1900, texts over a cell's limit) still gives a workbook that opens, the days before
// March 1900 come back as the same days, and a write that fails leaves no file behind. The
// program's number formats become sheet formats that show what the program shows.
#include "sheetreadback.h"
#include "testregistry.h"

#include "core/excel/numberformats.h"
#include "core/excel/sheetmodel.h"
#include "core/excel/xlsxwrite.h"
#include "core/script/formatting.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace core::excel;

namespace {

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestSheetWriter : public QObject
{
    Q_OBJECT

private slots:
    // One cell in A1; an empty type means the cell reads back empty.
    void cellsReadBack_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("numFormat");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("infinity") << QVariant(inf) << "#,##0.00" << "" << "";
        QTest::newRow("minus infinity") << QVariant(-inf) << "" << "" << "";
        QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "0.00" << "" << "";
        QTest::newRow("first day of 1900") << QVariant(QDate(1900, 1, 1)) << "dd.mm.yyyy" << "d" << "1900-01-01T00:00:00";
        QTest::newRow("last day of February 1900") << QVariant(QDate(1900, 2, 28)) << "dd.mm.yyyy" << "d"
                                                   << "1900-02-28T00:00:00";
        QTest::newRow("1 March 1900") << QVariant(QDate(1900, 3, 1)) << "dd.mm.yyyy" << "d" << "1900-03-01T00:00:00";
        QTest::newRow("moment in January 1900") << QVariant(QDateTime(QDate(1900, 1, 15), QTime(12, 30)))
                                                << "dd.mm.yyyy hh:mm" << "d" << "1900-01-15T12:30:00";
        QTest::newRow("a day of today") << QVariant(QDate(2026, 3, 14)) << "dd.mm.yyyy" << "d" << "2026-03-14T00:00:00";
        QTest::newRow("time alone") << QVariant(QTime(18, 30)) << "hh:mm" << "d" << "18:30:00";
        QTest::newRow("day before 1900 is its text") << QVariant(QDate(1899, 12, 29)) << "dd.mm.yyyy" << "s"
                                                     << "29.12.1899";
        QTest::newRow("moment before 1900 is its text") << QVariant(QDateTime(QDate(1850, 6, 1), QTime(9, 5)))
                                                        << "dd.mm.yyyy" << "s" << "01.06.1850 09:05:00";
        QTest::newRow("text over a cell's limit") << QVariant(QString(40000, QLatin1Char('x'))) << "" << "s"
                                                  << QString(32767, QLatin1Char('x'));
        // A character of two halves at the limit is left out whole.
        QTest::newRow("cut before a pair of halves")
            << QVariant(QString(32766, QLatin1Char('x')) + QString::fromUtf8("😀yyy")) << "" << "s"
            << QString(32766, QLatin1Char('x'));
    }
    void cellsReadBack()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, numFormat);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        SheetModel sheet;
        sheet.name = QStringLiteral("Sayfa");
        CellStyle style;
        style.numFormat = numFormat;
        sheet.set(1, 1, value, style);
        sheet.set(1, 2, QStringLiteral("yanında"), CellStyle());
        const QString path = dir.filePath(QStringLiteral("hücre.xlsx"));
        QString error;
        QVERIFY2(writeWorkbook(path, sheet, &error), qPrintable(error));
        const sheetreadback::Sheet read = sheetreadback::read(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.at(QStringLiteral("B1")).value, QStringLiteral("yanında"));
        const sheetreadback::Cell cell = read.at(QStringLiteral("A1"));
        QCOMPARE(cell.type, type);
        QCOMPARE(cell.value, shown);
        if (!type.isEmpty())
            QCOMPARE(cell.format, numFormat.isEmpty() ? QStringLiteral("General") : numFormat);
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("hücre.xlsx")});
    }

    // A sheet the library refuses (a row below the sheet's last) writes nothing: an export made
    // before under that name stays whole, and no part of the new one is left.
    void failedWriteLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Satışlar.xlsx"));
        SheetModel before;
        before.set(1, 1, QStringLiteral("önceki"), CellStyle());
        QVERIFY(writeWorkbook(path, before));

        SheetModel tooLong;
        tooLong.set(1, 1, QStringLiteral("yeni"), CellStyle());
        tooLong.set(1048577, 1, 1.0, CellStyle());
        QString error;
        QVERIFY(!writeWorkbook(path, tooLong, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Satışlar.xlsx")});
        const sheetreadback::Sheet read = sheetreadback::read(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.at(QStringLiteral("A1")).value, QStringLiteral("önceki"));

        const QString fresh = dir.filePath(QStringLiteral("Yeni.xlsx"));
        QVERIFY(!writeWorkbook(fresh, tooLong));
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Satışlar.xlsx")});
    }

    // "#,##0.00" patterns as the program's FormatFloat shows them, and the sheet's format that
    // shows the same: a '%' or a letter is text there, never a code.
    void patternFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("programShows");
        QTest::addColumn<QString>("sheetFormat");
        QTest::newRow("percent") << "0.00%" << 18.0 << "18,00%" << "0.00\"%\"";
        QTest::newRow("grouped amount") << "#,##0.00" << 1234.5 << "1.234,50" << "#,##0.00";
        QTest::newRow("whole number") << "#,##0" << 12345.0 << "12.345" << "#,##0";
        QTest::newRow("unit after") << "#,##0.00 TL" << 1234.5 << "1.234,50 TL" << "#,##0.00\" TL\"";
        QTest::newRow("letters with an E") << "0 EUR" << 18.0 << "18 EUR" << "0\" EUR\"";
        QTest::newRow("exponent") << "0.00E+00" << 1234.5 << "1,23E+03" << "0.00E+00";
        QTest::newRow("comma after the digits groups") << "0,.00" << 1234.5 << "1.234,50" << "#,0.00";
        QTest::newRow("comma in the fraction groups") << "00.0,0" << 1234.5 << "1.234,50" << "0,0.00";
        QTest::newRow("negative section") << "0.00;(0.00)" << -5.0 << "(5,00)" << "0.00;\"(\"0.00\")\"";
        QTest::newRow("empty negative section") << "0.00;;\"yok\"" << -5.0 << "-5,00" << "0.00;\"-\"0.00;\"yok\"";
        QTest::newRow("zero section") << "0.00;;\"yok\"" << 0.0 << "yok" << "0.00;\"-\"0.00;\"yok\"";
        QTest::newRow("quote mark shown") << "0'\"'" << 18.0 << "18\"" << "0\\\"";
        QTest::newRow("no whole digits") << ".00" << 0.5 << ",50" << "#.00";
    }
    void patternFormats()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, programShows);
        QFETCH(QString, sheetFormat);
        QCOMPARE(script::formatFloat(format, value), programShows);
        QCOMPARE(numberFormatOf(format), sheetFormat);
    }
};

NUVREX_TEST(TestSheetWriter)
#include "tst_sheetwriter.moc"
