#include "core/linkeddb.h"

#include "core/moravindb.h"

void DBEntBeforeConnect(TMoravinDB &)
{
    // The branch's connection string is chosen here once branches are read.
}

void DBEntAfterConnect(TMoravinDB &)
{
}
