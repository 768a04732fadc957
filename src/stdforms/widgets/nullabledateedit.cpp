#include "stdforms/widgets/nullabledateedit.h"

#include "platform/text/formats.h"

namespace stdforms {

namespace {

// The lowest date stands for "empty"; it is shown as the blank special text.
const QDate kEmpty(1752, 9, 14);

} // namespace

NullableDateEdit::NullableDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(kEmpty);
}

bool NullableDateEdit::isNull() const
{
    return date() == kEmpty;
}

QDate NullableDateEdit::value() const
{
    return isNull() ? QDate() : date();
}

void NullableDateEdit::setValue(const QDate &d)
{
    setDate(d.isValid() && d > kEmpty ? d : kEmpty);
}

QString NullableDateEdit::displayText() const
{
    return isNull() ? QString() : nvx::formatDate(date());
}

} // namespace stdforms
