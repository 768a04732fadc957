#pragma once
// The parts every data-aware editor shares: the DataBinding and Properties of the designed editors
// (TcxDB...), the DataSource and DataField of the class library's own (TDB...), and the line
// editor under the text, mask, number and date editors.
#include "core/dbcontrols/databinding.h"

#include <QLineEdit>

namespace core {
class Field;
}

namespace core::dbcontrols {

// DataBinding and Properties of a designed editor, owned by it.
class CxParts
{
public:
    TcxDBDataBinding *DataBinding() const { return m_binding; }
    TcxEditProperties *Properties() const { return m_properties; }

protected:
    void makeParts(QObject *owner)
    {
        m_binding = new TcxDBDataBinding(owner);
        m_properties = new TcxEditProperties(owner);
    }
    FieldDataLink *partsLink() const { return m_binding->link(); }

private:
    TcxDBDataBinding *m_binding = nullptr;
    TcxEditProperties *m_properties = nullptr;
};

// DataSource and DataField carried by the editor itself.
class DbParts
{
public:
    core::DataSource *DataSource() const { return m_link->dataSource(); }
    void setDataSource(core::DataSource *source) { m_link->setDataSource(source); }
    QString DataField() const { return m_link->dataField(); }
    void setDataField(const QString &name) { m_link->setDataField(name); }
    core::Field *Field() const { return m_link->field(); }

protected:
    void makeParts(QObject *owner) { m_link = new FieldDataLink(owner); }
    FieldDataLink *partsLink() const { return m_link; }

private:
    FieldDataLink *m_link = nullptr;
};

// A line editor over one field: shows its value, starts editing at the first change typed, and
// writes the text back when Enter is pressed, the focus leaves or the dataset posts. Kinds differ
// in how a value is shown and how text is read.
class LineEditor : public QLineEdit, public DataAwareEditor
{
    Q_OBJECT
public:
    explicit LineEditor(QWidget *parent = nullptr);

    FieldDataLink *dataLink() const override { return m_link; }
    void handOver() override;
    // Typed and not yet written to the field.
    bool pending() const { return m_pending; }

protected:
    // Follows the link; called once by the editor's constructor.
    void attach(FieldDataLink *link);
    // The text for the field's value (NULL already shows as empty).
    virtual QString textOf(const Field *f) const;
    // The value for the typed text; an empty text is NULL.
    virtual QVariant valueOf(const QString &text) const;
    // What the editor sets up from the field when it is shown (length limits).
    virtual void fieldShown(const Field *f);
    // Changes the text as typing would: starts editing first; false when editing cannot start.
    bool typeText(const QString &text);
    void showField();

    void focusOutEvent(QFocusEvent *event) override;

private:
    void edited();

    FieldDataLink *m_link = nullptr;
    bool m_pending = false;
    bool m_showing = false;
};

} // namespace core::dbcontrols
