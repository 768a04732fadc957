#pragma once
// Edit masks as designed forms keep them ("mask;save literals;blank", the class library's letters:
// 0 digit, 9 optional digit, L letter, A letter or digit, C any character, lower case optional;
// > < <> case; \ literal; / date and : time separator) turned into Qt input masks, and the text a
// masked editor stores.
#include <QList>
#include <QString>

namespace core::dbcontrols {

struct InputMask {
    QString qtMask;            // for QLineEdit::setInputMask, blank included; empty: no mask
    bool saveLiterals = true;  // the stored text keeps the literal characters
    QChar blank = QLatin1Char('_');
    QList<bool> literalAt;     // per shown position: a literal of the mask
};

InputMask ParseEditMask(const QString &editMask);
// The text to store from what the editor shows (blanks included): blanks dropped, literals kept
// only when the mask saves them; empty when nothing was typed.
QString StoredMaskText(const InputMask &mask, const QString &shown);

} // namespace core::dbcontrols
