/*
 * Decides whether a group may use a right on a form caption, reading USERD through the data
 * module's shared report query. Each public check goes through check, which grants everything
 * while RightsActive is off. Otherwise it records the caption, and decide turns the four-way
 * lookup into yes or no. A missing row falls back to UserLevel against a per-right minimum, while
 * an unset flag or a failed query denies.
 */
#include "core/forms/rights.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/errorlog.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/quietstatus.h"

namespace {

// NoRow means no USERD row for group and caption; Granted or Denied means a row exists with the
// right's column set or not; Failed means there is no data module or the query threw.
enum class Lookup { NoRow, Granted, Denied, Failed };

// Runs a bound query on the shared report query; true when it has a row.
bool hasRow(const QString &sql, const QString &group, const QString &caption)
{
    // The report query is shared, so it is closed before reuse and again after reading; it never
    // keeps its rows for a caller.
    TDDSet *q = FSDM->qRapor;
    q->Close();
    q->setConnection(FSDM->DB);
    q->ParamCheck = true;
    q->CommandText = sql;
    q->clearParams();
    q->setParamValue(QStringLiteral("KODU"), group);
    q->setParamValue(QStringLiteral("FORM"), caption);
    q->Open();
    const bool found = !q->Eof();
    q->Close();
    return found;
}

// The rows of the group for the caption, and whether one of them has the right's column set
// (1 on SQL Server, -1 on the file engine).
Lookup lookup(const QString &group, const QString &caption, const QString &column)
{
    if (!FSDM)
        return Lookup::Failed;
    try {
        if (!hasRow(QStringLiteral("SELECT KODU FROM USERD WHERE KODU = :KODU AND FORM = :FORM"), group, caption))
            return Lookup::NoRow;
        const QString sql = QStringLiteral("SELECT KODU,FORM,") + column + QStringLiteral(" FROM USERD WHERE KODU = :KODU AND (")
            + column + QStringLiteral(" = 1 OR ") + column + QStringLiteral(" = -1) AND FORM = :FORM");
        return hasRow(sql, group, caption) ? Lookup::Granted : Lookup::Denied;
    } catch (const core::DbError &e) {
        HandleError(e.message());
        return Lookup::Failed;
    } catch (const std::exception &e) {
        HandleError(QString::fromUtf8(e.what()));
        return Lookup::Failed;
    }
}

bool decide(const QString &group, const QString &caption, const QString &column, int minLevel, bool emptyGroupDenied)
{
    switch (lookup(group, caption, column)) {
    case Lookup::NoRow:
        // For example, with no row CanRefresh grants at UserLevel 3 or more and denies at 2.
        return UserLevel >= minLevel;
    case Lookup::Granted:
        // Only CanList passes emptyGroupDenied, so there an empty group that matches a flagged row
        // is still refused.
        return !(emptyGroupDenied && group.isEmpty());
    case Lookup::Denied:
    case Lookup::Failed:
        break;
    }
    return false;
}

// statusRight: the right's word in the status line ("Listeleme", ...); empty shows nothing.
bool check(const QString &group, const QString &caption, const QString &column, int minLevel, bool emptyGroupDenied,
           const QString &statusRight = QString())
{
    if (!RightsActive)
        return true;
    RegisterFormName(caption);
    const bool granted = decide(group, caption, column, minLevel, emptyGroupDenied);
    if (!statusRight.isEmpty())
        RecordStatus(0, group + QStringLiteral(" İçin ") + caption + QStringLiteral(" Formunda ") + statusRight
                            + QStringLiteral(" Yetkisi Kontrol Edildi"));
    return granted;
}

} // namespace

bool CanList(const QString &group, const QString &caption)
{
    return check(group, caption, QStringLiteral("LISTE"), 1, true, QStringLiteral("Listeleme"));
}

bool CanRefresh(const QString &group, const QString &caption)
{
    return check(group, caption, QStringLiteral("YENILE"), 3, false, QStringLiteral("Yenileme"));
}

bool CanSelect(const QString &group, const QString &caption)
{
    return check(group, caption, QStringLiteral("SEC"), 3, false);
}
