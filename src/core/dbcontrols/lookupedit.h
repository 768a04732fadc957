#pragma once
// The designed lookup combo box: its field holds the key (Properties.KeyFieldNames) of a row of
// Properties.ListSource, shown by Properties.ListFieldNames. Delete clears the value. The list
// follows the data source to its dataset and is let go of when either is freed.
#include "core/dataset/lookupcombo.h"
#include "core/dbcontrols/editorparts.h"

class TcxDBLookupComboBox : public TLookupComboBox, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBLookupComboBox(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override {} // a choice is written at once
    // Puts the record into edit state and empties the field (errors reach the caller).
    void clearValue();
    // Chooses the row of that key as picking it from the list does.
    void choose(const QVariant &key);
    using CxParts::Properties;
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyProperties();
    void showField();

    TLookupComboProperties *m_list;
    QList<QMetaObject::Connection> m_listLinks;
    bool m_showing = false;
    bool m_readOnly = true;
    bool m_listStale = true;
};
