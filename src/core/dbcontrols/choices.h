#pragma once
// Editors that choose a value: a check box (a flag, 1/0 or "True"/"False" by the field's kind),
// a radio group over Properties.Items (Properties.ItemValues when set, else the item's text for a
// text field and its index otherwise) and
// a combo box over Properties.Items that also takes typed text.
#include "core/dbcontrols/editorparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

class QButtonGroup;

class TcxDBCheckBox : public QCheckBox, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBCheckBox(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override {} // a click is written at once

private:
    void showField();
    void clickedTo(bool checked);
};

class TcxDBRadioGroup : public QGroupBox, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBRadioGroup(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override {}
    // The checked item; -1 for none.
    int ItemIndex() const;
    // Chooses an item as a click does.
    void choose(int index);

private:
    void buildItems();
    void showField();

    QButtonGroup *m_group;
    bool m_readOnly = true;
};

class TcxDBComboBox : public QComboBox, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBComboBox(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override;
    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void typed();
    void picked(int index);

    bool m_pending = false;
    bool m_showing = false;
    bool m_readOnly = true;
};
