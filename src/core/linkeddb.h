#pragma once
// The linked database of the user's branch (DBEnt).
class TMoravinDB;

void DBEntBeforeConnect(TMoravinDB &connection);
void DBEntAfterConnect(TMoravinDB &connection);
