// One bill written by this station and by another (a second connection, as another station
// has): the totals stored from the stored lines in the write of each line, the two standing or
// falling together; the bill shown as stored after each touch; a rate or the waiter's stamp
// written over another station's lines without a refusal; lines marked sent or printed only
// while they are as the tickets and the bill showed them; and the server's texts of these writes.
#include "billingtest.h"
#include "testregistry.h"

#include "core/fsdm/globals.h"
#include "pos/billing/billbuttons.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/quantitykeypad.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using billingtest::BillingStation;
using billingtest::errorOf;

namespace {

// Table 1 with one line of KÖFTE (10,00), tickets off; `other` is another station's connection.
struct SharedBill : BillingStation {
    SharedBill()
        : other(fileDb())
    {
        setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0"));
        openBill();
        addLine(QStringLiteral("KOFTE"));
        other->KeepConnection = true;
        sign.setChecked(true);
    }
    qint64 billNo() { return qint64(billValue("FISCOUNTER")); }
    // Another station's line of ÇAY (5,50); an older station leaves the bill's totals behind.
    void otherAddsLine(bool storesTotals)
    {
        other->ExecSQL(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) "
                                      "VALUES (?,'CAY',1,5.5,0,0,0)"),
                       {billNo()});
        if (storesTotals)
            other->ExecSQL(QStringLiteral("UPDATE ADISYON SET STOPLAM=15.5, TOPLAM=15.5"));
    }
    void add(const QString &product)
    {
        pos::QuantityKeypad keypad(&amount, &sign);
        pos::AddProduct(product, keypad, 0);
    }
    double stored(const char *column)
    {
        return scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM ADISYON")).toDouble();
    }
    QString storedLines() { return lines().join(QLatin1Char('|')); }
    std::unique_ptr<TMoravinDB> other;
    QLineEdit amount;
    QCheckBox sign;
};

} // namespace

