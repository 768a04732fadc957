/*
 * Links the current bill to a guest by room number. The number is typed or built with the keypad.
 * findGuest selects the room's rows from CIN and leaves FSDM->q on the first one, and every guest
 * field shown or used is read from that record. Kontrol only shows the record's fields. "Odayı
 * Seç" accepts only a KONAKLAMA of SOLD or COMP, writes KNO into the bill's MUSTERIKODU, posts the
 * bill and closes the dialog.
 */
#include "pos/dialogs/tfodano.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "pos/fdm.h"
#include "pos/widgets/keypadbutton.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWrongRoom = QStringLiteral("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
const QString kWrongStay = QStringLiteral("Adisyon Kesebilmek İçin Konaklama Şekli SOLD veya COMP olmalıdır");

// Reads a field of FSDM->q's current record, which is the guest only after findGuest has returned
// true.
QString guestText(const char *field)
{
    return FSDM->q->FieldByName(QString::fromLatin1(field))->AsString();
}

} // namespace

TFOdaNo::TFOdaNo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FOdaNo"));
    setWindowTitle(QStringLiteral("Oda No "));
    EOdaNO = new QLineEdit(this);
    EOdaNO->setObjectName(QStringLiteral("EOdaNO"));

    auto *pad = new QGridLayout;
    // Captions are listed column by column, so index i goes to row i % 3 and column i / 3; for
    // example, "8" at index 5 goes to row 2, column 1.
    const QStringList captions{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("2"),
                               QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("6"),
                               QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("Sil")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *key = new pos::KeypadButton(captions.at(i), this);
        // Each key is named SB followed by its caption, for example SB7 or SBSil.
        key->setObjectName(QStringLiteral("SB") + (i < 10 ? captions.at(i) : QStringLiteral("Sil")));
        keys << key;
        // Columns of 1-4-7, 2-5-8, 3-6-9; 0 and Sil on the last row.
        if (i < 9)
            pad->addWidget(key, i % 3, i / 3);
        else
            pad->addWidget(key, 3, i == 9 ? 0 : 1, 1, i == 9 ? 1 : 2);
        // The caption is read when the key is clicked and handed to KeyClick.
        connect(key, &QPushButton::clicked, this, [this, key] { KeyClick(key->text()); });
    }
    SBKontrol = new QPushButton(QStringLiteral("Kontrol"), this);
    SBKontrol->setObjectName(QStringLiteral("SBKontrol"));
    connect(SBKontrol, &QPushButton::clicked, this, [this] { nvx::guarded([this] { SBKontrolClick(); }); });

    auto *guest = new QFormLayout;
    guest->addRow(QStringLiteral("Oda No"), EOdaNO);
    EMADI1 = guestLabel("EMADI1");
    EMADI2 = guestLabel("EMADI2");
    guest->addRow(QString(), EMADI1);
    guest->addRow(QString(), EMADI2);
    guest->addRow(QStringLiteral("Pan"), EPAN = guestLabel("EPAN"));
    guest->addRow(QStringLiteral("Statu"), EKONAKLAMA = guestLabel("EKONAKLAMA"));
    guest->addRow(QStringLiteral("İnd %"), EInd = guestLabel("EInd"));
    guest->addRow(QStringLiteral("HLimiti"), EHLimiti = guestLabel("EHLimiti"));

    BtnOk = new QPushButton(QStringLiteral("&Odayı Seç"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BtnOk, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnOkClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(pad);
    left->addWidget(SBKontrol);
    top->addLayout(left);
    top->addLayout(guest);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QLabel *TFOdaNo::guestLabel(const char *name)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(160);
    return l;
}

void TFOdaNo::KeyClick(const QString &caption)
{
    // Sil clears the whole number, not just one digit.
    if (caption == QLatin1String("Sil"))
        EOdaNO->clear();
    else
        EOdaNO->setText(EOdaNO->text() + caption);
}

bool TFOdaNo::findGuest()
{
    const QString room = EOdaNO->text();
    // An empty room number looks nothing up, and the callers return without showing anything.
    if (room.isEmpty())
        return false;
    // The room number is typed: quoted, it stays a value.
    RunSQL(QStringLiteral("SELECT * FROM CIN WHERE ODANO=") + SqlQuote(room));
    // A room with no row is refused with kWrongRoom before any field is read.
    if (!FSDM->q->Active() || FSDM->q->IsEmpty())
        nvx::refuse(kWrongRoom);
    FSDM->q->First();
    return true;
}

void TFOdaNo::SBKontrolClick()
{
    if (!findGuest())
        return;
    EMADI1->setText(guestText("MADI1"));
    EMADI2->setText(guestText("MADI2"));
    EPAN->setText(guestText("PAN"));
    EKONAKLAMA->setText(guestText("KONAKLAMA"));
    EInd->setText(guestText("FOLYOIND"));
    EHLimiti->setText(guestText("HLIMITI"));
}

void TFOdaNo::BtnOkClick()
{
    BtnOk->setFocus();
    if (!findGuest())
        return;
    const QString stay = guestText("KONAKLAMA");
    if (stay != QLatin1String("SOLD") && stay != QLatin1String("COMP"))
        nvx::refuse(kWrongStay);
    const QVariant stayNo = FSDM->q->FieldByName(QStringLiteral("KNO"))->Value();
    TDDSet *bill = FDM->tAdisyon;
    // Only a bill in Browse is put into edit here. A bill already being edited or inserted is
    // posted as it is and is not cancelled if the post fails.
    const bool started = bill->State() == core::DataSetState::Browse;
    if (started)
        bill->Edit();
    try {
        bill->FieldByName(QStringLiteral("MUSTERIKODU"))->setValue(stayNo);
        bill->Post();
    } catch (...) {
        // A bill that cannot take the guest is left as it was.
        if (started)
            bill->Cancel();
        throw;
    }
    // Reached only after the post succeeds, so a refused or failed write leaves the dialog open.
    accept();
}

void TFOdaNo::ShowFirstName()
{
    // Fills only the first name line; an empty room number leaves it unchanged.
    if (findGuest())
        EMADI1->setText(guestText("MADI1"));
}
