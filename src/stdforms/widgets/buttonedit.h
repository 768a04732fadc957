#pragma once
// A read-only text with a caption before it and an ellipsis button after it, as the caption bar
// of the list forms holds for the branch picker: the value is only set by code (the picker the
// button opens).
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace stdforms {

class ButtonEdit : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonEdit(const QString &caption, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString caption() const;
    QLabel *captionLabel() const { return m_caption; }
    QLineEdit *lineEdit() const { return m_edit; }
    // The ellipsis button; its click opens what fills the value.
    QToolButton *button() const { return m_button; }

private:
    QLabel *m_caption;
    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace stdforms
