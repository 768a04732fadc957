// Product options: adding and removing an option changes the line's text and unit price,
// resetting clears the text only; printed lines are refused; the list is read-only.
#include "postest.h"
#include "testregistry.h"

#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/tfozellik.h"
#include "pos/orderentry/orderlines.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using postest::PosStation;

namespace {

// Product P1 at 10.00 with the options PEYNIR 2.00 and SOGANSIZ 0; a bill with a P1 line.
struct OptionStation : PosStation {
    // Seeds P1 at 10.00 with two options of its own and one option of product K1, then opens a
    // bill holding a single P1 line; the dialogs are cleared so each test sees only the messages
    // it causes.
    OptionStation()
    {
        exec("INSERT INTO URUN (KODU,ADI,FIYAT,GRUP) VALUES ('P1','Tost',10,'01')");
        exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('P1','PEYNIR',2)");
        exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('P1','SOGANSIZ',0)");
        // K1's option must not be listed for a P1 line, which is why the form is expected to show
        // two rows.
        exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('K1','ACILI',1)");
        openBill();
        addLine(QStringLiteral("P1"));
        dialogs->clear();
    }
    // text and price read the line's in-memory dataset, while stored reads what was saved to the
    // database, so the two together show whether a change was also posted.
    QString text() { return fdm->tAdsSatir->FieldByName(QStringLiteral("ACIKLAMA"))->AsString(); }
    double price() { return fdm->tAdsSatir->FieldByName(QStringLiteral("BIRIMFIYAT"))->AsFloat(); }
    QVariant stored(const char *column)
    {
        // The bill has one line, so the single-row SELECT returns that line's value.
        return scalar(QStringLiteral("SELECT %1 FROM ADSSATIR").arg(QString::fromLatin1(column)));
    }
};

void pick(TFOzellik &form, const QString &option)
{
    // A failed QVERIFY here returns only from this helper; the failure is still recorded and the
    // calling test goes on.
    QVERIFY(form.tOzellik->Locate(QStringLiteral("ADI"), option));
}

} // namespace

class TestOzellik : public QObject
{
    Q_OBJECT

private slots:
    void addRemoveReset()
    {
        OptionStation st;
        TFOzellik form;
        form.show();
        QCOMPARE(form.tOzellik->RecordCount(), 2); // the options of P1 only
        pick(form, QStringLiteral("PEYNIR"));

        // Adding PEYNIR appends " +PEYNIR" and adds its 2.00 to the unit price: 10 + 2 = 12, and
        // the bill total follows.
        form.BtnEkle->click();
        QCOMPARE(st.text(), QStringLiteral(" +PEYNIR"));
        QCOMPARE(st.price(), 12.0);
        QCOMPARE(st.billValue("TOPLAM"), 12.0);

        // Removing appends a " -PEYNIR" entry instead of deleting the earlier one, and takes the
        // 2.00 back off: 12 - 2 = 10.
        form.BtnCikar->click();
        QCOMPARE(st.text(), QStringLiteral(" +PEYNIR -PEYNIR"));
        QCOMPARE(st.price(), 10.0);
        QCOMPARE(st.billValue("TOPLAM"), 10.0);

        form.BtnEkle->click();
        // The reset asks for confirmation, so the answer is queued before the click.
        st.dialogs->answers.enqueue(nvx::Answer::Yes);
        form.BtnSifirla->click();
        QCOMPARE(st.dialogs->texts(), QStringList{QStringLiteral("Tüm Özellikler Sıfırlanacak ?")});
        QCOMPARE(st.text(), QString());
        QCOMPARE(st.price(), 12.0); // the price keeps the options
        // Both the cleared text and the kept price of 12 are saved, not only held in the dataset.
        QCOMPARE(st.stored("ACIKLAMA").toString(), QString());
        QCOMPARE(st.stored("BIRIMFIYAT").toDouble(), 12.0);
    }

    void resetAnsweredNoKeepsTheText()
    {
        OptionStation st;
        TFOzellik form;
        form.show();
        pick(form, QStringLiteral("PEYNIR"));
        form.BtnEkle->click();
        st.dialogs->answers.enqueue(nvx::Answer::No);
        form.BtnSifirla->click();
        QCOMPARE(st.text(), QStringLiteral(" +PEYNIR"));
        // Answering No leaves the line browsing rather than in an edit.
        QCOMPARE(st.fdm->tAdsSatir->State(), core::DataSetState::Browse);
    }

