/*
 * Builds the set-up dialogs' datasets on FSDM->DB with the master data rules installed. LinkDetail
 * ties a detail dataset to its master and copies the master key into each new detail row.
 */
#include "pos/dialogs/setupdata.h"

#include "core/dataset/dataset.h"
#include "core/fsdm/fsdm.h"
#include "pos/dialogs/columnrules.h"

namespace pos {

core::DataSet *SetupDataSet(QObject *owner, const char *name, const QString &sql, const QString &table)
{
    auto *ds = new core::DataSet(owner);
    ds->setObjectName(QString::fromLatin1(name));
    // Without FSDM the dataset is left with no connection.
    if (FSDM)
        ds->setConnection(FSDM->DB);
    ds->CommandText = sql;
    GuardMasterData(ds, table);
    return ds;
}

void LinkDetail(core::DataSet *detail, core::DataSet *master, const QString &detailField, const QString &masterField)
{
    detail->setMasterSource(master, masterField);
    detail->OnNewRecord = [master, detailField, masterField](core::DataSet &d) {
        // A new detail row gets the key only while the master is open and has a record; otherwise
        // detailField is left as the new record has it.
        if (master->Active() && !master->IsEmpty())
            d.FieldByName(detailField)->setValue(master->FieldByName(masterField)->Value());
    };
}

} // namespace pos
