#pragma once
// Memo editors over a text field: lines typed freely (Enter stays in the memo), written back when
// the focus leaves or the dataset posts.
#include "core/dbcontrols/editorparts.h"

#include <QPlainTextEdit>

namespace core::dbcontrols {

class MemoEditor : public QPlainTextEdit, public DataAwareEditor
{
    Q_OBJECT
public:
    explicit MemoEditor(QWidget *parent = nullptr);
    FieldDataLink *dataLink() const override { return m_link; }
    void handOver() override;

protected:
    void attach(FieldDataLink *link);
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void edited();

    FieldDataLink *m_link = nullptr;
    bool m_pending = false;
    bool m_showing = false;
};

} // namespace core::dbcontrols

class TcxDBMemo : public core::dbcontrols::MemoEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBMemo(QWidget *parent = nullptr);
};

class TDBMemo : public core::dbcontrols::MemoEditor, public core::dbcontrols::DbParts
{
    Q_OBJECT
    Q_PROPERTY(core::DataSource *DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    Q_INVOKABLE explicit TDBMemo(QWidget *parent = nullptr);
};
