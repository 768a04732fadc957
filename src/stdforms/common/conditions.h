#pragma once
// What both list form bases build their conditions with: the SQL dialect facts, the value
// tab's condition and the joining of conditions.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

namespace stdforms {

struct ListDialect {
    bool server = false;                               // SQL Server, else the file engine
    std::function<QString(const QDate &)> sqlDate;     // a date literal (SqlDate)
    std::function<QString(const QTime &)> sqlTime;     // a time literal (SqlTime)

    // The running framework's dialect (SqlServerMode, SqlDate, SqlTime).
    static ListDialect current();

    // A date and time to the minute: 'MM.dd.yyyy HH:mm' on SQL Server; CDATE('dd.MM.yyyy HH:mm')
    // on the file engine, which keeps day serials.
    QString minuteLiteral(const QDateTime &dt) const;
    // The day of a date-and-time column (given with its brackets), followed by a blank.
    QString dayOfColumn(const QString &column) const;
};

// What a value tab's caption stands for: the caption without its "&n " front and without a
// label after ":: " or ": "; unquoted when the caption held "::".
struct TabValue {
    QString value;
    bool unquoted = false;
};
TabValue TabCaptionValue(const QString &caption);
// The condition of a chosen value tab on the tab column; empty for "HEPSI" / "ALL". A "TARIH"
// column reads the value as a date and refuses (nvx::Refusal) one that is no date. An unquoted
// value is written as a number only when it reads as one.
QString TabCondition(const QString &caption, const QString &tabField, const ListDialect &dialect);

// a, or a + " AND " + b when both are there.
QString JoinCondition(const QString &a, const QString &b);

} // namespace stdforms
