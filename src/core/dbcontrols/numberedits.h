#pragma once
// Number editors over a field: an amount shown with two decimals and thousands points, and a
// whole number stepped with Up and Down (or its arrows).
#include "core/dbcontrols/editorparts.h"

class TcxDBCurrencyEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBCurrencyEdit(QWidget *parent = nullptr);

protected:
    QString textOf(const core::Field *f) const override;
};

class TcxDBSpinEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBSpinEdit(QWidget *parent = nullptr);
    // One step up (1) or down (-1) from the shown number, as typing it would.
    void step(int delta);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