class TestSharedBill : public QObject
{
    Q_OBJECT

private slots:
    // The bill's totals cannot be stored (a trigger refuses): the touch is refused and the line
    // is as it was, in the database and on the screen.
    void aLineAndItsBillsTotalsStandOrFallTogether_data()
    {
        QTest::addColumn<QString>("touch");
        QTest::newRow("add") << "add";
        QTest::newRow("one more") << "more";
        QTest::newRow("delete") << "delete";
    }
    void aLineAndItsBillsTotalsStandOrFallTogether()
    {
        QFETCH(QString, touch);
        SharedBill st;
        st.other->Open();
        QCOMPARE(sqlite3_exec(st.other->sqliteHandle(),
                              "CREATE TRIGGER NOTOTAL BEFORE UPDATE OF STOPLAM ON ADISYON "
                              "BEGIN SELECT RAISE(ABORT, 'toplam yazilamadi'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const QString before = st.storedLines();
        const QString error = errorOf([&] {
            if (touch == u"add")
                st.add(QStringLiteral("CAY"));
            else if (touch == u"more")
                pos::IncreaseLine();
            else
                pos::DeleteLine();
        });
        QVERIFY2(error.contains(QStringLiteral("toplam yazilamadi")), qPrintable(error));
        QCOMPARE(st.storedLines(), before);
        QCOMPARE(st.fdm->tAdsSatir->State(), core::DataSetState::Browse);
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 1);
        QCOMPARE(st.fdm->tAdsSatir->FieldByName(QStringLiteral("ADET"))->AsFloat(), 1.0);
        QCOMPARE(st.stored("TOPLAM"), 10.0);
    }

    // The other station added a line; this station's next touch stores and shows the totals of
    // all stored lines and shows the other's line.
    void aTouchShowsTheBillAsStored_data()
    {
        QTest::addColumn<QString>("touch");
        QTest::addColumn<bool>("otherStoresTotals");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("lines");
        QTest::newRow("adding, the other's totals stored") << "add" << true << 18.0 << 3;
        QTest::newRow("adding, the other's totals left behind") << "add" << false << 18.0 << 3;
        QTest::newRow("merging, the other's totals left behind") << "merge" << false << 15.5 << 2;
        QTest::newRow("the order button") << "order" << false << 15.5 << 2;
    }
    void aTouchShowsTheBillAsStored()
    {
        QFETCH(QString, touch);
        QFETCH(bool, otherStoresTotals);
        QFETCH(double, total);
        QFETCH(int, lines);
        SharedBill st;
        st.otherAddsLine(otherStoresTotals);
        if (touch == u"add")
            st.add(QStringLiteral("SU"));
        else if (touch == u"merge")
            st.fdm->MergeSameLines();
        else
            pos::OrderButtonClick(*st.fdm, pos::BillingScreen{});
        QCOMPARE(st.stored("STOPLAM"), total);
        QCOMPARE(st.stored("TOPLAM"), total);
        if (touch != u"order") { // the order leaves for the tables
            QCOMPARE(st.billValue("TOPLAM"), total);
            QCOMPARE(st.fdm->tAdsSatir->RecordCount(), lines);
        }
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // A discount given, the waiter stamped by the order button: written over the other station's
    // line and waiter without a refusal, the totals from all stored lines.
    void writingTheBillOverAnotherStationsChangeIsNotRefused()
    {
        SharedBill st;
        st.otherAddsLine(true);
        st.other->ExecSQL(QStringLiteral("UPDATE ADISYON SET GARSONKODU='G2'"));
        st.fdm->tAdisyon->Edit();
        st.fdm->tAdisyon->FieldByName(QStringLiteral("INDORAN"))->setAsFloat(10);
        st.fdm->tAdisyon->Post();
        QCOMPARE(st.stored("TOPLAM"), 15.5 * 0.9);
        QCOMPARE(st.billValue("TOPLAM"), 15.5 * 0.9);
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 2);
        pos::OrderButtonClick(*st.fdm, pos::BillingScreen{});
        QCOMPARE(st.scalar(QStringLiteral("SELECT GARSONKODU FROM ADISYON")).toString(), QStringLiteral("G1"));
        QCOMPARE(st.stored("TOPLAM"), 15.5 * 0.9);
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // The screen shows the line of KÖFTE as first read; the other station changed it meanwhile.
    // A touch on the line works on it as stored.
    void aLineTouchWorksOnTheLineAsStored_data()
    {
        QTest::addColumn<QString>("otherDoes");
        QTest::addColumn<QString>("touch");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored"); // URUNKODU ADET SIP YAZ
        const QString merged = QStringLiteral("DELETE FROM ADSSATIR; INSERT INTO ADSSATIR "
                                              "(FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) SELECT FISCOUNTER,'KOFTE',1,10,1,0,0 FROM ADISYON");
        QTest::newRow("one more on a changed quantity")
            << "UPDATE ADSSATIR SET ADET=4" << "more" << "<none>" << "KOFTE 5 0 0";
        QTest::newRow("one more on a line sent meanwhile")
            << "UPDATE ADSSATIR SET SIP=1" << "more" << pos::orderentrytext::LineSent << "KOFTE 1 1 0";
        QTest::newRow("deleting a line sent meanwhile")
            << "UPDATE ADSSATIR SET SIP=1" << "delete" << pos::orderentrytext::LineSent << "KOFTE 1 1 0";
        QTest::newRow("one more on a line merged meanwhile") << merged << "more" << pos::kBillChangedText
                                                             << "KOFTE 1 1 0";
    }
    void aLineTouchWorksOnTheLineAsStored()
    {
        QFETCH(QString, otherDoes);
        QFETCH(QString, touch);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        SharedBill st;
        for (const QString &sql : otherDoes.split(QStringLiteral("; ")))
            st.other->ExecSQL(sql);
        QCOMPARE(postest::refusalOf([&] {
                     if (touch == u"more")
                         pos::IncreaseLine();
                     else
                         pos::DeleteLine();
                 }),
                 refusal);
        QCOMPARE(st.storedLines(), stored);
        // The screen shows the line as stored.
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 1);
        QCOMPARE(st.fdm->tAdsSatir->FieldByName(QStringLiteral("ADET"))->AsString(), stored.section(QLatin1Char(' '), 1, 1));
        QCOMPARE(st.billValue("TOPLAM"), 10.0 * stored.section(QLatin1Char(' '), 1, 1).toDouble());
    }

    // The screen shows KÖFTE and ÇAY (sent: no; printed: no); the other station changes the
    // ÇAY line before the marks are written: only the lines as shown are marked.
    void onlyLinesAsShownAreMarkedSentOrPrinted_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("otherDoes");
        QTest::addColumn<QString>("marked"); // URUNKODU ADET SIP YAZ
        QTest::newRow("sent, unchanged") << "SIP" << "" << "KOFTE 1 1 0|CAY 1 1 0";
        QTest::newRow("sent, quantity") << "SIP" << "UPDATE ADSSATIR SET ADET=3 WHERE URUNKODU='CAY'"
                                        << "KOFTE 1 1 0|CAY 3 0 0";
        QTest::newRow("sent, options") << "SIP" << "UPDATE ADSSATIR SET ACIKLAMA=' +Limonlu' WHERE URUNKODU='CAY'"
                                       << "KOFTE 1 1 0|CAY 1 0 0";
        QTest::newRow("printed, unchanged") << "YAZ" << "" << "KOFTE 1 0 1|CAY 1 0 1";
        QTest::newRow("printed, price") << "YAZ" << "UPDATE ADSSATIR SET BIRIMFIYAT=0 WHERE URUNKODU='CAY'"
                                        << "KOFTE 1 0 1|CAY 1 0 0";
        QTest::newRow("printed, seat") << "YAZ" << "UPDATE ADSSATIR SET H=2 WHERE URUNKODU='CAY'"
                                       << "KOFTE 1 0 1|CAY 1 0 0";
    }
    void onlyLinesAsShownAreMarkedSentOrPrinted()
    {
        QFETCH(QString, flag);
        QFETCH(QString, otherDoes);
        QFETCH(QString, marked);
        SharedBill st;
        st.add(QStringLiteral("CAY"));
        if (!otherDoes.isEmpty())
            st.other->ExecSQL(otherDoes);
        if (flag == u"SIP") {
            TFDM::OrderTickets tickets;
            tickets.ticketsOn = true;
            tickets.placesWithPrinter = {1, 3};
            tickets.sentLines = pos::billing::linesSeen(st.fdm->tAdsSatir);
            st.fdm->MarkOrderSent(tickets);
        } else {
            st.fdm->MarkLinesPrinted();
        }
        QCOMPARE(st.storedLines(), marked);
    }

