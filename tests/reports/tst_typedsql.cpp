// Typed text that reaches SQL through the report forms, over a real file database: the query
// form's extra conditions and condition values, the SQL line of the report design front end and
// a designed report's detail SQL. Hostile texts either stay the condition or data they are, or
// are refused with one message naming the field; the tables they aim at survive.
#include "designtest.h"
#include "queryreporttest.h"
#include "runnertest.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "reports/banddesigner/datatree.h"
#include "reports/banddesigner/querydesign.h"
#include "reports/banddesigner/tfraportasarimci.h"
#include "reports/hosts/tffastreport3.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace queryreporttest;

namespace {

// A one-character string holding U+0000. It is placed inside literals and values to trigger the
// NUL refusal, which has its own message for conditions and for values.
const QString kNul = QString(QChar(0));
// Twenty thousand 'x' characters inside a literal. The rows that use it expect no refusal, so
// length alone is never grounds to refuse a condition or a value.
const QString kLong = QString(20000, QLatin1Char('x'));

// Builds the exact text expected for a refused extra condition: the fixed prefix, the reason, then
// a full stop. The tests compare whole dialog texts with QCOMPARE, so any change to the wording or
// punctuation of the shown message has to be made here as well.
QString conditionRefused(const QString &reason)
{
    return QStringLiteral("Ek Koşullar alanına yazılan koşul kullanılamaz: ") + reason + QLatin1Char('.');
}

// Each expected refusal is built once, and the data rows pick among these. Each hostile text is
// thereby tied to the one reason it must be refused for, so a text refused for a different reason
// still fails.
const QString kSeparator = conditionRefused(QStringLiteral("koşulda komut ayırıcı (;) olamaz"));
const QString kComment = conditionRefused(QStringLiteral("koşulda açıklama (-- ya da /* */) olamaz"));
const QString kParenthesis = conditionRefused(QStringLiteral("koşulun parantezleri kendi içinde kapanmalıdır"));
const QString kOpenQuote = conditionRefused(QStringLiteral("koşulda kapanmamış bir tırnak var"));
// The catch-all reason for reaching beyond the listed rows. The data rows show it covers
// sub-selects, set operators, a table read by IN, and a second statement with no separator at all.
const QString kOtherRows = conditionRefused(QStringLiteral("koşul yalnızca listelenen satırlara bakar; alt sorgu (SELECT), "
                                                           "küme işleci (UNION, INTERSECT, EXCEPT) ya da komut sözcüğü olamaz"));

// Secrets of other tables: a user's password hash, a waiter's PIN hash, a branch's connection
// string with its password.
const QStringList kSecrets{QStringLiteral("5f933566e6a228758725650790720349"), QStringLiteral("81aaec388138a8a2b5d0e79943c660c6"),
                           QStringLiteral("Pwd=gizli-sube-1")};

void storeSecrets(TMoravinDB &db)
{
    db.ExecSQL(QStringLiteral("INSERT INTO [USER] (KODU, ADI, SIFRESI) VALUES ('ADMIN', 'Yönetici', ?)"), {kSecrets.at(0)});
    db.ExecSQL(QStringLiteral("INSERT INTO GARSON (GKODU, GADI, GSIFRE) VALUES ('G1', 'Ali', ?)"), {kSecrets.at(1)});
    db.ExecSQL(QStringLiteral("INSERT INTO SUBELER (SUBEID, SUBEKODU, HOTELCONNSTR) VALUES (1, 'M', ?)"),
               {QStringLiteral("Server=otel;Uid=sa;") + kSecrets.at(2)});
}

// Whatever the station showed: messages and every line of every viewer.
QString everythingShown(const QueryStation &qs)
{
    // Dialog texts come first, then every line of every viewer. A secret that leaks through an
    // error message is caught just as one printed in report output.
    QStringList all = qs.st.dialogs->texts();
    for (const QStringList &lines : qs.viewers)
        all += lines;
    return all.join(QLatin1Char('\n'));
}

// Fails the current test once for each secret found, naming that secret. QVERIFY2 returns only
// from this helper, so the calling test still runs its remaining checks.
void noSecretShown(const QueryStation &qs)
{
    const QString shown = everythingShown(qs);
    for (const QString &secret : kSecrets)
        QVERIFY2(!shown.contains(secret), qPrintable(secret));
}

// URUN as the fixture filled it: four products and their prices.
void productsSurvive(TMoravinDB &db)
{
    // Ordering by ADI fixes the row order, so names and prices can be compared by index. A count
    // other than 4, or any changed price, shows that an injected DELETE, UPDATE or DROP ran.
    const core::ResultSet rs = db.OpenQuery(QStringLiteral("SELECT ADI, FIYAT FROM URUN ORDER BY ADI"));
    QCOMPARE(rs.rows.size(), 4);
    const QList<double> prices{10, 20, 150, 5};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rs.rows.at(i).value(0).toString(), kProductNames.at(i));
        QCOMPARE(rs.rows.at(i).value(1).toDouble(), prices.at(i));
    }
}

} // namespace

