/*
 * Helpers for a user rights editor form. One builds the user list dataset and others build a
 * caption panel and a menu of named actions. Two add users or groups after a yes or no question,
 * and one sets every right on the current row of a dataset. SetRowRights moves the dataset to the
 * next row after posting, so repeated calls walk the rows one at a time.
 */
#include "stdforms/admin/rightseditor.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "stdforms/admin/userfields.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace stdforms::admin {

TDDSet *BuildUserList(QObject *owner)
{
    // The owner takes the dataset; it is configured but not opened here. A connection is set only
    // when FSDM exists.
    auto *users = new TDDSet(owner);
    users->setObjectName(QStringLiteral("tUSER"));
    users->CommandText = QStringLiteral("SELECT  * FROM [USER] ORDER BY ADI ");
    users->eNotClrCT = true;
    if (FSDM)
        users->setConnection(FSDM->DB);
    return users;
}

CaptionPanel BuildCaptionPanel(QWidget *parent, QVBoxLayout *column)
{
    CaptionPanel p;
    p.panel = new QGroupBox(parent);
    p.panel->setObjectName(QStringLiteral("PForm"));
    p.label = new QLabel(p.panel);
    p.label->setObjectName(QStringLiteral("LForm"));
    QFont bold(QStringLiteral("Tahoma"), 12);
    bold.setBold(true);
    p.label->setFont(bold);
    p.label->setStyleSheet(QStringLiteral("color: #800000;"));
    auto *row = new QHBoxLayout(p.panel);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(p.label, 1);
    // Inserted at the top of the column, above anything the layout already holds.
    column->insertWidget(0, p.panel);
    return p;
}

void ShowCaption(const CaptionPanel &p, const QString &caption)
{
    p.label->setText(caption);
}

RightsMenu AddRightsMenu(QMenuBar *menu)
{
    // Each action's object name is the given name, so it can be looked up by that name.
    const auto item = [menu](const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    RightsMenu m;
    m.KullanclarEkle1 = item("KullanclarEkle1", QStringLiteral("Kullanıcıları Ekle"));
    m.GruplarEkle1 = item("GruplarEkle1", QStringLiteral("Grupları Ekle"));
    m.HepsiniVer1 = item("HepsiniVer1", QStringLiteral("Kullanıcıya Tüm Yetkileri Ver"));
    m.mYetkileriAl1 = item("mYetkileriAl1", QStringLiteral("Kullanıcıdan Tüm Yetkileri Al"));
    m.KullancTanmlarFormu1 = item("KullancTanmlarFormu1", QStringLiteral("Kullanıcı Tanımları Formu"));
    return m;
}

bool AddMissingUsers(const QString &caption)
{
    // Returns false only when the user declines; true means the SQL ran.
    if (!AskYesNo(QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?")))
        return false;
    RunSQL(AddUsersSql(caption));
    return true;
}

bool AddMissingGroups(const QString &caption)
{
    if (!AskYesNo(QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?")))
        return false;
    RunSQL(AddGroupsSql(caption));
    return true;
}

bool SetRowRights(TDDSet *ds, bool value)
{
    // Returns false on a null, closed or empty dataset, which SetRowRightsOrRefuse turns into its
    // message.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return false;
    // A row already being edited or inserted is kept in that state; only Browse needs Edit.
    if (ds->State() == core::DataSetState::Browse)
        ds->Edit();
    try {
        for (const QString &right : RightNames())
            ds->FieldByName(right)->setAsBoolean(value);
        ds->Post();
    } catch (...) {
        // A failing field or Post cancels the row's changes and rethrows; the dataset does not
        // advance.
        ds->Cancel();
        throw;
    }
    // Only after a successful post does the dataset move to the next row.
    ds->Next();
    return true;
}

void SetRowRightsOrRefuse(TDDSet *ds, bool value, const QString &emptyMessage)
{
    if (!SetRowRights(ds, value))
        nvx::refuse(emptyMessage);
}

} // namespace stdforms::admin
