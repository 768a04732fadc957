/*
 * Number editors built on the line editor: the currency edit only changes how the field's value is
 * shown. The spin edit turns the arrow keys, its two trailing arrow actions and the wheel into
 * step, which types the neighbouring whole number.
 */
#include "core/dbcontrols/numberedits.h"

#include "core/dataset/field.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>

TcxDBCurrencyEdit::TcxDBCurrencyEdit(QWidget *parent)
    : LineEditor(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeParts(this);
    attach(partsLink());
}

QString TcxDBCurrencyEdit::textOf(const core::Field *f) const
{
    // A field's own DisplayFormat comes first; otherwise a numeric value gets two decimals, and a
    // value that does not convert to a number shows as AsString.
    if (!f->DisplayFormat.isEmpty())
        return f->DisplayText();
    bool ok = false;
    const double v = f->Value().toDouble(&ok);
    return ok ? nvx::formatNumber(v, 2) : f->AsString();
}

TcxDBSpinEdit::TcxDBSpinEdit(QWidget *parent)
    : LineEditor(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QAction *down = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    QAction *up = addAction(style()->standardIcon(QStyle::SP_ArrowUp), QLineEdit::TrailingPosition);
    connect(up, &QAction::triggered, this, [this] { step(1); });
    connect(down, &QAction::triggered, this, [this] { step(-1); });
    makeParts(this);
    attach(partsLink());
}

void TcxDBSpinEdit::step(int delta)
{
    if (isReadOnly())
        return;
    bool ok = true;
    const QString shown = text().trimmed();
    // An empty editor counts as 0, so a step up from it types 1; text that does not parse leaves
    // the editor unchanged.
    const double now = shown.isEmpty() ? 0.0 : nvx::parseNumber(shown, &ok);
    if (!ok)
        return;
    // The shown number is rounded to a whole number before the step, e.g. 2.6 becomes 3 and Up
    // types 4; the editor takes focus only when typeText returns true.
    if (typeText(QString::number(qint64(std::llround(now)) + delta)))
        setFocus(Qt::OtherFocusReason);
}

void TcxDBSpinEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    LineEditor::keyPressEvent(event);
}

void TcxDBSpinEdit::wheelEvent(QWheelEvent *event)
{
    // Only a focused editor reacts to the wheel; otherwise the wheel goes to the base handler.
    if (hasFocus() && event->angleDelta().y() != 0) {
        step(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    LineEditor::wheelEvent(event);
}
