#pragma once
// A date combo that can be empty: the date range bar of the list forms starts empty for some
// forms, and an empty date keeps the last range in force. Empty shows a blank text; picking a day
// or typing one fills it. Dates are shown dd.MM.yyyy.
#include <QDateEdit>

namespace stdforms {

class NullableDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);

    bool isNull() const;
    // The date; a null QDate when empty.
    QDate value() const;
    // A null QDate empties the combo.
    void setValue(const QDate &date);
    // The shown text; empty when the combo is empty.
    QString displayText() const;
};

} // namespace stdforms
