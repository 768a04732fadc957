// TFStdAdo: the date filter of the list: the picker over the date column's filter edit, its
// switch, and Up and Down in a date filter edit.
#include "stdforms/stdado/tfstdado.h"

#include "core/script/eventtable.h"
#include "platform/text/formats.h"
#include "stdforms/stdado/filterstrip.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>

namespace strip = stdforms::stdado;

namespace {

// The day of a text that reads as a date, optionally with a time after it; invalid otherwise.
QDate dayOfDateTimeText(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0 && !nvx::parseTime(t.mid(blank + 1)).isValid())
        return QDate();
    return nvx::parseDate(blank >= 0 ? t.left(blank) : t);
}

} // namespace

QDateEdit *TFStdAdo::datePicker() const
{
    return qobject_cast<QDateEdit *>(strip::StripChild(PFilter, QStringLiteral("dtp") + DateFieldName));
}

// The list opens on today's rows.
void TFStdAdo::placeDateFilterPicker(QLineEdit *edit, const QString &fieldName)
{
    edit->setText(nvx::formatDate(QDate::currentDate()));
    QDateEdit *picker = strip::MakeDatePicker(PFilter, edit, fieldName);
    script::setEvent(picker, QStringLiteral("OnCloseUp"),
                     script::Handler([this](script::EventCall &call) { dtpEFiltreCloseUp(call.sender); }));
}

void TFStdAdo::dtpEFiltreCloseUp(QObject *sender)
{
    QLineEdit *edit = filterEdit(DateFieldName);
    auto *picker = qobject_cast<QDateEdit *>(sender);
    if (!picker)
        picker = datePicker();
    if (edit && picker && cbTarihFiltreVar->isChecked())
        edit->setText(nvx::formatDate(picker->date()));
    ListRefresh();
}

void TFStdAdo::cbTarihFiltreVarClick()
{
    QLineEdit *edit = filterEdit(DateFieldName);
    QDateEdit *picker = datePicker();
    if (!edit || !picker)
        return;
    if (cbTarihFiltreVar->isChecked()) {
        picker->show();
        const QDate day = dayOfDateTimeText(edit->text());
        if (day.isValid()) {
            picker->setDate(day);
            return;
        }
        const QDate today = QDate::currentDate();
        edit->setText(nvx::formatDate(today));
        picker->setDate(today);
        ListRefresh();
        return;
    }
    picker->hide();
    if (!edit->text().isEmpty()) {
        edit->clear();
        ListRefresh();
    }
}

// Up is the day before, Down the day after; an empty edit takes today.
void TFStdAdo::stepFilterDate(QLineEdit *edit, int days)
{
    if (edit->text().trimmed().isEmpty()) {
        edit->setText(nvx::formatDate(QDate::currentDate()));
        return;
    }
    const QDate day = nvx::parseDate(edit->text());
    if (day.isValid())
        edit->setText(nvx::formatDate(day.addDays(days)));
}
