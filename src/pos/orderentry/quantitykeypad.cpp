/*
 * Keeps the typed quantity and its sign in two widgets held through QPointer, so a deleted widget
 * reads as null. The keys append text, TakeQuantity turns it into a signed number and clears it,
 * and Reset returns the switch to sale.
 */
#include "pos/orderentry/quantitykeypad.h"

#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pos {

QuantityKeypad::QuantityKeypad(QLineEdit *TAdet, QCheckBox *CBIade)
    : m_amount(TAdet)
    , m_sign(CBIade)
{
}

void QuantityKeypad::KeyTouched(const QString &caption)
{
    if (m_amount)
        m_amount->setText(m_amount->text() + caption);
}

void QuantityKeypad::Clear()
{
    if (m_amount)
        m_amount->clear();
}

void QuantityKeypad::SignTouched()
{
    if (m_sign)
        m_sign->setText(SignCaption(m_sign->isChecked()));
}

double QuantityKeypad::TakeQuantity()
{
    if (m_amount->text().isEmpty())
        m_amount->setText(QStringLiteral("1"));
    const double quantity = ParseQuantity(m_amount->text());
    m_amount->clear();
    // Without a sign box every quantity is a sale; "3" with CBIade unchecked gives -3.
    const bool sale = !m_sign || m_sign->isChecked();
    return sale ? quantity : -quantity;
}

void QuantityKeypad::Reset()
{
    if (m_sign) {
        m_sign->setChecked(true);
        m_sign->setText(SignCaption(true));
    }
}

double ParseQuantity(const QString &text)
{
    bool ok = false;
    double value = 0;
    // A text containing a point never reaches parseNumber, so ok stays false and the text is
    // refused.
    if (!text.contains(QLatin1Char('.')))
        value = nvx::parseNumber(text, &ok);
    if (!ok)
        nvx::refuse(QStringLiteral("'%1' geçerli bir sayı değil").arg(text));
    return value;
}

} // namespace pos
