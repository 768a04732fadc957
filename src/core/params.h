#pragma once
// The parameter store: text values in CONFIG by program code, section and key, read with a
// default that is stored when missing; station parameters under "<computer>-<section>"; the
// ini routines with the same read-with-default rule.
#include <QString>

// Reads a parameter; a missing one is stored with the default. value keeps what it held when
// the read fails.
void ReadConfig(const QString &section, const QString &key, const QString &def, QString &value);
void GetParam(const QString &section, const QString &key, const QString &def, QString &value);
QString GetParam(const QString &section, const QString &key, const QString &def);
void SetParam(const QString &section, const QString &key, const QString &value);
void WriteConfig(const QString &section, const QString &key, const QString &value);
QString GetStationParam(const QString &section, const QString &key, const QString &def);
void SetStationParam(const QString &section, const QString &key, const QString &value);
bool ClearParamCache();

// Ini files beside the program: base name + ".Ini". A missing key gets the default written.
QString ReadIni(const QString &fileBase, const QString &section, const QString &key, const QString &def);
void WriteIni(const QString &fileBase, const QString &section, const QString &key, const QString &value);
// Database.ini (module 64: DataMuh.ini), written owner-only.
QString ReadDbIni(const QString &section, const QString &key, const QString &def);
void WriteDbIni(const QString &section, const QString &key, const QString &value);
QString DbIniFileBase();
