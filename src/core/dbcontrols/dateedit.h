#pragma once
// A date editor over a field: dd.MM.yyyy typed or picked from the calendar of its button; an
// emptied date is NULL.
#include "core/dbcontrols/editorparts.h"

class QCalendarWidget;

class TcxDBDateEdit : public core::dbcontrols::LineEditor, public core::dbcontrols::CxParts
{
    Q_OBJECT
    Q_PROPERTY(TcxDBDataBinding *DataBinding READ DataBinding CONSTANT)
    Q_PROPERTY(TcxEditProperties *Properties READ Properties CONSTANT)
public:
    Q_INVOKABLE explicit TcxDBDateEdit(QWidget *parent = nullptr);

    // Picks the day as the calendar does: starts editing and writes it to the field.
    void pickDate(const QDate &day);
    // Drops the calendar down under the editor.
    void showCalendar();

protected:
    QString textOf(const core::Field *f) const override;

private:
    QCalendarWidget *m_calendar = nullptr;
};
