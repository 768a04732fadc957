// Two stations on one bill, each a process of its own on one database file: the bill's stored
// total stays the sum of its stored lines, a station that has not seen the other's lines neither
// charges nor prints the bill before it has shown them, and of two changes of one field one is
// stored and the other refused, never lost without a word. Two stations bringing a bill to one
// free table (opening a new one, or moving theirs there) leave one bill on it.
#include "billingtest.h"
#include "testchild.h"
#include "testregistry.h"
#include "../core/viewerwatch.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/globals.h"
#include "core/textreport/textreportkeys.h"
#include "core/textreport/viewer/tfcikti.h"
#include "platform/text/formats.h"
#include "pos/billing/billbuttons.h"
#include "pos/dialogs/tfmasat.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/orderentry/orderlines.h"
#include "pos/orderentry/quantitykeypad.h"
#include "pos/payment/payment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using billingtest::BillingStation;

namespace {

// What a started station is told: its role, its name, the database and the folder where the
// stations meet.
const char *const kRole = "NUVREX_STATION_ROLE";
const char *const kName = "NUVREX_STATION_NAME";
const char *const kDb = "NUVREX_STATION_DB";
const char *const kMeet = "NUVREX_STATION_MEET";

const QString kRefused =
    QStringLiteral("Kayıt güncellenemedi; başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş olabilir.");
const QString kStored = QStringLiteral("stored");

void touchFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

bool waitFor(const std::function<bool()> &done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// The folder where the stations meet: each says it is ready and waits until all may go, so their
// writes run at the same time.
struct Meeting {
    QTemporaryDir dir;
    QString file(const QString &name) const { return dir.filePath(name); }
    QHash<QString, QString> outcomes; // by station, what it told
};

// Another station: this test program again, as the child "twostations.station" below.
std::unique_ptr<QProcess> startStation(const Meeting &m, const QString &db, const QString &name, const QString &role)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRole), role);
    env.insert(QString::fromLatin1(kName), name);
    env.insert(QString::fromLatin1(kDb), db);
    env.insert(QString::fromLatin1(kMeet), m.dir.path());
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("-child"), QStringLiteral("twostations.station")});
    return p;
}

// Starts the stations, lets them go together once all are ready, waits for their end and keeps
// the outcome each told.
void runStations(Meeting &m, const QString &db, const QList<QPair<QString, QString>> &stations)
{
    std::vector<std::unique_ptr<QProcess>> running;
    for (const auto &[name, role] : stations)
        running.push_back(startStation(m, db, name, role));
    const bool ready = waitFor([&] {
        for (const auto &[name, role] : stations)
            if (!QFile::exists(m.file(name + QStringLiteral(".ready"))))
                return false;
        return true;
    });
    touchFile(m.file(QStringLiteral("go")));
    QVERIFY2(ready, "the stations did not come up");
    for (size_t i = 0; i < running.size(); ++i) {
        QProcess &p = *running[i];
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
            if (line.startsWith("child:outcome="))
                m.outcomes.insert(stations.at(qsizetype(i)).first, QString::fromUtf8(line.mid(14)));
    }
}

// The station of a started process: the framework and point-of-sale data modules on the database
// the test named, in hall 01 as waiter G1, standing on the bill of table 1.
struct OtherStation {
    explicit OtherStation(const QString &db)
        : dialogs(std::make_shared<nvx::ScriptedDialogs>())
        , oldDialogs(nvx::setDialogs(dialogs))
        , fsdm(nullptr, false)
    {
        fsdm.DB->BeforeConnect = nullptr;
        fsdm.DB->setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + db);
        UseProgramDate = true;
        fdm = std::make_unique<TFDM>();
        fdm->DepartmentCode = QStringLiteral("01");
        fdm->DepartmentName = QStringLiteral("SALON");
        fdm->WaiterCode = QStringLiteral("G1");
        fdm->CurrentTable = QStringLiteral("1");
        sign.setChecked(true); // a sale
    }
    ~OtherStation()
    {
        fdm.reset();
        nvx::setDialogs(oldDialogs);
    }
    std::shared_ptr<nvx::ScriptedDialogs> dialogs;
    std::shared_ptr<nvx::Dialogs> oldDialogs;
    TFSDM fsdm;
    std::unique_ptr<TFDM> fdm;
    QLineEdit amount;
    QCheckBox sign;
};

using billingtest::errorOf;
using coretest::ViewerWatch;

