#pragma once
// Editors that show a field: the designed label (its text, never changed) and the class library's
// picture of a blob field (Ctrl+V pastes a picture, Delete empties it).
#include "core/dbcontrols/editorparts.h"

#include <QLabel>

class TcxDBLabel : public QLabel, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBLabel(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override {}
};

class TDBImage : public QLabel, public core::dbcontrols::DataAwareEditor, public core::dbcontrols::DbParts
{
    Q_OBJECT
    Q_PROPERTY(core::DataSource *DataSource READ DataSource WRITE setDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    Q_INVOKABLE explicit TDBImage(QWidget *parent = nullptr);
    core::dbcontrols::FieldDataLink *dataLink() const override { return partsLink(); }
    void handOver() override {}
    // Stores the picture (PNG) in the field; a null image empties it. Errors reach the caller.
    void setPicture(const QImage &image);
    // The picture shown; null when the field is empty or holds no picture.
    QImage picture() const { return m_image; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showField();
    void fit();

    QImage m_image;
    bool m_readOnly = true;
};
