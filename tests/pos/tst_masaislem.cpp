// The table-action dialog: its texts and keypad, the new bill with the checks of a typed table,
// and the table states it sets.
#include "postest.h"
#include "testregistry.h"

#include "core/db/recordingbackend.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/widgets/keypadbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using postest::PosStation;
using postest::refusalOf;

namespace {

// Hall 01 with tables 1, 2, 3 and a table 9 that only the bar (02) has; table 1 is touched.
struct TableStation : PosStation {
    TableStation()
    {
        for (const char *t : {"1", "2", "3"})
            exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01',?)"), {QString::fromLatin1(t)});
        exec("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('02','9')");
        fdm->CurrentTable = QStringLiteral("1");
        fdm->ReopenBills();
    }
    int bills(const QString &table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO=?"), table).toInt();
    }
    QVariant scalar(const QString &sql, const QVariant &bind)
    {
        return coretest::scalar(*fsdm.DB, sql, {bind});
    }
    using PosStation::scalar;
};

QString button(TFMasaIslem &f, const char *name)
{
    return f.findChild<QPushButton *>(QLatin1String(name))->text();
}

} // namespace

class TestMasaIslem : public QObject
{
    Q_OBJECT

private slots:
    void textsAndComponents()
    {
        TableStation st;
        TFMasaIslem f;
        QCOMPARE(f.objectName(), QStringLiteral("FMasaIslem"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Masa İşlem"));
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(f.findChild<QLabel *>(QStringLiteral("LBaslik"))->text(), QStringLiteral("İstediğiniz İşlemi Seçiniz"));
        QCOMPARE(button(f, "BtnYeniAdisyon"), QStringLiteral("Yeni Adisyon"));
        QCOMPARE(button(f, "BtnMasaRezerv"), QStringLiteral("Masa Rezerv "));
        QCOMPARE(button(f, "BtnMasaTemizle"), QStringLiteral("Masa Temizle"));
        QCOMPARE(button(f, "BtnMasaKapat"), QStringLiteral("Masa Kapat   "));
        QCOMPARE(button(f, "BtnVazgec"), QStringLiteral("Vazgeç"));
        QStringList keys;
        for (auto *k : f.Keys)
            keys << k->text();
        QCOMPARE(keys, (QStringList{"1", "4", "7", "2", "5", "8", "3", "6", "9", "0", "C", "AC"}));
        QVERIFY(f.findChild<QLineEdit *>(QStringLiteral("EKisiS")));
        // the table number shows the touched table
        QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("EMasaNo"))->text(), QStringLiteral("1"));
    }

    void keypadWritesIntoTheFocusedEdit()
    {
        TableStation st;
        TFMasaIslem f;
        f.Keys.at(3)->click(); // "2"
        f.Keys.at(9)->click(); // "0"
        QCOMPARE(f.EKisiS->text(), QStringLiteral("20"));
        f.setFocusedEdit(f.EMasaNo);
        f.KeyTouched(QStringLiteral("2"));
        QCOMPARE(f.EMasaNo->text(), QStringLiteral("12"));
        f.KeyTouched(QStringLiteral("C"));
        QCOMPARE(f.EMasaNo->text(), QString());
        QCOMPARE(f.EKisiS->text(), QStringLiteral("20"));
        f.setFocusedEdit(f.EKisiS);
        f.KeyTouched(QStringLiteral("AC"));
        QCOMPARE(f.EKisiS->text(), QString());
    }

    void newBill_data()
    {
        QTest::addColumn<QString>("persons");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("kisi");
        QTest::newRow("touched table") << "2" << "1" << 2;
        QTest::newRow("persons not a number") << "x" << "1" << 1;
        QTest::newRow("persons empty") << "" << "1" << 1;
        QTest::newRow("typed free table") << "4" << "3" << 4;
    }
    void newBill()
    {
        QFETCH(QString, persons);
        QFETCH(QString, table);
        QFETCH(int, kisi);
        TableStation st;
        st.fdm->WaiterCode = QStringLiteral("G1");
        TFMasaIslem f;
        f.EKisiS->setText(persons);
        f.EMasaNo->setText(table);
        f.BtnYeniAdisyon->click();
        QVERIFY(st.dialogs->shown.isEmpty());
        QCOMPARE(f.result(), int(TFMasaIslem::NewBillOpened));
        QCOMPARE(st.fdm->CurrentTable, table);
        QCOMPARE(st.bills(table), 1);
        TDDSet *b = st.fdm->tAdisyon;
        QCOMPARE(b->State(), core::DataSetState::Browse);
        QCOMPARE(b->FieldByName(QStringLiteral("MASANO"))->AsString(), table);
        QCOMPARE(b->FieldByName(QStringLiteral("KISI"))->AsInteger(), kisi);
        QCOMPARE(b->FieldByName(QStringLiteral("DEPKODU"))->AsString(), QStringLiteral("01"));
        QCOMPARE(b->FieldByName(QStringLiteral("GARSONKODU"))->AsString(), QStringLiteral("G1"));
        QCOMPARE(b->FieldByName(QStringLiteral("YETKILIKODU"))->AsString(), QStringLiteral("G1"));
    }

