/*
 * Three field editors built on the shared editor parts: each registers onShow and onReadOnly (the
 * combo box also onHandOver) on its FieldDataLink and calls refresh once, so the field shows at
 * once. The check box and the radio group write a click straight away through writeChoice, which
 * shows the field again when editing cannot start or the write fails. The combo box writes a pick
 * from its list at once but keeps typed text pending until Enter, focus loss or the link's
 * hand-over. The m_showing flag and the link callbacks keep values being shown from being taken as
 * user edits.
 */
#include "core/dbcontrols/choices.h"

#include "core/dataset/field.h"
#include "platform/dialogs.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using core::dbcontrols::FieldDataLink;

// Writes a chosen value at once; the choice is undone when editing cannot start or the field
// refuses the value.
void writeChoice(FieldDataLink *link, const QVariant &value, const std::function<void()> &undo)
{
    // By now the widget already shows the new choice, so undo must put the field's value back.
    if (!link->edit()) {
        undo();
        return;
    }
    // guarded reports a failing write as false, and the click is then undone.
    if (!nvx::guarded([&] { link->write(value); }))
        undo();
}

} // namespace

// --- check box

TcxDBCheckBox::TcxDBCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    makeParts(this);
    connect(this, &QCheckBox::clicked, this, &TcxDBCheckBox::clickedTo);
    FieldDataLink *link = partsLink();
    link->onShow = [this] { showField(); };
    // A read-only box takes neither mouse clicks nor focus, so neither a click nor the space key
    // changes it.
    link->onReadOnly = [this](bool readOnly) {
        setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
        setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    };
    link->refresh();
}

void TcxDBCheckBox::showField()
{
    const core::Field *f = partsLink()->field();
    // No field shows unchecked.
    setChecked(f && f->AsBoolean());
}

void TcxDBCheckBox::clickedTo(bool checked)
{
    const core::Field *f = partsLink()->field();
    if (!f) {
        showField();
        return;
    }
    QVariant value;
    // Checked on an integer field writes 1, on a text field "True", on a boolean field true.
    if (f->DataType == core::FieldKind::Boolean)
        value = checked;
    else if (core::isNumericKind(f->DataType))
        value = qint64(checked ? 1 : 0);
    else
        value = checked ? QStringLiteral("True") : QStringLiteral("False");
    writeChoice(partsLink(), value, [this] { showField(); });
}

// --- radio group

TcxDBRadioGroup::TcxDBRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    makeParts(this);
    connect(m_group, &QButtonGroup::idClicked, this, &TcxDBRadioGroup::choose);
    connect(Properties(), &TcxEditProperties::changed, this, &TcxDBRadioGroup::buildItems);
    FieldDataLink *link = partsLink();
    link->onShow = [this] { showField(); };
    link->onReadOnly = [this](bool readOnly) {
        m_readOnly = readOnly;
        for (QAbstractButton *b : m_group->buttons())
            b->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    };
    link->refresh();
}

void TcxDBRadioGroup::buildItems()
{
    // Old buttons are taken out of the group and deleted, so the ids always follow the item
    // positions 0, 1, 2, and so on.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    const QStringList items = Properties()->Items();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        // New buttons take the current read-only state.
        b->setAttribute(Qt::WA_TransparentForMouseEvents, m_readOnly);
        layout()->addWidget(b);
        m_group->addButton(b, i);
    }
    showField();
}

int TcxDBRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TcxDBRadioGroup::showField()
{
    const core::Field *f = partsLink()->field();
    int index = -1;
    const QVariantList values = Properties()->ItemValues();
    // With ItemValues {"A","B"} and a field value of "B", each value is converted to the field's
    // type by coerce and compared, and the index becomes 1.
    if (f && !f->IsNull() && !values.isEmpty()) {
        for (int i = 0; i < values.size() && index < 0; ++i)
            if (core::dbcontrols::sameValue(f->coerce(values.at(i)), f->Value()))
                index = i;
    } else if (f && !f->IsNull()) {
        // Without ItemValues a text field looks its text up in Items (-1 when it is absent), a
        // boolean checks 0 or 1, and any other field uses its value as the index, so 2 checks the
        // third item and an out-of-range value checks none.
        if (core::isTextKind(f->DataType))
            index = int(Properties()->Items().indexOf(f->AsString()));
        else
            index = f->DataType == core::FieldKind::Boolean ? int(f->AsBoolean()) : int(f->AsLargeInt());
    }
    // None checked needs the group's exclusiveness off for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
}

void TcxDBRadioGroup::choose(int index)
{
    const core::Field *f = partsLink()->field();
    // An unusable click shows the field again, undoing the check the button took.
    if (!f || m_readOnly || index < 0 || index >= Properties()->Items().size()) {
        showField();
        return;
    }
    QVariant value;
    // Items beyond the end of ItemValues fall back to the text, the flag or the index, as
    // showField reads them.
    if (index < Properties()->ItemValues().size())
        value = f->coerce(Properties()->ItemValues().at(index));
    else if (core::isTextKind(f->DataType))
        value = Properties()->Items().at(index);
    else if (f->DataType == core::FieldKind::Boolean)
        value = index != 0;
    else
        value = qint64(index);
    writeChoice(partsLink(), value, [this] { showField(); });
}

// --- combo box

TcxDBComboBox::TcxDBComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Editable with NoInsert: typed text is never added to the list.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    makeParts(this);
    connect(Properties(), &TcxEditProperties::changed, this, [this] {
        // m_showing is held while the list is refilled, then the field is shown against the new
        // items.
        m_showing = true;
        clear();
        addItems(Properties()->Items());
        m_showing = false;
        showField();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, &TcxDBComboBox::typed);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { nvx::guarded([this] { handOver(); }); });
    connect(this, qOverload<int>(&QComboBox::activated), this, &TcxDBComboBox::picked);
    FieldDataLink *link = partsLink();
    link->onShow = [this] { showField(); };
    link->onHandOver = [this] { handOver(); };
    link->onReadOnly = [this](bool readOnly) {
        m_readOnly = readOnly;
        lineEdit()->setReadOnly(readOnly);
    };
    link->refresh();
}

void TcxDBComboBox::showField()
{
    const core::Field *f = partsLink()->field();
    const QString text = f ? f->AsString() : QString();
    m_showing = true;
    // Text not in the list gives index -1, which clears the selection, and setEditText still shows
    // the text.
    setCurrentIndex(findText(text));
    setEditText(text);
    m_showing = false;
    // Showing the field drops any pending typed text.
    m_pending = false;
}

void TcxDBComboBox::typed()
{
    if (m_showing)
        return;
    // The first keystroke starts editing; when the link cannot edit, the typed text is replaced by
    // the field's value.
    if (!partsLink()->edit()) {
        showField();
        return;
    }
    m_pending = true;
}

void TcxDBComboBox::picked(int index)
{
    if (m_showing || index < 0)
        return;
    // A pick is written at once, so nothing is left pending.
    writeChoice(partsLink(), itemText(index), [this] { showField(); });
    m_pending = false;
}

void TcxDBComboBox::handOver()
{
    if (!m_pending)
        return;
    const QString text = currentText();
    // Empty text is written as a null value rather than an empty string.
    partsLink()->write(text.isEmpty() ? QVariant() : QVariant(text));
    m_pending = false;
}

void TcxDBComboBox::showPopup()
{
    // A read-only box never opens its list.
    if (!m_readOnly)
        QComboBox::showPopup();
}

void TcxDBComboBox::focusOutEvent(QFocusEvent *event)
{
    // The hand-over runs under guarded, so a refused write is handled before the focus change goes
    // on.
    nvx::guarded([this] { handOver(); });
    QComboBox::focusOutEvent(event);
}
