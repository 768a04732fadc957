#pragma once
// The rules of record editing on a list form that need no form, as pure functions: which
// commands are enabled, the status and position texts and the mandatory fields as FORMLAR keeps
// them (the clone and delete rules both list forms share are in stdforms/common).
#include "core/dataset/dataset.h"
#include "stdforms/common/recordclone.h"
#include "stdforms/common/recorddelete.h"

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

// ZORUNLUALAN: each ticked name followed by ",".
QString RequiredFieldsText(const QStringList &ticked);

} // namespace stdforms
