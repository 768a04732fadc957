#pragma once
// The branch picker: the check-list chooser TFLCSecim filled from a query, turning the ticked
// entries into a code list ",A,B,".
#include <QString>

// The statement that lists the branches the user may choose: the user's own (UserBranchCodes)
// when limited, else all of SUBELER.
QString BranchPickerSql();
// Lets the user tick branches; returns the new code list, or the current one when cancelled.
QString PickBranches(const QString &current);
// The chooser over the first column of the statement's rows; an entry's code is its text up to
// the first blank. Returns the current list when the chooser is cancelled or the query fails.
QString PickFromList(const QString &sql, const QString &current);
// The code of a chooser entry: its text up to the first blank.
QString EntryCode(const QString &entry);
