// Exchange rates from DOVIZISL and the currency and rate datasets of the data module.
#include "moduletest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/counters.h"
#include "core/fsdm/params.h"

#include <QTest>

using namespace coretest;

namespace {

// The only day that carries rates; kDay plus one day finds no row.
const QDate kDay(2026, 3, 1);

// Seeds two currencies on kDay. USD has KUR2 at zero and KUR4 NULL to exercise the fallback to 1.
// The code with an apostrophe checks quoting.
void rates(TMoravinDB &db)
{
    const QDateTime day(kDay, QTime(0, 0));
    db.ExecSQL(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,?,?)"),
               {day, QStringLiteral("USD"), 30.5, 0.0, 32.25, QVariant()});
    db.ExecSQL(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,?,?)"),
               {day, QStringLiteral("EU'R"), 35.0, 0.0, 36.0, 0.0});
}

} // namespace

class TestRates : public QObject
{
    Q_OBJECT

private slots:
    void rateOfADay_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("column");
        // Value for the site's standard rate column. It is used when the requested column is not a
        // plain KUR name, and an empty value leaves the setting unset.
        QTest::addColumn<QString>("standard"); // "Sistem"/"Standart Kur Tipi"
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<double>("expected");
        QTest::newRow("named column") << "USD" << "KUR1" << "" << 0 << 30.5;
        QTest::newRow("lower case column") << "USD" << "kur1" << "" << 0 << 30.5;
        // Column names match case-insensitively, and an empty column reads KUR3.
        QTest::newRow("empty column is KUR3") << "USD" << "" << "" << 0 << 32.25;
        // ALIS is not a rate column, so the standard setting decides. That gives KUR3 (32.25)
        // while unset and KUR1 (30.5) once set to KUR1.
        QTest::newRow("other column: standard default") << "USD" << "ALIS" << "" << 0 << 32.25;
        QTest::newRow("other column: standard setting") << "USD" << "ALIS" << "KUR1" << 0 << 30.5;
        // Text that is more than a bare column name is not spliced into the statement. It is
        // treated like an unknown column and falls back to KUR3. The DOVIZ count below confirms
        // nothing else ran.
        QTest::newRow("statement in the column") << "USD" << "KUR1 AS SONUC FROM DOVIZ --" << "" << 0 << 32.25;
        QTest::newRow("statement in the setting") << "USD" << "ALIS" << "KUR1;DELETE FROM DOVIZ" << 0 << 32.25;
        // A rate of zero or NULL, a day without a row and an unknown currency all give 1.0, never
        // 0.
        QTest::newRow("rate 0") << "USD" << "KUR2" << "" << 0 << 1.0;
        QTest::newRow("rate NULL") << "USD" << "KUR4" << "" << 0 << 1.0;
        QTest::newRow("no row that day") << "USD" << "KUR1" << "" << 1 << 1.0;
        QTest::newRow("unknown currency") << "GBP" << "KUR1" << "" << 0 << 1.0;
        // The apostrophe in the code is quoted, so the EU'R row is still found.
        QTest::newRow("code with an apostrophe") << "EU'R" << "KUR1" << "" << 0 << 35.0;
    }
    void rateOfADay()
    {
        QFETCH(QString, code);
        QFETCH(QString, column);
        QFETCH(QString, standard);
        QFETCH(int, dayOffset);
        QFETCH(double, expected);
        FileModule m;
        rates(m.db());
        if (!standard.isEmpty())
            SetParam(QStringLiteral("Sistem"), QStringLiteral("Standart Kur Tipi"), standard);
        QCOMPARE(GetRate(code, column, kDay.addDays(dayOffset)), expected);
        QVERIFY(m.st.dialogs->shown.isEmpty());
        // The shared query q is left closed after the read.
        QVERIFY(!m.module->q->Active());
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM DOVIZ")).toInt(), 0); // nothing ran but the read
    }

    // With DOVIZISL dropped the rate is still 1.0, and exactly two dialogs report the failure.
    void anErrorGivesOne()
    {
        FileModule m;
        m.db().ExecSQL(QStringLiteral("DROP TABLE DOVIZISL"));
        QCOMPARE(GetRate(QStringLiteral("USD"), QStringLiteral("KUR1"), kDay), 1.0);
        QCOMPARE(m.st.dialogs->shown.size(), 2); // the query error, then the error itself
    }

    void serverStatement()
    {
        ServerModule m;
        // An empty currency code returns 1.0 before any statement is built.
        QCOMPARE(GetRate(QString(), QStringLiteral("KUR1"), kDay), 1.0);
        QVERIFY(m.rec->statements.isEmpty()); // an empty code needs no statement
        // On the server an empty column becomes KUR3 aliased SONUC. The date is written
        // MM.dd.yyyy, so 1 March 2026 appears as '03.01.2026'.
        m.rec->answer(QStringLiteral("SELECT KUR3 AS SONUC FROM DOVIZISL WHERE TARIH='03.01.2026' AND KODU='USD'"),
                      core::RecordingBackend::table({QStringLiteral("SONUC")}, {{32.25}}));
        QCOMPARE(GetRate(QStringLiteral("USD"), QString(), kDay), 32.25);
    }

    // Opening an empty, unfiltered DOVIZ seeds four currencies in the order TL, USD, EURO, GBP
    // with ADI left NULL. Reopening finds rows and adds none.
    void anEmptyCurrencyTableGetsTheStandardCurrencies()
    {
        FileModule m;
        m.module->tDoviz->Open();
        QCOMPARE(m.module->tDoviz->RecordCount(), 4);
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT GROUP_CONCAT(KODU, ',') FROM (SELECT KODU FROM DOVIZ ORDER BY ROWID)")).toString(),
                 QStringLiteral("TL,USD,EURO,GBP"));
        QVERIFY(scalar(m.db(), QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU='USD'")).isNull());
        m.module->tDoviz->Close();
        m.module->tDoviz->Open(); // not again
        QCOMPARE(m.module->tDoviz->RecordCount(), 4);
    }

    void aFilteredOrFilledTableIsLeftAlone_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("filtered") << "KODU='XXX'" << false;
        QTest::newRow("has a row") << "" << true;
    }
    // Seeding is skipped when eFilter is set, even on an empty table, and also when any row
    // already exists.
    void aFilteredOrFilledTableIsLeftAlone()
    {
        QFETCH(QString, filter);
        QFETCH(bool, oneRow);
        FileModule m;
        if (oneRow)
            m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('TL','TURK LIRASI')"));
        m.module->tDoviz->eFilter = filter;
        m.module->tDoviz->Open();
        QCOMPARE(scalar(m.db(), QStringLiteral("SELECT COUNT(*) FROM DOVIZ")).toInt(), oneRow ? 1 : 0);
    }

    // Appending to tKurGir or tDovizD must default TARIH to the PTARIH business date (kDay at
    // midnight), not to the clock.
    void newRatesCarryTheBusinessDate()
    {
        FileModule m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO PTARIH (TARIH) VALUES (?)"), {QDateTime(kDay, QTime(0, 0))});
        m.db().ExecSQL(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES ('USD','DOLAR')"));
        for (TDDSet *ds : {m.module->tKurGir, m.module->tDovizD}) {
            m.module->tDoviz->Open();
            ds->Open();
            ds->Append();
            QCOMPARE(ds->FieldByName(QStringLiteral("TARIH"))->AsDateTime(), QDateTime(kDay, QTime(0, 0)));
            // Cancel discards the appended record, so neither round writes a rate row.
            ds->Cancel();
            ds->Close();
        }
        m.module->tDovizD->Open();
        // KUR1 of tDovizD displays with a thousands group and up to five decimals.
        QCOMPARE(m.module->tDovizD->FieldByName(QStringLiteral("KUR1"))->DisplayFormat, QStringLiteral("#,###.#####"));
    }
};

NUVREX_TEST(TestRates)
#include "tst_rates.moc"
