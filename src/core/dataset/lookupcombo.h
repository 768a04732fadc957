#pragma once
// Lookup combo boxes of designed forms: the item (the properties that several editors share)
// and the editor. The editor's value is the key field of the chosen row; its drop-down shows the
// list columns of the item's dataset.
#include "core/dataset/dataset.h"

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

struct TLookupListColumn {
    QString FieldName;
    int Width = 0;
};

class TLookupComboProperties : public QObject
{
    Q_OBJECT
public:
    explicit TLookupComboProperties(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    // Let go of when the dataset is freed: the list then offers nothing.
    QPointer<core::DataSet> ListSource;
    QString KeyFieldNames;
    QList<TLookupListColumn> ListColumns;
    int ClearKey = Qt::Key_Delete; // clears the value
    bool DropDownAutoSize = true;  // the drop-down is as wide as its columns
    // Before the list drops down.
    std::function<void()> OnInitPopup;
};

class TLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TLookupComboBox(TLookupComboProperties *properties, QWidget *parent = nullptr);

    TLookupComboProperties *Properties() const { return m_properties; }
    // The key of the chosen row; null when none is chosen.
    QVariant EditValue() const;
    void setEditValue(const QVariant &key);
    // Fills the list from the item's dataset (as it stands, without opening it).
    void reloadList();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int listWidth() const;

    TLookupComboProperties *m_properties;
};
