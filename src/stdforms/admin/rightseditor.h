#pragma once
// What the two rights editors (TFYetkiTDev, TFYetkiT) share: the panel with the caption being
// edited, the five menu items, the rows added for missing users or groups, and all rights of
// the current row given or taken.
#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class QObject;
class QVBoxLayout;
class QWidget;
class TDDSet;

namespace stdforms::admin {

// The users and groups "tUSER" whose names the rows look up by code, on the framework's
// connection; opened by the form before its rows.
TDDSet *BuildUserList(QObject *owner);

// The panel "PForm" carrying the label "LForm", put on top of the column layout.
struct CaptionPanel {
    QGroupBox *panel = nullptr;
    QLabel *label = nullptr;
};
CaptionPanel BuildCaptionPanel(QWidget *parent, QVBoxLayout *column);
// LForm takes the caption the opener left in RightsFormCaption.
void ShowCaption(const CaptionPanel &p, const QString &caption);

// The menu items, in their order on the form's main menu.
struct RightsMenu {
    QAction *KullanclarEkle1 = nullptr;
    QAction *GruplarEkle1 = nullptr;
    QAction *HepsiniVer1 = nullptr;
    QAction *mYetkileriAl1 = nullptr;
    QAction *KullancTanmlarFormu1 = nullptr;
};
RightsMenu AddRightsMenu(QMenuBar *menu);

// After the question, one statement adds a row with every right for each user (groups: each
// group) without one for the caption. True when the statement was run (its errors have been
// reported by RunSQL).
bool AddMissingUsers(const QString &caption);
bool AddMissingGroups(const QString &caption);

// The current row gets all nine rights (or none), is posted, and the next row becomes current.
// False, and nothing changes, when the list has no rows; a row the database refuses is left as
// it was and the error goes to the caller.
bool SetRowRights(TDDSet *ds, bool value);
// The same; an empty list refuses with the message.
void SetRowRightsOrRefuse(TDDSet *ds, bool value, const QString &emptyMessage);

// The texts of the two "all rights" items on an empty list, as the system spells them.
inline const QString kNoRowsToGive = QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz...");
inline const QString kNoRowsToTake = QStringLiteral("Önce Grup ve Kullaıcıları Ekleyiniz...");

} // namespace stdforms::admin
