/*
 * Holds record-editing rules as pure functions over plain structs. EnabledFor turns a snapshot of
 * the list dataset (ListState) and the user's rights into the enabled commands. The other helpers
 * format the status-bar texts and the mandatory-field list. The caller fills the structs and
 * applies the results; nothing here reads a form or a dataset.
 */
#include "stdforms/stddev/recordrules.h"

#include "core/dataset/field.h"

namespace stdforms {

namespace {

bool changing(core::DataSetState s)
{
    return s == core::DataSetState::Edit || s == core::DataSetState::Insert;
}

} // namespace

EnabledCommands EnabledFor(const ListState &list, const ListRights &rights)
{
    const bool readOnly = list.lock == core::LockType::ReadOnly;
    const bool browse = list.active && list.state == core::DataSetState::Browse;
    const bool rows = list.active && !list.empty;
    const bool insertAllowed = list.insertAllowed && !readOnly;
    EnabledCommands e;
    e.ekle = rights.ekle && insertAllowed;
    // Refresh (yenile) needs rows and no edit or insert in progress. Unlike sil, sec and cogalt,
    // it does not demand Browse.
    e.yenile = rights.yenile && rows && list.modifyAllowed && !readOnly && !changing(list.state);
    e.sil = rights.sil && rows && list.deleteAllowed && !readOnly && browse;
    e.sec = rights.sec && rows && browse;
    e.cogalt = rights.cogalt && rows && insertAllowed && browse;
    // Save ignores the rights: it is on while editing or inserting, or under BatchOptimistic while
    // the record page is in front.
    e.kaydet = changing(list.state) || (list.lock == core::LockType::BatchOptimistic && list.recordPageInFront);
    e.ilkKayit = e.onceki = !list.bof;
    e.sonraki = e.sonKayit = !list.eof;
    return e;
}

QString StateText(core::DataSetState state)
{
    // The texts of every state of the class library, in its order; the dataset reaches some.
    static const char *const texts[] = {"Aktif Değil", "",          "Düzelt",      "Yeni Kayıt",    "dsSetKey",
                                        "dsCalcFields", "Filtreleniyor", "dsNewValue", "dsOldValue", "dsCurValue",
                                        "dsBlockRead",  "dsInternalCalc", "Açılıyor"};
    // States without a case keep index 0 and read "Aktif Değil"; Browse maps to the empty text, so
    // panel 0 is blank while browsing.
    int index = 0;
    switch (state) {
    case core::DataSetState::Inactive: index = 0; break;
    case core::DataSetState::Browse: index = 1; break;
    case core::DataSetState::Edit: index = 2; break;
    case core::DataSetState::Insert: index = 3; break;
    case core::DataSetState::CalcFields: index = 5; break;
    }
    return QString::fromUtf8(texts[index]);
}

QString RecordPositionText(int recNo, int count, bool unpostedNew)
{
    // The unposted row counts as the last one: recNo 4, count 10 and unpostedNew give "11 / 11".
    if (unpostedNew)
        recNo = count = count + 1;
    return QStringLiteral("%1 / %2").arg(recNo).arg(count);
}

QString RequiredFieldsText(const QStringList &ticked)
{
    QString text;
    // Every name gets a trailing comma: {"A","B"} gives "A,B,". An empty list gives an empty text.
    for (const QString &name : ticked)
        text += name + QLatin1Char(',');
    return text;
}

} // namespace stdforms
