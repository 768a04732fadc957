/*
 * Lets the user check branches, or entries of any one-column query, in the TFLCSecim form's list
 * "CLB". The result is a code list such as ",01,03,". The query runs through FSDM's shared
 * dataset, the list is filled with checks taken from the current list, and the checked codes are
 * read back only when the chooser ends with OK. Every failure or cancel returns the current list
 * unchanged.
 */
#include "core/forms/branchpicker.h"

#include "core/dataset/ddset.h"
#include "core/dataset/field.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/sqlroutines.h"

#include <QListWidget>
#include <QPointer>

namespace {

constexpr int kTakeOver = 1; // the chooser's OK result

// The first column of every row of FSDM's shared query; false when the query did not open.
bool queryEntries(const QString &sql, QStringList &entries)
{
    // RunSQL fills FSDM's shared query, so its rows are read straight after.
    RunSQL(sql);
    TDDSet *q = FSDM ? FSDM->q : nullptr;
    if (!q || !q->Active() || q->FieldCount() == 0)
        return false;
    for (q->First(); !q->Eof(); q->Next())
        entries << q->Fields(0)->AsString();
    return true;
}

void fill(QListWidget *list, const QStringList &entries, const QString &current)
{
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(entry, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Matches the code with its commas around it, so current must be like ",01,02,". Given
        // that, entry "01 Merkez" is checked, while "1 Diğer" is not matched by the code "01".
        const bool chosen = current.contains(QLatin1Char(',') + EntryCode(entry) + QLatin1Char(','));
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

QString checkedCodes(const QListWidget *list)
{
    QString result;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            result += QLatin1Char(',') + EntryCode(list->item(i)->text());
    // Checking 01 and 03 gives ",01,03,"; checking nothing gives an empty string rather than ",".
    if (!result.isEmpty())
        result += QLatin1Char(',');
    return result;
}

} // namespace

QString EntryCode(const QString &entry)
{
    // "01 Merkez" gives "01"; an entry without a blank is its own code.
    const int blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

QString BranchPickerSql()
{
    if (UserBranchCodes.isEmpty())
        return QStringLiteral("SELECT SUBEKODU+' '+SUBEADI FROM SUBELER ");
    // The search needs the commas around the user's list, or its first and last code never match.
    QString own = UserBranchCodes;
    if (!own.startsWith(QLatin1Char(',')))
        own.prepend(QLatin1Char(','));
    if (!own.endsWith(QLatin1Char(',')))
        own.append(QLatin1Char(','));
    const QString comma = SqlQuote(QStringLiteral(","));
    // For user codes "A,B" the condition is CHARINDEX(','+SUBEKODU+',', ',A,B,')>0, so only whole
    // codes match.
    return QStringLiteral("SELECT SUBEKODU+' '+SUBEADI FROM SUBELER WHERE CHARINDEX(") + comma
        + QStringLiteral("+SUBEKODU+") + comma + QLatin1Char(',') + SqlQuote(own) + QStringLiteral(")>0");
}

QString PickBranches(const QString &current)
{
    return PickFromList(BranchPickerSql(), current);
}

QString PickFromList(const QString &sql, const QString &current)
{
    QStringList entries;
    // A failed query has been reported; an empty chooser must not wipe the choice.
    if (!queryEntries(sql, entries))
        return current;
    // A QPointer is used because the form may be deleted while it runs modally. The OK check and
    // the delete both go through it.
    QPointer<QWidget> form = core::CreateFormByClass(QStringLiteral("TFLCSecim"));
    if (!form)
        return current;
    QString result = current;
    // Without a "CLB" list the form is deleted and the current list is kept.
    if (auto *list = form->findChild<QListWidget *>(QStringLiteral("CLB"))) {
        fill(list, entries, current);
        const int answer = core::RunModal(form);
        if (answer == kTakeOver && form)
            result = checkedCodes(list);
    }
    delete form.data();
    return result;
}
