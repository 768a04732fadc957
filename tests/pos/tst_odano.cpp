// Room choice: the keypad, the guest check and charging a bill to a guest whose stay kind may
// be charged.
#include "postest.h"
#include "testregistry.h"

#include "pos/dialogs/tfodano.h"
#include "pos/settingkeys.h"
#include "pos/widgets/keypadbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using postest::PosStation;
namespace keys = pos::keys;

namespace {

// These are exact refusal texts; the tests compare them with the dialog texts word for word.
const QString kWrongRoom = QStringLiteral("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
const QString kWrongStay = QStringLiteral("Adisyon Kesebilmek İçin Konaklama Şekli SOLD veya COMP olmalıdır");

// A hotel station with an open bill on table 1 and guests in rooms 101 to 104.
struct HotelStation : PosStation {
    HotelStation()
    {
        setting(keys::SecEntegrasyon, keys::KeyHotelRestaurant, QStringLiteral("0"));
        // Room 101 fills every field the check shows, but its stay kind OUT cannot be charged.
        exec("INSERT INTO CIN (ODANO,MADI1,MADI2,KNO,KONAKLAMA,PAN,FOLYOIND,HLIMITI) "
             "VALUES ('101','Ayşe Kaya','Ali Kaya',5,'OUT','BB',10,500)");
        exec("INSERT INTO CIN (ODANO,MADI1,KNO,KONAKLAMA) VALUES ('102','Can Er',7,'SOLD')");
        exec("INSERT INTO CIN (ODANO,MADI1,KNO,KONAKLAMA) VALUES ('103','Ece Su',8,'COMP')");
        // The stay kind 'sold' in small letters is refused, so the stay kind must match SOLD or
        // COMP letter for letter.
        exec("INSERT INTO CIN (ODANO,MADI1,KNO,KONAKLAMA) VALUES ('104','Veli',9,'sold')");
        openBill();
        // Clearing the dialogs here leaves only what the test itself triggers.
        dialogs->clear();
    }
    // Reads one column of ADISYON through scalar. The station holds only the one bill opened in
    // the constructor.
    QString billText(const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ADISYON").arg(QString::fromLatin1(column))).toString();
    }
};

// Types a string as touches: for each character, it clicks every keypad button whose caption
// equals that character. A character without a button is skipped.
void type(TFOdaNo &form, const QString &digits)
{
    for (QChar c : digits)
        for (pos::KeypadButton *key : form.keys)
            if (key->text() == QString(c))
                key->click();
}

} // namespace

class TestOdaNo : public QObject
{
    Q_OBJECT

private slots:
    void keypadTypesAndClears()
    {
        HotelStation st;
        TFOdaNo form;
        // There are eleven buttons, and the last one empties the field.
        QCOMPARE(form.keys.size(), 11);
        type(form, QStringLiteral("1047"));
        QCOMPARE(form.EOdaNO->text(), QStringLiteral("1047"));
        form.keys.last()->click(); // "Sil"
        QCOMPARE(form.EOdaNO->text(), QString());
    }

    void checkShowsTheGuest()
    {
        HotelStation st;
        TFOdaNo form;
        type(form, QStringLiteral("101"));
        form.SBKontrol->click();
        QCOMPARE(form.EMADI1->text(), QStringLiteral("Ayşe Kaya"));
        QCOMPARE(form.EMADI2->text(), QStringLiteral("Ali Kaya"));
        QCOMPARE(form.EPAN->text(), QStringLiteral("BB"));
        QCOMPARE(form.EKONAKLAMA->text(), QStringLiteral("OUT"));
        QCOMPARE(form.EInd->text(), QStringLiteral("10"));
        QCOMPARE(form.EHLimiti->text(), QStringLiteral("500"));
        // A known room fills the fields without any dialog.
        QVERIFY(st.dialogs->shown.isEmpty());
    }

    void choosing_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stay");
        QTest::addColumn<QString>("name");
        // Column meanings: refusal is empty when the room is accepted. stay is the expected
        // MUSTERIKODU: the guest's KNO on success, and T9999 (the value the opened bill already
        // has) on refusal.
        QTest::newRow("sold") << "102" << "" << "7" << "Can Er";
        QTest::newRow("complimentary") << "103" << "" << "8" << "Ece Su";
        QTest::newRow("checked out") << "101" << kWrongStay << "T9999" << "";
        QTest::newRow("stay kind in small letters") << "104" << kWrongStay << "T9999" << "";
        QTest::newRow("unknown room") << "999" << kWrongRoom << "T9999" << "";
        // Typed text stays a value: it matches no room instead of every room.
        QTest::newRow("quote in the room") << "102' OR '1'='1" << kWrongRoom << "T9999" << "";
    }
    void choosing()
    {
        QFETCH(QString, room);
        QFETCH(QString, refusal);
        QFETCH(QString, stay);
        QFETCH(QString, name);
        HotelStation st;
        TFOdaNo form;
        form.EOdaNO->setText(room);
        form.BtnOk->click();
        // Accepting closes the dialog; a refusal leaves result() at 0.
        QCOMPARE(form.result(), refusal.isEmpty() ? int(QDialog::Accepted) : 0);
        QCOMPARE(st.dialogs->lastText(), refusal);
        QCOMPARE(st.billText("MUSTERIKODU"), stay);
        // On success, MODANO takes the typed room; on refusal, it keeps T9999 like MUSTERIKODU
        // does.
        QCOMPARE(st.billText("MODANO"), refusal.isEmpty() ? room : QStringLiteral("T9999"));
        QCOMPARE(st.billText("MUSTERIADI"), name);
        // Whether the room is accepted or refused, the bill dataset must end in Browse and not be
        // left in edit.
        QCOMPARE(st.fdm->tAdisyon->State(), core::DataSetState::Browse);
    }

    void checkRefusesAnUnknownRoom()
    {
        HotelStation st;
        TFOdaNo form;
        // "7" is not a room in CIN.
        form.EOdaNO->setText(QStringLiteral("7"));
        form.SBKontrol->click();
        QCOMPARE(st.dialogs->texts(), QStringList{kWrongRoom});
        QCOMPARE(form.EMADI1->text(), QString());
    }

    void emptyRoomDoesNothing()
    {
        HotelStation st;
        TFOdaNo form;
        // With an empty field, neither the check nor OK shows a dialog or changes the bill.
        form.SBKontrol->click();
        form.BtnOk->click();
        QCOMPARE(form.result(), 0);
        QVERIFY(st.dialogs->shown.isEmpty());
        QCOMPARE(st.billText("MUSTERIKODU"), QStringLiteral("T9999"));
    }

    // Two guests in one room: the first row returned is charged.
    void sharedRoomTakesTheFirstGuest()
    {
        HotelStation st;
        // A second guest in room 102, with KNO 11, is inserted after the first one; the charged
        // code must stay 7.
        st.exec("INSERT INTO CIN (ODANO,MADI1,KNO,KONAKLAMA) VALUES ('102','Deniz Er',11,'SOLD')");
        TFOdaNo form;
        form.EOdaNO->setText(QStringLiteral("102"));
        form.BtnOk->click();
        QCOMPARE(st.billText("MUSTERIKODU"), QStringLiteral("7"));
    }

    void cancelLeavesTheBill()
    {
        HotelStation st;
        TFOdaNo form;
        form.EOdaNO->setText(QStringLiteral("102"));
        // BitBtn2 closes the dialog as Rejected without writing to the bill.
        form.BitBtn2->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(st.billText("MUSTERIKODU"), QStringLiteral("T9999"));
    }
};

NUVREX_TEST(TestOdaNo)
#include "tst_odano.moc"
