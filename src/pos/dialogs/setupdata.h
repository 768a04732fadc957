#pragma once
// The plain datasets of the set-up dialogs: on the framework connection, guarded by the master
// data rules, and detail datasets that give new rows their master's key.
#include <QString>

class QObject;

namespace core {
class DataSet;
}

namespace pos {

// A dataset with the SELECT on FSDM->DB, saving into table.
core::DataSet *SetupDataSet(QObject *owner, const char *name, const QString &sql, const QString &table);
// The detail follows the master: its SELECT names the parameter :masterField; a new detail row
// takes the master's value into detailField.
void LinkDetail(core::DataSet *detail, core::DataSet *master, const QString &detailField, const QString &masterField);

} // namespace pos