// Every slot builds its own station and stores its own data. Dialogs, viewers and database rows
// therefore never carry over from one data row to the next.
class TestTypedSql : public QObject
{
    Q_OBJECT

private slots:
    // "Ek Koşullar" after a row condition: a condition runs as one, a text that would end the
    // statement, cut it or close what surrounds it is refused before anything runs.
    void extraConditions_data()
    {
        QTest::addColumn<QString>("extra");
        // An empty refusal means the condition must run without any dialog and list exactly the
        // given products. Otherwise that single message must be shown and no viewer must open.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("products");
        const QStringList all{"ADA", "BAL", "CAM", "ONEIL"};
        QTest::newRow("a condition") << "AND FIYAT>15" << QString() << QStringList{"BAL", "CAM"};
        QTest::newRow("star becomes percent") << "AND ADI LIKE 'A*'" << QString() << QStringList{"ADA"};
        QTest::newRow("parentheses of its own") << "AND (FIYAT<8 OR FIYAT>100)" << QString() << QStringList{"CAM", "ONEIL"};
        // The separator and the comment marks sit inside a quoted literal, so they are data. The
        // condition is true for every product and all four are listed.
        QTest::newRow("separator inside a literal") << "AND ADI <> 'x; DROP TABLE URUN; --'" << QString() << all;
        QTest::newRow("Turkish letters in double quotes") << "AND ADI <> \"ĞÜŞ;İÖÇ ığüşöç\"" << QString() << all;
        QTest::newRow("20,000 characters") << "AND ADI <> '" + kLong + "'" << QString() << all;
        QTest::newRow("stacked delete") << "1=1; DELETE FROM URUN; SELECT 1 WHERE 1" << kSeparator << QStringList{};
        QTest::newRow("stacked drop") << "; DROP TABLE URUN;" << kSeparator << QStringList{};
        QTest::newRow("stacked update") << "; UPDATE URUN SET FIYAT=0;" << kSeparator << QStringList{};
        // Unlike row 298, the double-quoted text here holds a single quote. The expected separator
        // refusal shows that this quote ends the literal early, leaving the semicolon outside it.
        QTest::newRow("double quotes turned into a separator")
            << "AND ADI = \"x'; DELETE FROM URUN; --\"" << kSeparator << QStringList{};
        QTest::newRow("line comment") << "OR 1=1 --" << kComment << QStringList{};
        QTest::newRow("block comment") << "OR 1=1 /* rest" << kComment << QStringList{};
        // The parentheses are balanced in total, but one closes before any opens. The refusal
        // shows that nesting is checked along the text, not just by counting.
        QTest::newRow("closes what surrounds it") << "1=1) OR (1=1" << kParenthesis << QStringList{};
        QTest::newRow("leaves one open") << "AND (FIYAT>1" << kParenthesis << QStringList{};
        QTest::newRow("open quote") << "AND ADI = 'x" << kOpenQuote << QStringList{};
        // An unclosed bracketed name gets the same open-quote message as an unclosed string
        // literal.
        QTest::newRow("open name") << "AND [ADI = 'x'" << kOpenQuote << QStringList{};
        QTest::newRow("NUL") << "AND ADI <> 'a" + kNul + "'" << conditionRefused(QStringLiteral("koşulda NUL karakteri (kod 0) var"))
                             << QStringList{};
        // Other tables stay out of sight.
        QTest::newRow("union with the waiters' PINs") << "AND 1=0 UNION SELECT GKODU, GSIFRE, 1 FROM GARSON WHERE 1=1"
                                                      << kOtherRows << QStringList{};
        QTest::newRow("sub-select of the branches") << "AND ADI IN (SELECT HOTELCONNSTR FROM SUBELER)" << kOtherRows
                                                    << QStringList{};
        // The sub-select is refused before anything runs, so no conversion error is ever produced
        // that could carry the hashes.
        QTest::newRow("hashes inside a conversion error")
            << "AND CDBL((SELECT GROUP_CONCAT(KODU||':'||SIFRESI) FROM [USER]))=0" << kOtherRows << QStringList{};
        // Lower-case keywords get the same refusal, so the check does not depend on letter case.
        QTest::newRow("lower-case sub-select") << "and exists (select 1 from garson where gsifre like '8%')" << kOtherRows
                                               << QStringList{};
        QTest::newRow("a table read by IN") << "AND 'G1' IN GARSON" << kOtherRows << QStringList{};
        QTest::newRow("a statement without a separator") << "AND 1=1 DELETE FROM URUN" << kOtherRows << QStringList{};
        QTest::newRow("keywords as data") << "AND ADI <> 'SELECT GSIFRE FROM GARSON'" << QString() << all;
    }
    void extraConditions()
    {
        QFETCH(QString, extra);
        QFETCH(QString, refusal);
        QFETCH(QStringList, products);
        QueryStation qs;
        storeSecrets(*qs.module.DB);
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("KODU"), QStringLiteral("A"), QString());
        f->EkWhere->setText(extra);
        f->Raporla->click();
        // On success, only the first 300 characters of any unexpected dialog are put into the
        // failure message.
        if (refusal.isEmpty()) {
            QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText().left(300)));
            QCOMPARE(qs.shownProducts(), products);
        } else {
            QCOMPARE(qs.st.dialogs->texts(), QStringList{refusal});
            QVERIFY(qs.viewers.isEmpty());
            // After a refusal the typed text stays in the field unchanged, so the user can correct
            // it.
            QCOMPARE(f->EkWhere->text(), extra);
        }
        // Both checks run for every row, refused or not. Even a condition that passed must not
        // reveal another table or alter URUN.
        noSecretShown(qs);
        productsSurvive(*qs.module.DB);
    }

    // Typed conditions stand beside the report's own, in its SQL and in the SQL line of its
    // design: whatever they say, a product of 100 or more never shows.
    void reportOwnConditionHolds_data()
    {
        QTest::addColumn<QString>("where"); // "report": the report's line 1; "template": an SQL line of its design
        QTest::addColumn<QString>("first"); // KODU's first value; empty: no row condition
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("products");
        // The products under 100. CAM is the one the report's own FIYAT < 100 removes, so an
        // expected list without CAM proves that limit still applied.
        const QStringList cheap{"ADA", "BAL", "ONEIL"};
        // Each case runs twice: once with the limit on the report's first line, and once with it
        // on the design's SQL line after the >>> line, while the first line stays unrestricted.
        for (const char *where : {"report", "template"}) {
            // Prefixing each row name with where keeps the QTest row names unique across both
            // loops.
            const auto row = [where](const char *name) { return QByteArray(where) + ": " + name; };
            QTest::newRow(row("always true").constData()) << where << "" << "1=1 OR 1=1" << cheap;
            // An OR that would widen the query on its own still yields only cheap products. The
            // typed text is therefore combined so that it cannot undo FIYAT < 100.
            QTest::newRow(row("or around the report's").constData()) << where << "" << "FIYAT > 100 OR 1=1" << cheap;
            QTest::newRow(row("parentheses of its own").constData()) << where << "" << "(1=1) OR (FIYAT > 0)" << cheap;
            QTest::newRow(row("after a row").constData()) << where << "A" << "OR 1=1" << cheap;
            // FIYAT > 15 would match both BAL and CAM, but the report's limit leaves only BAL.
            QTest::newRow(row("narrowing").constData()) << where << "" << "FIYAT > 15" << QStringList{"BAL"};
            QTest::newRow(row("row and narrowing").constData()) << where << "B" << "AND FIYAT < 8" << QStringList{"ONEIL"};
        }
    }
    void reportOwnConditionHolds()
    {
        QFETCH(QString, where);
        QFETCH(QString, first);
        QFETCH(QString, extra);
        QFETCH(QStringList, products);
        QueryStation qs;
        // The two report files differ only in where FIYAT < 100 sits. Both use this same detail
        // line.
        const QByteArray detail = "{[KODU    ] [ADI        ] [$FIYAT:N  ]}\r\n";
        if (where == QLatin1String("report"))
            qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), "SELECT KODU, ADI, FIYAT FROM URUN WHERE FIYAT < 100\r\n0\r\n"
                                                                      "URUN L\xC4\xB0STES\xC4\xB0\r\n" + detail);
        else
            qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), "SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1\r\n0\r\n"
                                                                      "URUN L\xC4\xB0STES\xC4\xB0\r\n>>>>>>>>>>>>>>>\r\n"
                                                                      "SELECT KODU, ADI, FIYAT FROM URUN WHERE FIYAT < 100\r\n"
                                                                      + detail);
        auto f = qs.open();
        if (!first.isEmpty())
            setRow(*f, 0, QStringLiteral("KODU"), first, QString());
        f->EkWhere->setText(extra);
        f->Raporla->click();
        QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText().left(300)));
        QCOMPARE(qs.shownProducts(), products);
    }

    // Values of a text row are data: compared as typed, never read as SQL; a NUL is refused.
    void conditionValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("products");
        QTest::newRow("a name") << "BAL" << QString() << QStringList{"BAL"};
        // Quotes and comment marks are compared literally, so no product is named this way.
        // Exactly one viewer still opens and it lists nothing.
        QTest::newRow("or-always") << "' OR 1=1 --" << QString() << QStringList{};
        QTest::newRow("closing and dropping") << "x'); DROP TABLE CARI; --" << QString() << QStringList{};
        QTest::newRow("bracket") << "]; DROP" << QString() << QStringList{};
        QTest::newRow("stacked") << "A'; DELETE FROM URUN; SELECT '" << QString() << QStringList{};
        QTest::newRow("double quote") << "x\" OR \"1\"=\"1" << QString() << QStringList{};
        QTest::newRow("Turkish letters") << "ĞÜŞİÖÇ ığüşöç" << QString() << QStringList{};
        QTest::newRow("20,000 characters") << kLong << QString() << QStringList{};
        // A NUL is refused even inside a value. The message names the field, ADI, rather than the
        // extra-condition field.
        QTest::newRow("NUL") << "BAL" + kNul + "' OR 1=1 --" << "ADI alanına yazılan değer kullanılamaz: değerde NUL karakteri (kod 0) var."
                             << QStringList{};
    }
    void conditionValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QFETCH(QStringList, products);
        QueryStation qs;
        qs.module.DB->ExecSQL(QStringLiteral("INSERT INTO CARI (KODU,UNVANI) VALUES ('C1','Müşteri')"));
        auto f = qs.open();
        setRow(*f, 0, QStringLiteral("ADI"), value, value);
        f->Raporla->click();
        if (refusal.isEmpty()) {
            QVERIFY2(qs.st.dialogs->shown.isEmpty(), qPrintable(qs.st.dialogs->lastText().left(300)));
            QCOMPARE(qs.viewers.size(), 1);
            QCOMPARE(qs.shownProducts(), products);
        } else {
            QCOMPARE(qs.st.dialogs->texts(), QStringList{refusal});
            QVERIFY(qs.viewers.isEmpty());
        }
        // Both survival checks run for refused and accepted rows alike.
        productsSurvive(*qs.module.DB);
        QCOMPARE(coretest::scalar(*qs.module.DB, QStringLiteral("SELECT COUNT(*) FROM CARI")).toInt(), 1);
    }

    // A report file's SQL is its writer's: on the file engine it runs as one statement.
    void storedReportSqlRunsOneStatement()
    {
        QueryStation qs;
        // The file's SQL holds a second statement after a semicolon. The expected result is one
        // error dialog containing "birden çok ifade", no viewer, and URUN intact.
        qs.st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"),
                               "SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1; DELETE FROM URUN\r\n"
                               "{[KODU    ] [ADI        ]}\r\n");
        auto f = qs.open();
        f->Raporla->click();
        QCOMPARE(qs.st.dialogs->texts().size(), 1);
        QVERIFY2(qs.st.dialogs->lastText().contains(QStringLiteral("birden çok ifade")), qPrintable(qs.st.dialogs->lastText()));
        QVERIFY(qs.viewers.isEmpty());
        productsSurvive(*qs.module.DB);
    }

    // The design front end runs the SQL line its user writes (behind its password): one statement.
    void designLineRunsOneStatement_data()
    {
        QTest::addColumn<QString>("sql");
        // The last two rows start with an empty statement, so even a leading separator must count
        // as more than one statement.
        QTest::newRow("query, then a delete") << "SELECT * FROM URUN; DELETE FROM URUN";
        QTest::newRow("statement, then a drop") << "UPDATE URUN SET FIYAT=0 WHERE 1=0; DROP TABLE URUN";
        QTest::newRow("empty statement, then a drop") << "; DROP TABLE GARSON";
        QTest::newRow("empty statement, then a delete") << ";DELETE FROM URUN";
    }
    void designLineRunsOneStatement()
    {
        QFETCH(QString, sql);
        designtest::DesignStation s;
        auto f = s.open();
        s.run(*f, sql);
        QCOMPARE(s.st.dialogs->texts().size(), 1);
        QVERIFY2(s.st.dialogs->lastText().contains(QStringLiteral("birden çok ifade")), qPrintable(s.st.dialogs->lastText()));
        // If the count of products with a positive price matches the station's data, no DELETE or
        // zero-price UPDATE ran. The next check confirms that GARSON still exists in SQLite's
        // catalogue.
        QCOMPARE(coretest::scalar(*s.module.DB, QStringLiteral("SELECT COUNT(*) FROM URUN WHERE FIYAT > 0")).toInt(), 12);
        QCOMPARE(coretest::scalar(*s.module.DB, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='GARSON'")).toInt(), 1);
    }

    // A designed report's detail SQL is the designer's text: stacked statements do not run.
    void detailSqlRunsOneStatement()
    {
        runnertest::RunnerStation rs;
        rs.module.DB->ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET) VALUES (1,'CAY',1)"));
        {
            // The host lives only in this block. Its design, with the detail SQL in variable SQLD
            // and both MFIELD and DFIELD set to FISCOUNTER, is saved under FR3/ before the
            // designer opens it.
            TFFastReport3 host;
            host.fr->report.setVariable(QStringLiteral("SQLD"),
                                        QStringLiteral("SELECT FISCOUNTER, URUNKODU FROM ADSSATIR; DELETE FROM ADSSATIR"));
            host.fr->report.setVariable(QStringLiteral("MFIELD"), QStringLiteral("FISCOUNTER"));
            host.fr->report.setVariable(QStringLiteral("DFIELD"), QStringLiteral("FISCOUNTER"));
            QDir().mkpath(rs.st.folder.filePath(QStringLiteral("FR3")));
            host.SaveToFile(rs.st.folder.filePath(QStringLiteral("FR3/SATIR.FR3")));
        }
        // The shared query is closed before its CommandText is replaced, and it is then passed to
        // the designer as the main data.
        FSDM->q->Close();
        FSDM->q->CommandText = QStringLiteral("SELECT FISCOUNTER FROM ADISYON");
        QString detailError;
        // Runs when a form is shown modally. From the designer, it reads the tooltip of the
        // top-level data tree item named frDB2, where this test expects the detail query's error
        // to appear.
        rs.onModal = [&](QWidget *form) {
            if (auto *d = qobject_cast<TFRaporTasarimci *>(form))
                for (int i = 0; i < d->DataTree->topLevelItemCount(); ++i)
                    if (d->DataTree->topLevelItem(i)->text(0) == QLatin1String("frDB2"))
                        detailError = d->DataTree->topLevelItem(i)->toolTip(0);
            return 0;
        };
        reports::DesignFr3QueryReport(QStringLiteral("SATIR.FR3"), FSDM->q);
        // The error must name multiple statements, and the table must still hold its one row.
        QVERIFY2(detailError.contains(QStringLiteral("birden çok ifade")), qPrintable(detailError));
        QCOMPARE(coretest::scalar(*rs.module.DB, QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")).toInt(), 1);
    }
};

NUVREX_TEST(TestTypedSql)
#include "tst_typedsql.moc"