    // The chosen option stays chosen after the line is saved.
    void choiceSurvivesTheSave()
    {
        OptionStation st;
        TFOzellik form;
        form.show();
        pick(form, QStringLiteral("SOGANSIZ"));
        form.BtnEkle->click();
        // SOGANSIZ costs 0, so only the text grows; the doubled entry shows the second click used
        // the same option.
        form.BtnEkle->click();
        QCOMPARE(st.text(), QStringLiteral(" +SOGANSIZ +SOGANSIZ"));
    }

    void printedLineIsRefused()
    {
        OptionStation st;
        // YAZ=1 marks the line as printed in the database; Refresh makes the open line dataset see
        // it before the form checks it.
        st.exec("UPDATE ADSSATIR SET YAZ=1");
        st.fdm->tAdsSatir->Refresh();
        TFOzellik form;
        form.show();
        pick(form, QStringLiteral("PEYNIR"));
        form.BtnEkle->click();
        QCOMPARE(st.dialogs->lastText(), QStringLiteral("Sipariş verilen ürün değiştirilemez."));
        // Neither the price nor the text reached the saved line.
        QCOMPARE(st.stored("BIRIMFIYAT").toDouble(), 10.0);
        QCOMPARE(st.stored("ACIKLAMA").toString(), QString());
    }

    // The text column holds 30 characters: what does not fit is cut, the price still counts.
    void longTextIsCut()
    {
        OptionStation st;
        TFOzellik form;
        form.show();
        pick(form, QStringLiteral("PEYNIR"));
        // Four adds make " +PEYNIR" four times, 32 characters, cut to the first 30 and with no
        // message; the price counts all four: 10 + 4 × 2 = 18.
        for (int i = 0; i < 4; ++i)
            form.BtnEkle->click();
        QCOMPARE(st.stored("ACIKLAMA").toString(), QStringLiteral(" +PEYNIR +PEYNIR +PEYNIR +PEYN"));
        QCOMPARE(st.stored("BIRIMFIYAT").toDouble(), 18.0);
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void listIsReadOnly()
    {
        OptionStation st;
        TFOzellik form;
        form.show();
        // The grid allows no in-place editing, and its navigator keeps only the moving buttons
        // enabled.
        QCOMPARE(form.DBGrid1->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(form.DBGrid1->navigator()->button(pos::DataNavigator::nbNext)->isEnabled());
        for (auto b : {pos::DataNavigator::nbInsert, pos::DataNavigator::nbDelete, pos::DataNavigator::nbEdit,
                       pos::DataNavigator::nbPost})
            QVERIFY(!form.DBGrid1->navigator()->button(b)->isEnabled());
        // Even a direct Edit on the options dataset is refused with nvx::Abort, and setData
        // through the model fails without writing a row.
        QVERIFY_THROWS_EXCEPTION(nvx::Abort, form.tOzellik->Edit());
        QVERIFY(!form.DBGrid1->model()->setData(form.DBGrid1->model()->index(0, 0), QStringLiteral("X")));
        QCOMPARE(st.scalar(QStringLiteral("SELECT COUNT(*) FROM OZELLIK WHERE ADI='X'")).toInt(), 0);
        // Closing gives result 2 and closes the options dataset.
        form.BtnKapat->click();
        QCOMPARE(form.result(), 2);
        QVERIFY(!form.tOzellik->Active());
    }

    void asksOnlyWhenTheProductHasOptions()
    {
        OptionStation st;
        int shown = 0;
        // AskOptions opens the form through the registered class name; the modal runner is swapped
        // for a counter, so no dialog is actually run.
        core::RegisterFormClass<TFOzellik>(QStringLiteral("TFOzellik"));
        core::SetModalRunner([&](QWidget *) { return ++shown; });
        pos::AskOptions();
        QCOMPARE(shown, 1);
        // No OZELLIK rows are seeded for S1, so asking again for this line must not open the form;
        // the runner is emptied before the last check.
        st.addLine(QStringLiteral("S1")); // no options
        pos::AskOptions();
        core::SetModalRunner({});
        QCOMPARE(shown, 1);
    }
};

NUVREX_TEST(TestOzellik)
#include "tst_ozellik.moc"
