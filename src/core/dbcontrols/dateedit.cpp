/*
 * A date editor whose trailing arrow action drops a calendar popup under it. A date-kind field
 * shows through nvx::formatDate; any other field shows as its string. A clicked day is entered
 * through typeText, which starts editing, and is then handed over at once.
 */
#include "core/dbcontrols/dateedit.h"

#include "core/dataset/field.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

TcxDBDateEdit::TcxDBDateEdit(QWidget *parent)
    : LineEditor(parent)
{
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(drop, &QAction::triggered, this, &TcxDBDateEdit::showCalendar);
    makeParts(this);
    attach(partsLink());
}

QString TcxDBDateEdit::textOf(const core::Field *f) const
{
    if (core::isDateKind(f->DataType))
        return nvx::formatDate(f->AsDateTime().date());
    return f->AsString();
}

void TcxDBDateEdit::pickDate(const QDate &day)
{
    if (isReadOnly() || !day.isValid())
        return;
    if (typeText(nvx::formatDate(day)))
        nvx::guarded([this] { handOver(); });
}

void TcxDBDateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    // The calendar is built on first use as a child of the editor and then reused; Qt::Popup makes
    // it a window of its own.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &day) {
            m_calendar->hide();
            pickDate(day);
        });
    }
    // An empty or unparsable text preselects today.
    const QDate shown = nvx::parseDate(text());
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
}
