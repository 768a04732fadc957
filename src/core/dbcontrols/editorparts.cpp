/*
 * Implements the line editor under the text-like editors: the link's callbacks show the field,
 * hand over typed text and set read-only. Typing marks the text pending once editing has started.
 * handOver then writes it through valueOf on Enter, on focus loss, or when the dataset posts.
 */
#include "core/dbcontrols/editorparts.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"

namespace core::dbcontrols {

LineEditor::LineEditor(QWidget *parent)
    : QLineEdit(parent)
{
    // textEdited fires only for user edits, not for the setText in showField.
    connect(this, &QLineEdit::textEdited, this, &LineEditor::edited);
    connect(this, &QLineEdit::returnPressed, this, [this] { nvx::guarded([this] { handOver(); }); });
}

void LineEditor::attach(FieldDataLink *link)
{
    m_link = link;
    link->onShow = [this] { showField(); };
    link->onHandOver = [this] { handOver(); };
    link->onReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link->refresh();
}

QString LineEditor::textOf(const Field *f) const
{
    return f->AsString();
}

QVariant LineEditor::valueOf(const QString &text) const
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void LineEditor::fieldShown(const Field *f)
{
    Q_UNUSED(f);
}

void LineEditor::showField()
{
    const Field *f = m_link ? m_link->field() : nullptr;
    m_showing = true;
    if (f)
        fieldShown(f);
    // A field with OnGetText shows its shownText even when NULL.
    if (f && f->OnGetText)
        setText(f->shownText(f->Value()));
    else
        setText(f && !f->IsNull() ? textOf(f) : QString());
    m_showing = false;
    // Showing the field drops any text still pending.
    m_pending = false;
}

void LineEditor::edited()
{
    if (m_showing)
        return;
    if (!m_link || !m_link->edit()) {
        showField(); // AutoEdit off while browsing, or the record cannot change: typing is undone
        return;
    }
    m_pending = true;
}

bool LineEditor::typeText(const QString &text)
{
    if (!m_link || !m_link->edit())
        return false;
    setText(text);
    m_pending = true;
    return true;
}

void LineEditor::handOver()
{
    if (!m_pending || !m_link)
        return;
    const QVariant value = valueOf(text());
    m_link->write(value);
    // If write throws, pending stays set, so the next Enter or focus loss tries again.
    m_pending = false;
}

void LineEditor::focusOutEvent(QFocusEvent *event)
{
    // A value the field refuses is said at once; the text stays for mending.
    nvx::guarded([this] { handOver(); });
    QLineEdit::focusOutEvent(event);
}

} // namespace core::dbcontrols
