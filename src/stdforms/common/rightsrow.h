#pragma once
// The rights row of USERD that a list form reads for its caption (and for its caption followed
// by " MENU"), and the rules that turn it, or the user's level when there is no row, into the
// enabled states of the form's commands and of its menu items. Both list form bases use them.
#include <QString>
#include <QVariant>

#include <array>

namespace stdforms {

// The flag columns in the order the row is read: LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR,
// RAPOR, DETAY (columns 2 to 10 of the SELECT, after KODU and FORM).
enum RightColumn { Liste, Ekle, Yenile, Sil, Sec, Cogalt, Yazdir, Rapor, Detay, RightColumnCount };

enum class RightsLookup { Found, Missing, Failed };

struct RightsRow {
    RightsLookup lookup = RightsLookup::Failed;
    std::array<bool, RightColumnCount> flags{};
    bool flag(RightColumn column) const { return flags[column]; }
};

// The SELECT of the row, group and form bound as :KODU and :FORM.
extern const QString kRightsRowSql;

// A flag as stored: true for 1 and -1 (SQL Server writes 1, the file engine -1), or a Boolean.
bool RightFlag(const QVariant &value);

// Reads the group's row for the form on the framework connection. A query that fails is
// reported (HandleError) and gives Failed.
RightsRow ReadRightsRow(const QString &group, const QString &form);

// What the row grants the form's eight commands.
struct CommandRights {
    bool ekle = false, yenile = false, sil = false, sec = false, cogalt = false;
    bool yazdir = false, listele = false, detay = false;
};
// With a row its flags (listing follows RAPOR); without one the user's level: editing needs 3,
// deleting 4, the six others 2. A failed read grants nothing.
CommandRights CommandRightsFor(const RightsRow &row, int userLevel);

// The top-level menu item at position (from 0): with a row by column position + 2 of the SELECT,
// every item after the ninth by RAPOR; without a row level 2 or more. A failed read denies.
bool MenuItemRight(const RightsRow &row, int position, int userLevel);

// The texts of the rights and history commands. "User : G    Form : C  ve  C Menu ".
QString RightsStatusText(const QString &group, const QString &caption);
// The rights editor's rows: the form's own and its menu's.
QString RightsEditorFilter(const QString &caption);
// The log rows of one record of one table.
QString RecordHistoryFilter(const QString &key, const QString &table);

} // namespace stdforms
