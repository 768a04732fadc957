#pragma once
// The quantity keypad of the menu page: the typed quantity TAdet and the sale or return switch
// CBIade ("+" checked: sale, "-" unchecked: return). The keys append their captions; the next
// product takes the quantity with its sign and puts the keypad back to an empty sale.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>


namespace pos {

class QuantityKeypad
{
public:
    QuantityKeypad(QLineEdit *TAdet, QCheckBox *CBIade);

    // A quantity key: its caption is appended (the empty tab appends nothing).
    void KeyTouched(const QString &caption);
    // Button1
    void Clear();
    // CBIade was touched: its caption follows its state.
    void SignTouched();

    // The quantity of the next line: TAdet ("1" when empty) in the system's number format, times
    // -1 for a return; TAdet is cleared. A text that is not such a number is refused and kept.
    double TakeQuantity();
    // After a line: no key selected, the switch back to sale.
    void Reset();

    static QString SignCaption(bool sale) { return sale ? QStringLiteral("+") : QStringLiteral("-"); }

private:
    QPointer<QLineEdit> m_amount;
    QPointer<QCheckBox> m_sign;
};

// A typed quantity: digits with at most one decimal comma (",25" is 0.25, "2," is 2). A point is
// not the decimal separator here and is refused like any other text that is not a number.
double ParseQuantity(const QString &text);

} // namespace pos
