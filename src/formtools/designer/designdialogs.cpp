/*
 * Builds the designer's size and tab-order dialogs in code, and holds the rule chosenSizes that
 * the size choices feed. The size dialog has one radio group per dimension, and each button's id
 * equals a SizeChoice::Mode value. widthChoice and heightChoice therefore read the mode straight
 * from the checked id, together with the spin box value. The tab-order dialog lists the given
 * controls, and each item remembers its index in that list. order() uses those indexes to map the
 * rearranged rows back to the widgets after Up and Down have moved them.
 */
#include "formtools/designer/designdialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace formtools {

QList<int> chosenSizes(const QList<int> &sizes, const SizeChoice &choice)
{
    if (sizes.isEmpty())
        return sizes;
    // Every size becomes the same target. For sizes {40, 75, 60}, shrinking gives {40, 40, 40},
    // growing gives {75, 75, 75} and Value 50 gives {50, 50, 50}.
    int to = 0;
    switch (choice.mode) {
    case SizeChoice::NoChange: return sizes;
    case SizeChoice::ShrinkToSmallest: to = *std::min_element(sizes.begin(), sizes.end()); break;
    case SizeChoice::GrowToLargest: to = *std::max_element(sizes.begin(), sizes.end()); break;
    case SizeChoice::Value:
        // The spin box can hold 0, and 0 is treated here like no change.
        if (choice.value < 1)
            return sizes;
        to = choice.value;
        break;
    }
    // One entry per given size, so the result lines up with the caller's controls.
    return QList<int>(sizes.size(), to);
}

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

SizeChoice choiceOf(const QButtonGroup *group, const QSpinBox *value)
{
    SizeChoice c;
    // checkedId is -1 when no button is checked, and qMax turns that into NoChange.
    c.mode = SizeChoice::Mode(qMax(0, group->checkedId()));
    c.value = value->value();
    return c;
}

} // namespace

DesignSizeDialog::DesignSizeDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SizeDialog"));
    setWindowTitle(QStringLiteral("Size"));
    auto *groups = new QHBoxLayout;
    groups->addWidget(makeGroup(QStringLiteral("Width"), QStringLiteral("Width:"), WidthGroup, WidthValue));
    groups->addWidget(makeGroup(QStringLiteral("Height"), QStringLiteral("Height:"), HeightGroup, HeightValue));
    OKButton = button(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

QWidget *DesignSizeDialog::makeGroup(const QString &title, const QString &valueCaption, QButtonGroup *&group,
                                     QSpinBox *&value)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(title + QStringLiteral("Box"));
    group = new QButtonGroup(box);
    auto *grid = new QGridLayout(box);
    const QString captions[] = {QStringLiteral("no change"), QStringLiteral("shrink to smallest"),
                                QStringLiteral("grow to largest"), valueCaption};
    // Each radio button's id, caption index and grid row are all the mode value, so the value's
    // spin box sits beside the last button.
    for (int mode = SizeChoice::NoChange; mode <= SizeChoice::Value; ++mode) {
        auto *radio = new QRadioButton(captions[mode], box);
        group->addButton(radio, mode);
        grid->addWidget(radio, mode, 0);
    }
    group->button(SizeChoice::NoChange)->setChecked(true);
    value = new QSpinBox(box);
    // Starting the range at 0 lets the field be cleared to a value that chosenSizes ignores.
    value->setRange(0, 32767);
    grid->addWidget(value, SizeChoice::Value, 1);
    QButtonGroup *g = group;
    // Typing a value chooses it.
    connect(value, &QSpinBox::valueChanged, box, [g] { g->button(SizeChoice::Value)->setChecked(true); });
    return box;
}

SizeChoice DesignSizeDialog::widthChoice() const
{
    return choiceOf(WidthGroup, WidthValue);
}

SizeChoice DesignSizeDialog::heightChoice() const
{
    return choiceOf(HeightGroup, HeightValue);
}

DesignTabOrderDialog::DesignTabOrderDialog(const QList<QWidget *> &controls, QWidget *parent)
    : QDialog(parent)
    , m_controls(controls)
{
    setObjectName(QStringLiteral("TabOrderDialog"));
    setWindowTitle(QStringLiteral("Tab Order"));
    ControlList = new QListWidget(this);
    ControlList->setObjectName(QStringLiteral("ControlList"));
    for (int i = 0; i < controls.size(); ++i) {
        auto *item = new QListWidgetItem(controls[i]->objectName() + QStringLiteral(": ")
                                         + QString::fromLatin1(controls[i]->metaObject()->className()));
        // The original index is stored with the item because the row changes as items move.
        item->setData(Qt::UserRole, i);
        ControlList->addItem(item);
    }
    if (!controls.isEmpty())
        ControlList->setCurrentRow(0);
    UpButton = button(QStringLiteral("UpButton"), QStringLiteral("Up"), this);
    DownButton = button(QStringLiteral("DownButton"), QStringLiteral("Down"), this);
    OKButton = button(QStringLiteral("OKButton"), QStringLiteral("OK"), this);
    CancelButton = button(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    connect(UpButton, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(DownButton, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *side = new QVBoxLayout;
    side->addWidget(UpButton);
    side->addWidget(DownButton);
    side->addStretch();
    side->addWidget(OKButton);
    side->addWidget(CancelButton);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ControlList, 1);
    layout->addLayout(side);
}

void DesignTabOrderDialog::moveCurrent(int step)
{
    const int from = ControlList->currentRow();
    const int to = from + step;
    // currentRow is -1 when nothing is current. A move past either end is ignored, so Up on the
    // first row does nothing.
    if (from < 0 || to < 0 || to >= ControlList->count())
        return;
    // With 3 rows and the last one current, Up takes row 2 out and puts it back in at 1. The moved
    // item stays current, so repeated presses keep moving it.
    QListWidgetItem *item = ControlList->takeItem(from);
    ControlList->insertItem(to, item);
    ControlList->setCurrentRow(to);
}

QList<QWidget *> DesignTabOrderDialog::order() const
{
    QList<QWidget *> ordered;
    for (int i = 0; i < ControlList->count(); ++i)
        ordered << m_controls.value(ControlList->item(i)->data(Qt::UserRole).toInt());
    return ordered;
}

} // namespace formtools
