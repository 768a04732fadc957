// Ledger and trial-balance layouts of the report export, read back from the written workbook.
#include "paramtest.h"
#include "sheetreadback.h"
#include "testlauncher.h"
#include "testregistry.h"
#include "xlsxread.h"

#include "core/dataset/ddset.h"
#include "core/excel/excelexport.h"
#include "core/fsdm/params.h"
#include "platform/launcher.h"

#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <limits>

using namespace core;

namespace {

// Ledger columns A to Q: account, three texts, date, voucher, text, then debit, credit and balance
// in local currency, foreign currency (with its code) and quantity.
const char *kLedgerTable =
    "CREATE TABLE MUAVIN (HESAP TEXT, B TEXT, C TEXT, D TEXT, TARIH DATETIME, FISNO INT, ACIKLAMA TEXT, "
    "BORC REAL, ALACAK REAL, BAKIYE TEXT, DBORC REAL, DALACAK REAL, DBAKIYE TEXT, DOVIZ TEXT, "
    "MBORC REAL, MALACAK REAL, MBAKIYE TEXT)";

// Fixture holding a module database with MUAVIN filled with three ledger rows, opened in the
// dataset in voucher order. It also installs a recording launcher for its lifetime, which the
// destructor restores.
struct Ledger {
    Ledger()
    {
        old = nvx::setLauncher(std::make_shared<testsupport::RecordingLauncher>());
        m.db().ExecSQL(QString::fromLatin1(kLedgerTable));
        // Each inner list holds debit, credit, foreign debit, foreign credit, quantity debit and
        // quantity credit for one row; the balance columns are stored as '-'.
        const QList<QList<double>> amounts = {{100, 0, 5, 0, 1, 0}, {0, 250, 0, 2, 0, 3}, {150, 0, 0, 0, 2, 0}};
        int no = 1;
        // The comma operator keeps ++no in the loop body, so the rows get vouchers 1 to 3, dated 1
        // to 3 January.
        for (const auto &a : amounts)
            m.db().ExecSQL(QStringLiteral("INSERT INTO MUAVIN VALUES ('100','','','',?,?,'x',?,?,'-',?,?,'-',"
                                          "'EUR',?,?,'-')"),
                           {QDateTime(QDate(2026, 1, no), QTime(0, 0)), no, a[0], a[1], a[2], a[3], a[4], a[5]}),
                ++no;
        ds.CommandText = QStringLiteral("SELECT * FROM MUAVIN ORDER BY FISNO");
        ds.Open();
    }
    ~Ledger() { nvx::setLauncher(old); }
    xlsxread::Sheet exportSheet()
    {
        // A failed export yields an empty sheet, so the checks that follow fail.
        if (!ExportToExcelEx(&ds, QStringLiteral("Muavin")))
            return {};
        return xlsxread::read(excel::workbookPath(QStringLiteral("Muavin")));
    }
    coretest::Module m;
    std::shared_ptr<nvx::Launcher> old;
    TDDSet ds;
};

const QString kSection = QStringLiteral("Excele Aktarım");

} // namespace

class TestLedgerSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The sheets are read back by unpacking the workbook with unzip, so the whole case is
        // skipped without it.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is needed to read the workbooks back");
    }

    void ledgerBalancesAndFormats()
    {
        Ledger l;
        // ReportConditions shows up in E4 of the ledger sheet.
        ReportConditions = QStringLiteral("Hesap: 100");
        // A widget named FMuavin selects the ledger layout; without it the sheet stays plain, as
        // the last ledger test shows.
        QWidget form;
        form.setObjectName(QStringLiteral("FMuavin"));
        const auto s = l.exportSheet();
        // Balances accumulate down the rows, with B for debit and A for credit: 100 debit, then
        // 100 − 250 = 150 credit, then 0 shown as (-). Foreign goes 5 then 5 − 2 = 3. Quantity
        // goes 1, then 1 − 3 = 2 credit, then 0.
        QCOMPARE((QStringList{s.text("J6"), s.text("J7"), s.text("J8")}),
                 (QStringList{"100,00 (B)", "150,00 (A)", "0,00 (-)"}));
        QCOMPARE((QStringList{s.text("M6"), s.text("M7")}), (QStringList{"5,00 (B)", "3,00 (B)"}));
        QCOMPARE((QStringList{s.text("Q6"), s.text("Q7"), s.text("Q8")}),
                 (QStringList{"1,00 (B)", "2,00 (A)", "0,00 (-)"}));
        QCOMPARE(s.style("J6").align, QStringLiteral("right"));
        QCOMPARE(s.style("E6").numFormat, QStringLiteral("dd.mm.yyyy"));
        QCOMPARE(s.style("H6").numFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(s.style("F6").numFormat, QStringLiteral("0000000"));
        QCOMPARE(s.style("A6").align, QStringLiteral("left"));
        QCOMPARE(s.style("G8").align, QStringLiteral("left"));
        QCOMPARE(int(s.columns.value(8).width), 14); // the file adds the cell padding
        QCOMPARE(int(s.columns.value(10).width), 15);
        // By default the first four columns and all three amount groups are hidden.
        QList<int> hidden;
        for (int c = 1; c <= 18; ++c)
            if (s.hidden(c))
                hidden << c;
        QCOMPARE(hidden, (QList<int>{1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
        QCOMPARE(s.text("E1"), QStringLiteral("Moravin"));
        QCOMPARE(s.text("E4"), QStringLiteral("Hesap: 100"));
    }

    // As a reader that is not ours sees the ledger: dates and amounts typed in the station's
    // formats, a day before March 1900 the same day, an amount the sheet has no number for as
    // the list shows it, and the file opens.
    void ledgerReadsBackTyped()
    {
        Ledger l;
        l.m.db().ExecSQL(QStringLiteral("INSERT INTO MUAVIN VALUES ('100','','','',?,4,'y',?,0,'-',0,0,'-','EUR',0,0,'-')"),
                         {QDateTime(QDate(1900, 2, 10), QTime(0, 0)), std::numeric_limits<double>::infinity()});
        // Reopening the dataset brings in the fourth row, voucher 4, which lands on sheet row 9.
        l.ds.Close();
        l.ds.CommandText = QStringLiteral("SELECT * FROM MUAVIN ORDER BY FISNO");
        l.ds.Open();
        QWidget form;
        form.setObjectName(QStringLiteral("FMuavin"));
        QVERIFY(ExportToExcelEx(&l.ds, QStringLiteral("Muavin")));
        const sheetreadback::Sheet s = sheetreadback::read(excel::workbookPath(QStringLiteral("Muavin")));
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        struct Expected {
            const char *cell, *type, *value, *format;
        };
        // Dates are typed d and numbers n, with the station formats. The balance in J7 is text
        // even though it carries the number format, and the infinite debit in H9 is written as the
        // text inf.
        for (const Expected &e : {Expected{"E6", "d", "2026-01-01T00:00:00", "dd.mm.yyyy"},
                                  Expected{"F6", "n", "1", "0000000"}, Expected{"H6", "n", "100", "#,##0.00"},
                                  Expected{"J7", "s", "150,00 (A)", "#,##0.00"},
                                  Expected{"E9", "d", "1900-02-10T00:00:00", "dd.mm.yyyy"},
                                  Expected{"H9", "s", "inf", "#,##0.00"}}) {
            const sheetreadback::Cell c = s.at(QString::fromLatin1(e.cell));
            QCOMPARE(c.type, QString::fromLatin1(e.type));
            QCOMPARE(c.value, QString::fromLatin1(e.value));
            QCOMPARE(c.format, QString::fromLatin1(e.format));
        }
    }

    void ledgerSwitchesAndStationFormats()
    {
        Ledger l;
        // Showing the first four and the local-currency columns and hiding the foreign ones leaves
        // only 11 to 14 hidden. The quantity switch, set to 0 under section Excel, goes with 15 to
        // 18 staying visible.
        SetStationParam(kSection, QStringLiteral("Muavin Defterde ilk 4 kolonu gizle"), QStringLiteral("0"));
        SetStationParam(kSection, QStringLiteral("Muavin Defterde YTL Kolonları gizle"), QStringLiteral("0"));
        SetStationParam(kSection, QStringLiteral("Muavin Defterde Dövizli Kolonları gizle"), QStringLiteral("1"));
        SetStationParam(QStringLiteral("Excel"), QStringLiteral("Muavin Defterde Miktarlı Kolonları gizle"),
                        QStringLiteral("0"));
        // The station date format gg/aa/yy comes out as dd/mm/yy, and the number format is used as
        // given.
        SetStationParam(kSection, QStringLiteral("Tarih Formatı"), QStringLiteral("gg/aa/yy"));
        SetStationParam(kSection, QStringLiteral("Sayı Formatı"), QStringLiteral("#,##0.000"));
        QWidget form;
        form.setObjectName(QStringLiteral("FMuavin"));
        const auto s = l.exportSheet();
        QList<int> hidden;
        for (int c = 1; c <= 18; ++c)
            if (s.hidden(c))
                hidden << c;
        QCOMPARE(hidden, (QList<int>{11, 12, 13, 14}));
        QVERIFY(s.text("E1").isEmpty());
        QCOMPARE(s.style("E6").numFormat, QStringLiteral("dd/mm/yy"));
        QCOMPARE(s.style("I7").numFormat, QStringLiteral("#,##0.000"));
    }

    void withoutTheLedgerFormTheSheetStaysPlain()
    {
        Ledger l;
        const auto s = l.exportSheet();
        // Without the ledger form the stored '-' balance is exported as is, column 1 is not hidden
        // and the voucher keeps the General format.
        QCOMPARE(s.text("J6"), QStringLiteral("-"));
        QVERIFY(s.columns.isEmpty() || !s.hidden(1));
        QCOMPARE(s.style("F6").numFormat, QStringLiteral("General"));
    }

    void trialBalanceBoldsMainAccountsAndAddsTotals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("prefix");
        // The form name goes with the totals' column prefix: FMizan2 with T, FMizanKum with KT.
        QTest::newRow("period") << "FMizan2" << "T";
        QTest::newRow("cumulative") << "FMizanKum" << "KT";
    }
    void trialBalanceBoldsMainAccountsAndAddsTotals()
    {
        QFETCH(QString, form);
        QFETCH(QString, prefix);
        Ledger l;
        l.m.db().ExecSQL(QStringLiteral("CREATE TABLE MIZAN (KOD TEXT, ADI TEXT, GRUP TEXT, B REAL, A REAL, "
                                        "BB REAL, AB REAL)"));
        l.m.db().ExecSQL(QStringLiteral("INSERT INTO MIZAN VALUES ('100','Kasa','1',10,2,8,0)"));
        l.m.db().ExecSQL(QStringLiteral("INSERT INTO MIZAN VALUES ('100.01','Kasa TL','1',10,2,8,0)"));
        TDDSet ds;
        ds.CommandText = QStringLiteral("SELECT * FROM MIZAN");
        ds.Open();
        // The totals query names MIZAN's four amounts with the prefix, e.g. TBORC or KTBORC.
        FSDM->q5->CommandText =
            QStringLiteral("SELECT B AS %1BORC, A AS %1ALACAK, BB AS %1BORCB, AB AS %1ALACAKB FROM MIZAN").arg(prefix);
        FSDM->q5->Open();
        QWidget host;
        auto *w = new QWidget(&host);
        w->setObjectName(form);
        QVERIFY(ExportToExcelEx(&ds, QStringLiteral("Mizan")));
        const auto s = xlsxread::read(excel::workbookPath(QStringLiteral("Mizan")));
        // Main account 100 is bold across its row; sub-account 100.01 is not.
        QVERIFY(s.style("A6").bold);
        QVERIFY(s.style("G6").bold);
        QVERIFY(!s.style("A7").bold);
        // Row 8 holds the totals, 10+10, 2+2, 8+8 and 0+0, written as numbers in the amount
        // format.
        QCOMPARE((QList<double>{s.number("D8"), s.number("E8"), s.number("F8"), s.number("G8")}),
                 (QList<double>{20, 4, 16, 0}));
        QCOMPARE(s.types.value("G8"), QStringLiteral("n"));
        QCOMPARE(s.style("D8").numFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(s.style("D7").align, QStringLiteral("right"));
        QCOMPARE(s.style("C6").align, QStringLiteral("left"));
    }
};

NUVREX_TEST(TestLedgerSheets)
#include "tst_ledgersheets.moc"
