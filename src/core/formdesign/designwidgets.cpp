/*
 * Defines the plain design controls' constructors. Each sets only what differs from its Qt base:
 * scaled pictures, a speed button kept out of focus, a mask edit that parses its stored mask, a
 * drawn shape and a sunken bevel.
 */
#include "core/formdesign/designwidgets.h"

#include "core/dbcontrols/editmask.h"

#include <QPainter>

TcxLabel::TcxLabel(QWidget *parent)
    : QLabel(parent)
{
}

TStaticText::TStaticText(QWidget *parent)
    : QLabel(parent)
{
}

TImage::TImage(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

TSpeedButton::TSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TBitBtn::TBitBtn(QWidget *parent)
    : QPushButton(parent)
{
}

TMaskEdit::TMaskEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void TMaskEdit::setEditMask(const QString &mask)
{
    m_editMask = mask;
    // The stored form is kept as given for EditMask; Qt gets the parsed mask.
    setInputMask(core::dbcontrols::ParseEditMask(mask).qtMask);
}

TShape::TShape(QWidget *parent)
    : QFrame(parent)
{
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TBevel::TBevel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}
