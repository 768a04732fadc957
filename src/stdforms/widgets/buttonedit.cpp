/*
 * Lays out a caption label, a read-only line edit and an ellipsis tool button in one margin-less
 * row; text and caption forward to the edit and the label.
 */
#include "stdforms/widgets/buttonedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace stdforms {

ButtonEdit::ButtonEdit(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_caption = new QLabel(caption, this);
    m_edit = new QLineEdit(this);
    m_edit->setReadOnly(true);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("..."));
    // Tab focus skips the button and stays on the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_caption);
    // Stretch 1 gives the edit all the spare width.
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
}

QString ButtonEdit::text() const
{
    return m_edit->text();
}

void ButtonEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QString ButtonEdit::caption() const
{
    return m_caption->text();
}

} // namespace stdforms
