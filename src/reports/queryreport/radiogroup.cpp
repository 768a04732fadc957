/*
 * Builds a framed box of radio buttons held by a QButtonGroup whose ids are the item positions, so
 * checkedId, button(index) and idClicked all speak in item indices. The group's idClicked is
 * forwarded as itemClicked. The first construction also registers, once per program, an OnClick
 * source with the event table, which turns itemClicked into an EventCall carrying the index.
 * setItemIndex with an index that has no button clears the choice, so itemIndex then reads -1.
 */
#include "reports/queryreport/radiogroup.h"

#include "core/script/eventtable.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace reports {

namespace {

// Teaches the event table that a radio group's OnClick is the pick of one of its buttons.
void registerClickSource()
{
    // The function-local static runs the registration only on the first RadioGroup construction;
    // later constructions find it already done.
    static const bool done = [] {
        script::registerEventSource(
            QStringLiteral("OnClick"),
            [](QObject *object, const script::Dispatch &dispatch) {
                // The source takes only RadioGroup objects and returns false for anything else.
                auto *group = qobject_cast<RadioGroup *>(object);
                if (!group)
                    return false;
                // The group is the connection's context object, so the connection goes away with
                // the group.
                QObject::connect(group, &RadioGroup::itemClicked, group, [group, dispatch](int index) {
                    script::EventCall call;
                    call.sender = group;
                    call.event = QStringLiteral("OnClick");
                    call.args = {index};
                    dispatch(call);
                });
                return true;
            },
            [](QObject *object) { return qobject_cast<RadioGroup *>(object) != nullptr; });
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    registerClickSource();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 2, 4);
    grid->setHorizontalSpacing(2);
    // Rows per column, rounded up: 8 items in 2 columns give (8+1)/2 = 4, buttons 0 to 3 in column
    // 0 and 4 to 7 in column 1; 5 items give 3, so column 1 holds two.
    const int perColumn = (int(items.size()) + columns - 1) / std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        m_group->addButton(b, i);
        // std::max guards an empty item list, where perColumn is 0.
        grid->addWidget(b, i % std::max(1, perColumn), i / std::max(1, perColumn));
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No button for the index: none is chosen.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted for that one step.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

int RadioGroup::count() const
{
    return int(m_group->buttons().size());
}

QString RadioGroup::itemText(int index) const
{
    QAbstractButton *b = m_group->button(index);
    return b ? b->text() : QString();
}

void RadioGroup::setItemText(int index, const QString &text)
{
    if (QAbstractButton *b = m_group->button(index))
        b->setText(text);
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

} // namespace reports
