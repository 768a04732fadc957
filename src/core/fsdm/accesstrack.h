#pragma once
// Access tracking: table ERISIM keeps per user when that user last saw the login form ("P") and
// last logged in ("A"). SQL Server only.
#include <QDateTime>
#include <QString>

void TrackAccess(const QString &status);
void TrackAccess(const QString &status, const QDateTime &now);

// An id read from the database or the login as it goes into a statement: its digits, or empty
// when it is not a plain number (the statements put "0" before it).
QString NumericIdText(const QString &id);
