#pragma once
// The linked database of the user's branch (DBEnt): its connection string comes from SUBELER and
// is never logged or shown.
class TMoravinDB;

// BeforeConnect of DBEnt: refuses without a user branch, else takes the branch's connection
// string (PERSONELCONNSTR with the form FPersonelEnt, KVTCONNSTR with FMuhFisAktarim, otherwise
// HOTELCONNSTR).
void DBEntBeforeConnect(TMoravinDB &connection);
// AfterConnect of DBEnt: adds three columns the linked programs need; each error is ignored.
void DBEntAfterConnect(TMoravinDB &connection);
