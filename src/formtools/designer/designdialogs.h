#pragma once
// The run-time designer's two dialogs: sizes for the selected controls (width and height each
// unchanged, shrunk to the smallest, grown to the largest or a value) and the tab order of a
// container's controls (a list in order, moved with Up and Down).
#include <QDialog>
#include <QList>

class QButtonGroup;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace formtools {

struct SizeChoice {
    enum Mode { NoChange, ShrinkToSmallest, GrowToLargest, Value };
    Mode mode = NoChange;
    int value = 0;
};

// The sizes a choice gives the controls whose sizes are given, in the same order. A value below 1
// changes nothing.
QList<int> chosenSizes(const QList<int> &sizes, const SizeChoice &choice);

class DesignSizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DesignSizeDialog(QWidget *parent = nullptr);

    SizeChoice widthChoice() const;
    SizeChoice heightChoice() const;

    // One group each: the modes in the order of SizeChoice::Mode, the value beside the last.
    QButtonGroup *WidthGroup = nullptr;
    QButtonGroup *HeightGroup = nullptr;
    QSpinBox *WidthValue = nullptr;
    QSpinBox *HeightValue = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    QWidget *makeGroup(const QString &title, const QString &valueCaption, QButtonGroup *&group, QSpinBox *&value);
};

class DesignTabOrderDialog : public QDialog
{
    Q_OBJECT
public:
    // The controls in their tab order now.
    explicit DesignTabOrderDialog(const QList<QWidget *> &controls, QWidget *parent = nullptr);

    // The controls in the order the list shows.
    QList<QWidget *> order() const;
    void moveCurrent(int step);

    QListWidget *ControlList = nullptr;
    QPushButton *UpButton = nullptr;
    QPushButton *DownButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    QList<QWidget *> m_controls;
};

} // namespace formtools
