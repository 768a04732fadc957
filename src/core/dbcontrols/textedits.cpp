/*
 * Text editors built on the line editor: the plain edits cap the typed length at the text column's
 * Size each time a field is shown, and the mask edit rebuilds its mask whenever Properties change.
 */
#include "core/dbcontrols/textedits.h"

#include "core/dataset/field.h"

namespace {

// A text field takes no more characters than its column holds.
void limitLength(QLineEdit *edit, const core::Field *f)
{
    // Non-text fields and sizes of 0 or less fall back to 32767, the QLineEdit default.
    edit->setMaxLength(core::isTextKind(f->DataType) && f->Size > 0 ? f->Size : 32767);
}

} // namespace

TcxDBTextEdit::TcxDBTextEdit(QWidget *parent)
    : LineEditor(parent)
{
    makeParts(this);
    attach(partsLink());
}

void TcxDBTextEdit::fieldShown(const core::Field *f)
{
    limitLength(this, f);
}

TcxDBMaskEdit::TcxDBMaskEdit(QWidget *parent)
    : LineEditor(parent)
{
    makeParts(this);
    connect(Properties(), &TcxEditProperties::changed, this, &TcxDBMaskEdit::applyMask);
    attach(partsLink());
}

void TcxDBMaskEdit::applyMask()
{
    m_mask = core::dbcontrols::ParseEditMask(Properties()->EditMask());
    setInputMask(m_mask.qtMask);
    showField();
}

QVariant TcxDBMaskEdit::valueOf(const QString &text) const
{
    Q_UNUSED(text);
    // The argument is ignored: the stored text is derived from displayText, which holds the mask's
    // literals, and an empty result becomes null.
    const QString stored = core::dbcontrols::StoredMaskText(m_mask, displayText());
    return stored.isEmpty() ? QVariant() : QVariant(stored);
}

TDBEdit::TDBEdit(QWidget *parent)
    : LineEditor(parent)
{
    DbParts::makeParts(this);
    attach(partsLink());
}

void TDBEdit::fieldShown(const core::Field *f)
{
    limitLength(this, f);
}