    // On SQL Server the bill's row is held first, then its totals stored from its lines; the
    // marks name each line as shown.
    void serverTexts()
    {
        SharedBill st;
        const qint64 no = st.billNo();
        const QList<pos::billing::LineSeen> seen = pos::billing::linesSeen(st.fdm->tAdsSatir);
        st.fdm->tAdsSatir->Close();
        st.fdm->tAdisyon->Close();
        st.fsdm.DB->setConnectionString(coretest::kServerString);
        core::RecordingBackend *rec = st.fsdm.DB->useRecording();
        SqlServerMode = true;
        st.fsdm.DB->BeginTrans();
        st.fdm->LockBill(no);
        st.fdm->StoreBillTotals(no);
        pos::billing::markLinesSeen(st.fsdm.DB, QStringLiteral("SIP"), QString::number(no), seen);
        st.fsdm.DB->CommitTrans();
        QCOMPARE(rec->texts(),
                 (QStringList{
                     "BEGIN TRANSACTION",
                     "SELECT FISCOUNTER FROM ADISYON WITH (UPDLOCK, HOLDLOCK) WHERE FISCOUNTER=?",
                     "UPDATE ADISYON SET STOPLAM=(SELECT COALESCE(SUM(ADET*BIRIMFIYAT),0) FROM ADSSATIR WHERE "
                     "ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER) WHERE FISCOUNTER=?",
                     "UPDATE ADISYON SET INDTOPLAM=COALESCE(INDORAN,0)*STOPLAM/100, "
                     "SERVISTUTAR=(STOPLAM-COALESCE(INDORAN,0)*STOPLAM/100)*COALESCE(SERVISORAN,0)/100, "
                     "TOPLAM=STOPLAM+(STOPLAM-COALESCE(INDORAN,0)*STOPLAM/100)*COALESCE(SERVISORAN,0)/100"
                     "-COALESCE(INDORAN,0)*STOPLAM/100 WHERE FISCOUNTER=?",
                     QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=%1 AND ((COUNTER=? AND URUNKODU=? AND "
                                    "ACIKLAMA IS NULL AND ADET=? AND BIRIMFIYAT=? AND H=?))")
                         .arg(no),
                     "COMMIT TRANSACTION"}));
        QCOMPARE(rec->statements.at(1).binds, QVariantList{no});
        QCOMPARE(rec->statements.at(4).binds, (QVariantList{seen.first().key, "KOFTE", 1.0, 10.0, qint64(0)}));
    }
};

NUVREX_TEST(TestSharedBill)
#include "tst_sharedbill.moc"
