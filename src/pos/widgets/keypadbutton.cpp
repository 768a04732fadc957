/*
 * Keypad keys that feed text and edits to whichever widget holds the focus. Each helper edits a
 * focused QLineEdit directly and otherwise synthesises key events for the focus widget. On every
 * click, KeypadButton::act picks the helper from the button's action.
 */
#include "pos/widgets/keypadbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace pos {

namespace keypad {

namespace {

QLineEdit *focusedLineEdit()
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

bool sendKey(int key, const QString &text)
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
    // Only the press's acceptance counts. The release is sent so the widget sees a full keystroke.
    return press.isAccepted();
}

} // namespace

bool insertIntoFocused(const QString &text)
{
    if (QLineEdit *e = focusedLineEdit()) {
        // A read-only edit refuses without falling back to a key event, so its text stays as it
        // is.
        if (e->isReadOnly())
            return false;
        e->insert(text);
        return true;
    }
    // Key_unknown carries only the text, for widgets that insert an event's text.
    return sendKey(Qt::Key_unknown, text);
}

bool appendToFocused(const QString &text)
{
    if (QLineEdit *e = focusedLineEdit()) {
        if (e->isReadOnly())
            return false;
        e->end(false);
        e->insert(text);
        return true;
    }
    // The text is sent only when the widget accepted End, so it is not inserted at the old cursor
    // position instead.
    return sendKey(Qt::Key_End, QString()) && sendKey(Qt::Key_unknown, text);
}

bool backspaceFocused()
{
    if (QLineEdit *e = focusedLineEdit()) {
        if (e->isReadOnly())
            return false;
        e->backspace();
        return true;
    }
    return sendKey(Qt::Key_Backspace, QString());
}

bool clearFocused()
{
    if (QLineEdit *e = focusedLineEdit()) {
        if (e->isReadOnly())
            return false;
        e->clear();
        return true;
    }
    // invokeMethod returns false when the widget has no such method, so false here means nothing
    // was cleared.
    if (QWidget *w = QApplication::focusWidget()) {
        // Editors with a clear() slot (text edits, spin boxes, combo boxes) offer it by name.
        return QMetaObject::invokeMethod(w, "clear");
    }
    return false;
}

} // namespace keypad

KeypadButton::KeypadButton(const QString &caption, QWidget *parent, Action action)
    : QPushButton(caption, parent), m_action(action)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPushButton::clicked, this, &KeypadButton::act);
}

void KeypadButton::act()
{
    switch (m_action) {
    case Action::None:
        break;
    case Action::Insert:
        keypad::insertIntoFocused(keyText());
        break;
    case Action::Append:
        keypad::appendToFocused(keyText());
        break;
    case Action::Backspace:
        keypad::backspaceFocused();
        break;
    case Action::Clear:
        keypad::clearFocused();
        break;
    }
}

} // namespace pos
