// Table transfer: the bill moves to a table of any department, never onto a table that
// carries an open bill; the bills are reopened and the tables refreshed however it ends.
#include "postest.h"
#include "testregistry.h"

#include "core/forms/formopen.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/tfmasat.h"
#include "pos/mainform/tfmain.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using postest::PosStation;

namespace {

// Tables 01/1, 01/2, 02/5; a bill on 01/1.
struct TransferStation : PosStation {
    TransferStation()
    {
        exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','1',4,0)");
        exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('01','2',4,0)");
        exec("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES ('02','5',2,0)");
        openBill(QStringLiteral("1"));
        fdm->RefreshTableStates();
        bill = fdm->tAdisyon->FieldByName(QStringLiteral("FISCOUNTER"))->AsInteger();
        dialogs->clear();
    }
    // The bill's department and table as stored.
    QString place(int no)
    {
        const core::ResultSet rs = fsdm.DB->OpenQuery(QStringLiteral("SELECT DEPKODU,MASANO FROM ADISYON WHERE FISCOUNTER=?"), {no});
        return rs.rows.isEmpty() ? QString() : rs.rows.first().value(0).toString() + QLatin1Char('/') + rs.rows.first().value(1).toString();
    }
    int state(const char *department, const char *table)
    {
        return scalar(QStringLiteral("SELECT STATU FROM MASALAR WHERE DEPART='%1' AND MASANO='%2'")
                          .arg(QString::fromLatin1(department), QString::fromLatin1(table)))
            .toInt();
    }
    int bill = 0;
};

void choose(TFMasaT &form, const QString &department, const QString &table)
{
    QVERIFY(form.tYDepart->Locate(QStringLiteral("KODU"), department));
    QVERIFY(form.tYMasa->Locate(QStringLiteral("MASANO"), table));
}

} // namespace

class TestMasaT : public QObject
{
    Q_OBJECT

private slots:
    void showsTheCurrentBillAndTheTables()
    {
        TransferStation st;
        TFMasaT form;
        form.show();
        QCOMPARE(form.DEPADI->text(), QStringLiteral("SALON"));
        QCOMPARE(form.MASANO->text(), QStringLiteral("1"));
        QCOMPARE(form.tYDepart->RecordCount(), 2);
        QCOMPARE(form.tYMasa->RecordCount(), 2); // the tables of 01
        form.tYDepart->Locate(QStringLiteral("KODU"), QStringLiteral("02"));
        QCOMPARE(form.tYMasa->RecordCount(), 1);
        QCOMPARE(form.tYMasa->FieldByName(QStringLiteral("MASANO"))->AsString(), QStringLiteral("5"));
        QCOMPARE(form.GridMasa->view()->selectionBehavior(), QAbstractItemView::SelectRows);
        form.reject();
    }

    void transfers_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("otherBill"); // "dept/table" of a second bill, or empty
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("place");
        QTest::newRow("other department") << "02" << "5" << "" << "" << "02/5";
        QTest::newRow("same department") << "01" << "2" << "" << "" << "01/2";
        QTest::newRow("onto its own table") << "01" << "1" << "" << "" << "01/1";
        QTest::newRow("table with an open bill") << "02" << "5" << "02/5" << TFMasaT::tableTakenText() << "01/1";
        QTest::newRow("closed bill on the table") << "02" << "5" << "02/Z5" << "" << "02/5";
        QTest::newRow("same table number elsewhere") << "02" << "5" << "01/5" << "" << "02/5";
    }
    void transfers()
    {
        QFETCH(QString, department);
        QFETCH(QString, table);
        QFETCH(QString, otherBill);
        QFETCH(QString, refusal);
        QFETCH(QString, place);
        TransferStation st;
        if (!otherBill.isEmpty())
            st.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO) VALUES (900,?,?)"),
                    {otherBill.section(QLatin1Char('/'), 0, 0), otherBill.section(QLatin1Char('/'), 1)});
        TFMasaT form;
        form.show();
        choose(form, department, table);
        form.BtnDegistir->click();
        QCOMPARE(st.dialogs->lastText(), refusal);
        QCOMPARE(form.result(), refusal.isEmpty() ? int(QDialog::Accepted) : 0);
        QCOMPARE(st.place(st.bill), place);
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
    }

    // 01/1 to 02/5: the bill leaves the department's bills and its old table is free again.
    void transferLeavesTheDepartment()
    {
        TransferStation st;
        QCOMPARE(st.state("01", "1"), 1);
        TFMasaT form;
        form.show();
        choose(form, QStringLiteral("02"), QStringLiteral("5"));
        form.BtnDegistir->click();
        QCOMPARE(st.place(st.bill), QStringLiteral("02/5"));
        QVERIFY(st.fdm->tAdisyon->IsEmpty());
        QCOMPARE(st.state("01", "1"), 0);
        QVERIFY(!form.tYDepart->Active());
        QVERIFY(!form.tYMasa->Active());
    }

    void cancelStillReopensAndRefreshes()
    {
        TransferStation st;
        st.exec("UPDATE MASALAR SET STATU=1 WHERE MASANO='2'"); // stale: no bill stands there
        {
            TFMasaT form;
            form.show();
            choose(form, QStringLiteral("02"), QStringLiteral("5"));
            form.BtnVazgec->click();
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        QCOMPARE(st.place(st.bill), QStringLiteral("01/1"));
        QCOMPARE(st.state("01", "2"), 0);
        QCOMPARE(st.fdm->tAdisyon->RecordCount(), 1);
    }

    // A printed bill's table keeps its state: only states below 2 are recomputed.
    void printedTableKeepsItsState()
    {
        TransferStation st;
        st.exec("UPDATE MASALAR SET STATU=2 WHERE DEPART='01' AND MASANO='1'");
        TFMasaT form;
        form.show();
        choose(form, QStringLiteral("01"), QStringLiteral("2"));
        form.BtnDegistir->click();
        QCOMPARE(st.state("01", "1"), 2);
        QCOMPARE(st.state("01", "2"), 1);
    }

    void opensByClassName()
    {
        TransferStation st;
        pos::registerPosForms();
        QString name;
        core::SetModalRunner([&](QWidget *form) {
            name = form->objectName();
            auto *dialog = qobject_cast<TFMasaT *>(form);
            dialog->show();
            choose(*dialog, QStringLiteral("02"), QStringLiteral("5"));
            dialog->BtnDegistir->click();
            return dialog->result();
        });
        QCOMPARE(ShowFormModal(QStringLiteral("TFMasaT")), int(QDialog::Accepted));
        core::SetModalRunner({});
        QCOMPARE(name, QStringLiteral("FMasaT"));
        QCOMPARE(st.place(st.bill), QStringLiteral("02/5"));
    }
};

NUVREX_TEST(TestMasaT)
#include "tst_masat.moc"