double stored(BillingStation &st, const char *sql)
{
    return st.scalar(QString::fromLatin1(sql)).toDouble();
}

qint64 cents(double v)
{
    return nvx::toCents(v);
}

} // namespace

class TestTwoStations : public QObject
{
    Q_OBJECT

private slots:
    // Both stations stand on the bill of table 1 (one line of KÖFTE, 10 % service) and add 20
    // lines each at the same time.
    void twoStationsAddingLinesLeaveTheTotalOfTheStoredLines()
    {
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        st.fdm->tAdisyon->Edit();
        st.fdm->tAdisyon->FieldByName(QStringLiteral("SERVISORAN"))->setAsFloat(10);
        st.fdm->tAdisyon->Post();
        Meeting m;
        runStations(m, st.dbPath,
                    {{QStringLiteral("A"), QStringLiteral("lines:20:KOFTE")}, {QStringLiteral("B"), QStringLiteral("lines:20:CAY")}});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m.outcomes.value(QStringLiteral("A")), kStored);
        QCOMPARE(m.outcomes.value(QStringLiteral("B")), kStored);

        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR")).toInt(), 41);
        const double lines = stored(st, "SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR");
        QCOMPARE(cents(lines), cents(21 * 10 + 20 * 5.5));
        QCOMPARE(cents(stored(st, "SELECT STOPLAM FROM ADISYON")), cents(lines));
        QCOMPARE(cents(stored(st, "SELECT SERVISTUTAR FROM ADISYON")), cents(lines * 0.1));
        QCOMPARE(cents(stored(st, "SELECT TOPLAM FROM ADISYON")), cents(lines * 1.1));
    }

    // This station shows the bill of 2 x KÖFTE (20,00); the other station adds 3 x ÇAY (16,50).
    // Taking the money or printing here first shows the bill as it now is and asks to check it;
    // the next touch takes or prints 36,50.
    void aStationThatDidNotSeeTheLinesNeitherChargesNorPrintsTheOldTotal_data()
    {
        QTest::addColumn<bool>("payment");
        QTest::newRow("payment") << true;
        QTest::newRow("bill") << false;
    }
    void aStationThatDidNotSeeTheLinesNeitherChargesNorPrintsTheOldTotal()
    {
        QFETCH(bool, payment);
        BillingStation st;
        st.setting(core::keys::kYazici, core::keys::kDirectRawOrders, QStringLiteral("0")); // the bill to the viewer
        st.setting(pos::keys::SecSiparis, pos::keys::KeyOrderTickets, QStringLiteral("0"));
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"), 2);
        const qint64 billNo = qint64(st.billValue("FISCOUNTER"));
        QCOMPARE(st.billValue("TOPLAM"), 20.0);
        Meeting m;
        runStations(m, st.dbPath, {{QStringLiteral("B"), QStringLiteral("lines:3:CAY")}});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m.outcomes.value(QStringLiteral("B")), kStored);
        QCOMPARE(st.billValue("TOPLAM"), 20.0); // not seen here yet

        st.dialogs->clear();
        if (payment) {
            pos::ApplyTender(*st.fdm, pos::Tender::Cash); // the waiter takes the 20,00 shown
            QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), pos::PaymentOutcome::BillChanged);
            QCOMPARE(st.dialogs->texts(), QStringList{pos::kBillChangedText});
        } else {
            pos::BillingScreen screen;
            QCOMPARE(postest::refusalOf([&] { pos::BillButtonClick(*st.fdm, screen); }), pos::kBillChangedText);
            QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE YAZ<>0")).toInt(), 0);
            QCOMPARE(st.tableState(), 1);
        }
        // Nothing closed, charged or printed; the bill is shown as stored.
        QCOMPARE(st.scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(), QStringLiteral("1"));
        QCOMPARE(st.tableState(), 1);
        QCOMPARE(st.fdm->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsLargeInt(), billNo);
        QCOMPARE(st.billValue("TOPLAM"), 36.5);
        QCOMPARE(st.fdm->tAdsSatir->RecordCount(), 4);

        st.dialogs->clear();
        if (payment) {
            pos::ApplyTender(*st.fdm, pos::Tender::Cash);
            QCOMPARE(pos::ConfirmPayment(*st.fdm, QString()), pos::PaymentOutcome::Paid);
            QCOMPARE(st.scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(), QStringLiteral("Z1"));
            QCOMPARE(stored(st, "SELECT ONAKIT FROM ADISYON"), 36.5);
        } else {
            ViewerWatch viewer;
            pos::BillingScreen screen;
            pos::BillButtonClick(*st.fdm, screen);
            QVERIFY(viewer.lines.join(QLatin1Char('\n')).contains(QStringLiteral(" Ara Toplam  :                      36,50")));
            QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE YAZ=0")).toInt(), 0);
        }
        QVERIFY2(st.dialogs->shown.isEmpty(), qPrintable(st.dialogs->texts().join(QLatin1Char('|'))));
    }

    // Both stations have read the record and change the same field at the same time. A value
    // typed over the one read: one is stored, the other refused. One more on a line's quantity:
    // each touch adds to the quantity as stored, so both are kept.
    void twoStationsChangingOneFieldLoseNothingSilently_data()
    {
        QTest::addColumn<QString>("roleA");
        QTest::addColumn<QString>("roleB");
        QTest::addColumn<QString>("storedSql");
        QTest::addColumn<bool>("bothKept");
        QTest::newRow("a product's price") << "price:21" << "price:22" << "SELECT FIYAT FROM URUN WHERE KODU='KOFTE'"
                                           << false;
        QTest::newRow("a line's text") << "text: +Acılı" << "text: +Soğansız" << "SELECT ACIKLAMA FROM ADSSATIR" << false;
        QTest::newRow("a line's quantity, one more each") << "more" << "more" << "SELECT ADET FROM ADSSATIR" << true;
    }
    void twoStationsChangingOneFieldLoseNothingSilently()
    {
        QFETCH(QString, roleA);
        QFETCH(QString, roleB);
        QFETCH(QString, storedSql);
        QFETCH(bool, bothKept);
        BillingStation st;
        st.openBill();
        st.addLine(QStringLiteral("KOFTE"));
        Meeting m;
        runStations(m, st.dbPath, {{QStringLiteral("A"), roleA}, {QStringLiteral("B"), roleB}});
        if (QTest::currentTestFailed())
            return;
        const QStringList outcomes{m.outcomes.value(QStringLiteral("A")), m.outcomes.value(QStringLiteral("B"))};
        if (bothKept) {
            QCOMPARE(outcomes, QStringList({kStored, kStored}));
            QCOMPARE(st.scalar(storedSql).toDouble(), 3.0);
        } else {
            QCOMPARE(outcomes.count(kStored), 1);
            QCOMPARE(outcomes.count(kRefused), 1);
            const QString winner = (outcomes.first() == kStored ? roleA : roleB).section(QLatin1Char(':'), 1);
            QCOMPARE(st.scalar(storedSql).toString(), winner);
        }
        QCOMPARE(cents(stored(st, "SELECT TOPLAM FROM ADISYON")),
                 cents(stored(st, "SELECT SUM(ADET*BIRIMFIYAT) FROM ADSSATIR")));
    }

    // Table 5 of hall 01 is free; bills stand on tables 2 and 3. Both stations bring a bill to
    // table 5 at the same time: a new one from the table-action dialog, or theirs moved there by
    // the transfer. One comes, the other is refused with the dialog's text; no bill is lost.
    void twoStationsBringingABillToOneFreeTableLeaveOneThere_data()
    {
        QTest::addColumn<QString>("roleA");
        QTest::addColumn<QString>("roleB");
        QTest::newRow("both open a new bill") << "newbill:5" << "newbill:5";
        QTest::newRow("both move theirs there") << "move:2:5" << "move:3:5";
        QTest::newRow("one moves, one opens") << "move:2:5" << "newbill:5";
    }
    void twoStationsBringingABillToOneFreeTableLeaveOneThere()
    {
        QFETCH(QString, roleA);
        QFETCH(QString, roleB);
        BillingStation st;
        for (const char *table : {"2", "3", "5"})
            st.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES ('01',?,0)"), {QString::fromLatin1(table)});
        st.openBill(QStringLiteral("2"));
        st.openBill(QStringLiteral("3"));
        Meeting m;
        runStations(m, st.dbPath, {{QStringLiteral("A"), roleA}, {QStringLiteral("B"), roleB}});
        if (QTest::currentTestFailed())
            return;
        const bool aCame = m.outcomes.value(QStringLiteral("A")) == kStored;
        const QString came = aCame ? roleA : roleB;
        const QString refusedRole = aCame ? roleB : roleA;
        QCOMPARE(m.outcomes.value(aCame ? QStringLiteral("B") : QStringLiteral("A")),
                 refusedRole.startsWith(u"move") ? TFMasaT::tableTakenText() : TFMasaIslem::tableTakenText(QStringLiteral("5")));
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='5'")).toInt(), 1);
        // The bill refused stays where it was; only the one that came was added or moved.
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 2 + int(came.startsWith(u"newbill")));
        if (refusedRole.startsWith(u"move"))
            QCOMPARE(coretest::scalar(*st.fsdm.DB, QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO=?"),
                                      {refusedRole.section(QLatin1Char(':'), 1, 1)})
                         .toInt(),
                     1);
    }
};

