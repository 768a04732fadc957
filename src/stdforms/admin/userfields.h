#pragma once
// The columns the user, group and rights forms declare on their datasets (USER and USERD), and
// the rules of the rights rows they write: the nine rights, the rows a caption gets for a group,
// the statements that add missing users or groups, and the list of one caption's rows.
#include <QString>
#include <QStringList>

class TDDSet;

namespace stdforms::admin {

// The module switches of a USER row, in table order.
const QStringList &ModuleSwitches();
// The nine rights of a USERD row, in table order.
const QStringList &RightNames();

// USER's columns as persistent fields; the switches and YGRUBU are flags. withPassword: SIFRESI
// too (only the user form, which stores typed passwords as hashes, carries it).
void DeclareUserFields(TDDSet *ds, bool withPassword);
// USERD's columns as persistent fields (USERDID, USERID, FGRUBU, KODU, FORM, the nine rights).
// A name lookup goes after KODU when nameLookup is given (the rights editors).
void DeclareRightsFields(TDDSet *ds, TDDSet *nameLookup = nullptr);

// The rights a new caption row gets for a group of this level while the setting
// "Yetkilendirme"/"Hakların Sil haric hepsi TRUE gelsin" is on, in RightNames() order.
QList<bool> CaptionRowRights(int level);
// The rights menu row of a caption, shown as "<caption> Menu".
QString MenuCaption(const QString &caption);

// One statement that adds a row with every right for each user (groups: each group) that has
// none for the caption; the caption is quoted.
QString AddUsersSql(const QString &caption);
QString AddGroupsSql(const QString &caption);

// The rights list of the older editor, narrowed by the opener's filter when there is one.
QString RightsListSelect(const QString &filter);

} // namespace stdforms::admin
