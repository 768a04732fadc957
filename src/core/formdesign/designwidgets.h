#pragma once
// The plain controls a designed form can hold besides the data-aware editors: each carries the
// class name its stored row names (CLASSNAME is the Qt class name), so no namespace.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class TcxLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TcxLabel(QWidget *parent = nullptr);
};

class TStaticText : public QLabel
{
    Q_OBJECT
public:
    explicit TStaticText(QWidget *parent = nullptr);
};

// A drawn picture: never takes the focus.
class TImage : public QLabel
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
};

// A button that never takes the focus, as on a tool bar.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
};

class TBitBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);
};

// An edit whose typing follows EditMask, kept in the class library's form ("!99/99/0000;1;_").
class TMaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
public:
    explicit TMaskEdit(QWidget *parent = nullptr);
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString &mask);

private:
    QString m_editMask;
};

// A white rectangle with a black border.
class TShape : public QFrame
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A sunken box that only groups controls visually.
class TBevel : public QFrame
{
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);
};
