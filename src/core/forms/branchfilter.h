#pragma once
// SQL conditions from branch code lists (",A,B,", the outer commas optional), for the branch
// part of a dataset's filter (TDDSet::eFilterSube) and for rows that carry a code list.
#include <QString>
#include <QStringList>

// The codes of a list in order; empty entries are dropped.
QStringList BranchCodes(const QString &list);

// Rows of the listed branches by SUBEID: " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE
// SUBEKODU IN ('A','B') )) "; " 1=1 " when the list names no code.
QString BranchCodesFilter(const QString &list);

// Rows whose own column holds one of the codes, or no list at all:
// "(COL LIKE '%,A,%') OR (COL LIKE '%,B,%') OR  ISNULL(COL,'')=''"; empty when the list names no code.
QString LikeListFilter(const QString &list, const QString &column);
