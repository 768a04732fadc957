// TFPosOdeme: showing the dialog in restaurant or hotel layout, the tender buttons, the amount
// edits and lists, the card search, confirming and cancelling.
#include "pos/payment/tfposodeme.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"
#include "pos/billing/billingsql.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "pos/payment/payment.h"
#include "pos/widgets/keypadbutton.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

using core::DataSetState;

namespace {

bool hasBill()
{
    return FDM && FDM->tAdisyon->Active() && !FDM->tAdisyon->IsEmpty();
}

} // namespace

void TFPosOdeme::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    nvx::guarded([&] { FormShow(); });
    adjustSize(); // only one of the two lists stays
    const QRect area = parentWidget() ? parentWidget()->window()->geometry()
                                      : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

void TFPosOdeme::FormShow()
{
    m_shown = true;
    m_hotel = pos::PaymentHotelMode();
    if (hasBill()) {
        // Editing would show the bill before its lists are filled; it is shown once, below.
        pos::billing::FlagScope showing(m_showing);
        pos::EditBill(*FDM);
    }
    DBLM->setVisible(!m_hotel);
    DBLMF->setVisible(m_hotel);
    if (m_hotel) {
        tFolyo->Open();
        btnOdaBul->setText(QStringLiteral("Oda Bul"));
        fillList(DBLMF, tFolyo, QStringLiteral("KNO"), {QStringLiteral("ODANO"), QStringLiteral("MADI1")});
        if (hasBill()
            && GetParam(pos::keys::SecOtel, pos::keys::KeyTotalOnAccount, QStringLiteral("1")) == QLatin1String("1"))
            FDM->tAdisyon->FieldByName(QStringLiteral("OACIK"))
                ->setAsFloat(FDM->tAdisyon->FieldByName(QStringLiteral("TOPLAM"))->AsFloat());
    } else {
        tMust->Open();
        btnOdaBul->setText(QStringLiteral("Müşteri Bul"));
        fillList(DBLM, tMust, QStringLiteral("KODU"), {QStringLiteral("UNVAN")});
    }
    showBill();
}

void TFPosOdeme::Reset()
{
    m_shown = false;
    m_closed = false;
    eKartNo->clear();
    setResult(0);
}

void TFPosOdeme::TenderClick(QPushButton *button)
{
    if (!hasBill())
        return;
    const pos::Tender tender = button == BtnNakit ? pos::Tender::Cash
        : button == BtnKK                          ? pos::Tender::Card
        : button == BtnBilet                       ? pos::Tender::Ticket
                                                   : pos::Tender::Account;
    // Each amount written and the post would show the bill again; it is shown once after.
    const auto shown = qScopeGuard([this] { nvx::guarded([this] { showBill(); }); });
    pos::billing::FlagScope showing(m_showing);
    pos::ApplyTender(*FDM, tender);
}

void TFPosOdeme::amountEdited(const QString &field, const QString &text)
{
    if (m_showing || !hasBill())
        return;
    bool ok = text.trimmed().isEmpty();
    const double value = ok ? 0.0 : nvx::parseNumber(text, &ok);
    if (!ok)
        return; // shown again from the bill when the edit is left
    m_showing = true;
    pos::EditBill(*FDM);
    FDM->tAdisyon->FieldByName(field)->setAsFloat(value);
    m_showing = false;
}

void TFPosOdeme::accountChosen(QListWidget *list, int row)
{
    if (m_showing || row < 0 || !hasBill())
        return;
    if (list == DBLMF)
        tFolyo->setRecNo(row + 1);
    m_showing = true;
    pos::EditBill(*FDM);
    const QString code = list->item(row)->data(Qt::UserRole).toString();
    FDM->tAdisyon->FieldByName(QStringLiteral("MUSTERIKODU"))->setAsString(code);
    m_showing = false;
}

void TFPosOdeme::btnOdaBulClick()
{
    if (eKartNo->text().isEmpty() || !hasBill())
        return;
    pos::FindCard(*FDM, eKartNo->text());
    showBill();
}

void TFPosOdeme::BtnOkClick()
{
    if (!hasBill())
        return;
    pos::PaymentSteps steps;
    steps.refreshTables = [] {
        if (FMain)
            FMain->RefreshTables();
        else
            FDM->RefreshTableStates();
    };
    // The bill changes many times while it is paid and closed; the dialog shows it once after.
    pos::PaymentOutcome outcome;
    {
        pos::billing::FlagScope showing(m_showing);
        outcome = pos::ConfirmPayment(*FDM, GuestRoom(), steps);
    }
    switch (outcome) {
    case pos::PaymentOutcome::Paid:
        done(QDialog::Accepted);
        break;
    case pos::PaymentOutcome::AccountMissing:
        (m_hotel ? DBLMF : DBLM)->setFocus();
        break;
    case pos::PaymentOutcome::BillChanged:
        // The bill is shown anew on the main form, where the waiter checks it.
        done(2);
        break;
    default:
        showBill();
        break;
    }
}

void TFPosOdeme::BitBtn2Click()
{
    if (FDM && (FDM->tAdisyon->State() == DataSetState::Edit || FDM->tAdisyon->State() == DataSetState::Insert))
        FDM->tAdisyon->Cancel();
    done(2);
}

void TFPosOdeme::reject()
{
    nvx::guarded([&] { BitBtn2Click(); });
}

void TFPosOdeme::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TFPosOdeme::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    tMustIsl->Close();
    tMust->Close();
}

void TFPosOdeme::KeypadKeyClick(QPushButton *key)
{
    if (key)
        pos::keypad::appendToFocused(key->text());
}

void TFPosOdeme::KeypadClearClick()
{
    pos::keypad::clearFocused();
}

void TFPosOdeme::KeypadDeleteClick()
{
    pos::keypad::backspaceFocused();
}
