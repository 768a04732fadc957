#pragma once
// The rules of record editing on a list form that need no form, as pure functions: which
// commands are enabled, the status and position texts, the database's refusal of a delete in the
// system's words, the fields a clone copies and the mandatory fields as FORMLAR keeps them.
#include "core/dataset/dataset.h"

#include <QString>
#include <QStringList>

namespace stdforms {

// What the enabling rules read of the list dataset and the form.
struct ListState {
    bool active = false;
    bool empty = true;
    bool bof = true;
    bool eof = true;
    core::DataSetState state = core::DataSetState::Inactive;
    bool modifyAllowed = true; // eAllowedUpdateKinds
    bool insertAllowed = true;
    bool deleteAllowed = true;
    core::LockType lock = core::LockType::Optimistic;
    bool recordPageInFront = false;
};

struct ListRights {
    bool ekle = true, yenile = true, sil = true, sec = true, cogalt = true;
};

struct EnabledCommands {
    bool ekle = false, yenile = false, sil = false, sec = false, cogalt = false, kaydet = false;
    bool ilkKayit = false, onceki = false, sonraki = false, sonKayit = false;
};

EnabledCommands EnabledFor(const ListState &list, const ListRights &rights);

// Panel 0 of the status bar by the list dataset's state; empty while browsing.
QString StateText(core::DataSetState state);
// "3 / 10"; a new record not yet posted is "11 / 11" (count without it).
QString RecordPositionText(int recNo, int count, bool unpostedNew);

// The database's refusal of a delete: on SQL Server a reference conflict names the table that
// holds related rows (in the older and the current wording, anywhere in the message, since the
// driver puts its own prefix first); any other message stays as it is.
QString DeleteErrorText(const QString &message, bool sqlServer);
inline const QString kRelatedRowsText =
    QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: ");

// Whether a clone leaves the field to the new record: calculated and lookup fields, NULL values,
// auto-increment fields, and on the list also the field named ID, fields whose name holds OTOID
// and the first field when its name holds ID (the key, drawn anew).
bool CloneLeavesField(const core::Field &f, const QVariant &kept, bool first, bool detailRules);

// ZORUNLUALAN: each ticked name followed by ",".
QString RequiredFieldsText(const QStringList &ticked);

} // namespace stdforms