    void typedTableRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("other department only") << "9"
                                               << "9 Nolu Masa Bu Departmandan Tanımsız! Lütfen Başka Masa Seçiniz";
        QTest::newRow("not defined") << "77" << "77 Nolu Masa Bu Departmandan Tanımsız! Lütfen Başka Masa Seçiniz";
        QTest::newRow("open bill") << "2" << "2 Nolu Masa Dolu ! Lütfen Başka Masa Seçiniz";
        QTest::newRow("quoted") << "1' OR '1'='1"
                                << "1' OR '1'='1 Nolu Masa Bu Departmandan Tanımsız! Lütfen Başka Masa Seçiniz";
    }
    void typedTableRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        TableStation st;
        st.openBill(QStringLiteral("2"));
        st.fdm->CurrentTable = QStringLiteral("1");
        const int before = st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt();
        TFMasaIslem f;
        f.EMasaNo->setText(table);
        QCOMPARE(refusalOf([&] { f.NewBill(); }), message);
        QCOMPARE(st.fdm->CurrentTable, QStringLiteral("1"));
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), before);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
        QCOMPARE(f.result(), 0);
        // the button shows the refusal and keeps the dialog
        f.BtnYeniAdisyon->click();
        QCOMPARE(st.dialogs->lastText(), message);
    }

    // The touched table showed free, and another station opened a bill on it meanwhile: the new
    // bill is refused in the write that would have stored it, and the other one stays alone.
    void aBillOpenedMeanwhileElsewhereTakesTheTable()
    {
        TableStation st;
        TFMasaIslem f;
        st.fileDb()->ExecSQL(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (900,'01','1')"));
        f.BtnYeniAdisyon->click();
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("1 Nolu Masa Dolu ! Lütfen Başka Masa Seçiniz"));
        QCOMPARE(f.result(), 0);
        QCOMPARE(st.bills(QStringLiteral("1")), 1);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
    }

    // On SQL Server the check inside a write holds what it read, so no bill comes to the table
    // before the write ends; the transfer leaves its own bill out.
    void serverTextsOfTheTableCheck()
    {
        TableStation st;
        st.fdm->tAdisyon->Close();
        st.fsdm.DB->setConnectionString(coretest::kServerString);
        core::RecordingBackend *rec = st.fsdm.DB->useRecording();
        st.fdm->TableHasOpenBill(QStringLiteral("01"), QStringLiteral("5"));
        st.fsdm.DB->BeginTrans();
        st.fdm->TableHasOpenBill(QStringLiteral("01"), QStringLiteral("5"), qint64(7));
        st.fsdm.DB->CommitTrans();
        QCOMPARE(rec->texts(),
                 (QStringList{"SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=? AND MASANO=? AND MASANO NOT LIKE 'Z%'",
                              "BEGIN TRANSACTION",
                              "SELECT COUNT(*) FROM ADISYON WITH (UPDLOCK, HOLDLOCK) WHERE DEPKODU=? AND MASANO=? "
                              "AND MASANO NOT LIKE 'Z%' AND FISCOUNTER<>?",
                              "COMMIT TRANSACTION"}));
        QCOMPARE(rec->statements.at(2).binds, (QVariantList{"01", "5", qint64(7)}));
    }

    void closedBillDoesNotOccupyTheTable()
    {
        TableStation st;
        st.openBill(QStringLiteral("2"));
        st.exec("UPDATE ADISYON SET MASANO='Z2'");
        TFMasaIslem f;
        f.EMasaNo->setText(QStringLiteral("2"));
        f.NewBill();
        QCOMPARE(st.bills(QStringLiteral("2")), 1);
    }

    void tableStates_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("state");
        QTest::newRow("reserve") << "BtnMasaRezerv" << 4;
        QTest::newRow("clear") << "BtnMasaTemizle" << 0;
        QTest::newRow("close") << "BtnMasaKapat" << 5;
    }
    void tableStates()
    {
        QFETCH(QString, button);
        QFETCH(int, state);
        TableStation st;
        st.exec("UPDATE MASALAR SET STATU=3");
        TFMasaIslem f;
        f.EMasaNo->setText(QStringLiteral("2")); // the typed number does not count here
        f.findChild<QPushButton *>(button)->click();
        QCOMPARE(f.result(), int(TFMasaIslem::TableStateSet));
        QCOMPARE(st.scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='1'")).toInt(), state);
        QCOMPARE(st.scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO='2'")).toInt(), 3);
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);
    }

    void cancelDoesNothing()
    {
        TableStation st;
        TFMasaIslem f;
        f.show();
        f.BtnVazgec->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON")).toInt(), 0);
    }
};

NUVREX_TEST(TestMasaIslem)
#include "tst_masaislem.moc"