NUVREX_TEST(TestTwoStations)

namespace {

// One station of the tests above, run by them as a process of its own: it takes up its role,
// says it is ready, waits for the others and tells what came of its touch.
int stationChild()
{
    const QString role = qEnvironmentVariable(kRole);
    const QString name = qEnvironmentVariable(kName);
    const QDir meet(qEnvironmentVariable(kMeet));
    OtherStation st(qEnvironmentVariable(kDb));
    auto arrive = [&] {
        touchFile(meet.filePath(name + QStringLiteral(".ready")));
        return waitFor([&] { return QFile::exists(meet.filePath(QStringLiteral("go"))); });
    };
    QString outcome;
    if (role.startsWith(QStringLiteral("lines:"))) {
        st.fdm->ReopenBillsOn(QStringLiteral("1"));
        if (!arrive())
            return 3;
        const int count = role.section(QLatin1Char(':'), 1, 1).toInt();
        const QString product = role.section(QLatin1Char(':'), 2);
        outcome = errorOf(
            [&] {
                for (int i = 0; i < count; ++i) {
                    pos::QuantityKeypad keypad(&st.amount, &st.sign);
                    pos::AddProduct(product, keypad, 0);
                }
            },
            kStored);
    } else if (role.startsWith(QStringLiteral("price:"))) {
        TDDSet products;
        products.setConnection(st.fsdm.DB);
        products.eTableName = QStringLiteral("URUN");
        products.eFilter = QStringLiteral("KODU='KOFTE'");
        products.Open();
        if (!arrive())
            return 3;
        products.Edit();
        products.FieldByName(QStringLiteral("FIYAT"))->setAsFloat(role.section(QLatin1Char(':'), 1).toDouble());
        outcome = errorOf([&] { products.Post(); }, kStored);
    } else if (role.startsWith(QStringLiteral("text:"))) {
        st.fdm->ReopenBillsOn(QStringLiteral("1")); // as the options dialog changes the line
        if (!arrive())
            return 3;
        TDDSet *line = st.fdm->tAdsSatir;
        line->Edit();
        line->FieldByName(QStringLiteral("ACIKLAMA"))->setAsString(role.section(QLatin1Char(':'), 1));
        outcome = errorOf([&] { line->Post(); }, kStored);
    } else if (role.startsWith(QStringLiteral("newbill:"))) {
        st.fdm->CurrentTable = role.section(QLatin1Char(':'), 1);
        st.fdm->ReopenBills(); // the table shows free: the table-action dialog opens
        TFMasaIslem actions;
        if (!arrive())
            return 3;
        outcome = errorOf([&] { actions.NewBill(); }, kStored);
    } else if (role.startsWith(QStringLiteral("move:"))) {
        st.fdm->ReopenBillsOn(role.section(QLatin1Char(':'), 1, 1));
        TFMasaT transfer;
        transfer.OpenLists();
        transfer.tYDepart->Locate(QStringLiteral("KODU"), QStringLiteral("01"));
        transfer.tYMasa->Locate(QStringLiteral("MASANO"), role.section(QLatin1Char(':'), 2));
        if (!arrive())
            return 3;
        outcome = errorOf([&] { transfer.BtnDegistirClick(); }, kStored);
    } else if (role == u"more") {
        st.fdm->ReopenBillsOn(QStringLiteral("1"));
        if (!arrive())
            return 3;
        outcome = errorOf([] { pos::IncreaseLine(); }, kStored);
    } else {
        return 2;
    }
    if (!st.dialogs->shown.isEmpty() && outcome == kStored)
        outcome = st.dialogs->texts().join(QLatin1Char('|'));
    testsupport::tellParent(QStringLiteral("outcome"), outcome);
    return 0;
}

} // namespace

NUVREX_TEST_CHILD("twostations.station", stationChild);
#include "tst_twostations.moc"
