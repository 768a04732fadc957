/*
 * Memo editors keep typed text pending until handOver writes it to the field link. attach wires
 * the link's show, hand-over and read-only callbacks, and the m_showing flag keeps text set from
 * the field from counting as typing.
 */
#include "core/dbcontrols/memos.h"

#include "core/dataset/field.h"
#include "platform/dialogs.h"

namespace core::dbcontrols {

MemoEditor::MemoEditor(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoEditor::edited);
}

void MemoEditor::attach(FieldDataLink *link)
{
    m_link = link;
    link->onShow = [this] { showField(); };
    link->onHandOver = [this] { handOver(); };
    link->onReadOnly = [this](bool readOnly) { setReadOnly(readOnly); };
    link->refresh();
}

void MemoEditor::showField()
{
    const Field *f = m_link ? m_link->field() : nullptr;
    m_showing = true;
    setPlainText(f ? (f->OnGetText ? f->shownText(f->Value()) : f->AsString()) : QString());
    m_showing = false;
    m_pending = false;
}

void MemoEditor::edited()
{
    if (m_showing)
        return;
    // When the record cannot go into edit state, the field's text is shown again, so the typing is
    // discarded.
    if (!m_link || !m_link->edit()) {
        showField();
        return;
    }
    m_pending = true;
}

void MemoEditor::handOver()
{
    if (!m_pending || !m_link)
        return;
    const QString text = toPlainText();
    // An emptied memo writes a null value, not an empty string.
    m_link->write(text.isEmpty() ? QVariant() : QVariant(text));
    m_pending = false;
}

void MemoEditor::focusOutEvent(QFocusEvent *event)
{
    // The pending text is written before the base focus-out handling runs.
    nvx::guarded([this] { handOver(); });
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace core::dbcontrols

TcxDBMemo::TcxDBMemo(QWidget *parent)
    : MemoEditor(parent)
{
    makeParts(this);
    attach(partsLink());
}

TDBMemo::TDBMemo(QWidget *parent)
    : MemoEditor(parent)
{
    DbParts::makeParts(this);
    attach(partsLink());
}
