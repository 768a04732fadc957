#pragma once
// Text editors over a field: the designed text edit and mask edit, and the class library's edit.
#include "core/dbcontrols/editmask.h"
#include "core/dbcontrols/editorparts.h"

class TcxDBTextEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBTextEdit(QWidget *parent = nullptr);

protected:
    void fieldShown(const core::Field *f) override;
};

// The typed text follows the mask of Properties.EditMask; the stored text keeps the mask's
// literals only when the mask says so.
class TcxDBMaskEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBMaskEdit(QWidget *parent = nullptr);

protected:
    QVariant valueOf(const QString &text) const override;

private:
    void applyMask();
    core::dbcontrols::InputMask m_mask;
};

class TDBEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::DbParts
{
    Q_OBJECT
    Q_PROPERTY(core::DataSource *DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    Q_INVOKABLE explicit TDBEdit(QWidget *parent = nullptr);

protected:
    void fieldShown(const core::Field *f) override;
};
