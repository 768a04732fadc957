#pragma once
// A keypad key that never takes the focus, so it acts on the edit the user is typing in, and the
// helpers that act on the focused widget.
#include <QPushButton>

namespace pos {

namespace keypad {
// Each acts on QApplication::focusWidget(): a line edit directly (at the cursor, or at the end
// for append), any other widget through a key event. False when nothing took the key.
bool insertIntoFocused(const QString &text);
bool appendToFocused(const QString &text);
bool backspaceFocused();
bool clearFocused();
} // namespace keypad

class KeypadButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString keyText READ keyText WRITE setKeyText)

public:
    // What a touch does by itself; None leaves it to the form's clicked handler.
    enum class Action { None, Insert, Append, Backspace, Clear };

    explicit KeypadButton(const QString &caption, QWidget *parent = nullptr, Action action = Action::None);

    // The text a key sends; the caption unless set.
    QString keyText() const { return m_keyText.isNull() ? text() : m_keyText; }
    void setKeyText(const QString &key) { m_keyText = key; }
    Action action() const { return m_action; }
    void setAction(Action action) { m_action = action; }

private:
    void act();

    QString m_keyText;
    Action m_action;
};

} // namespace pos
