#pragma once
// The parameter store: text values in CONFIG by program code, section and key, read with a
// default that is stored when missing; station parameters under "<computer>-<section>"; the
// ini routines with the same read-with-default rule.
#include <QString>

#include <functional>

// Reads a parameter; a missing one is stored with the default. value keeps what it held when
// the read fails (and when there is no framework data module yet).
void ReadConfig(const QString &section, const QString &key, const QString &def, QString &value);
// ReadConfig that tells a failed read from a missing row: false when the query failed (value
// untouched, the database's message in error), true when a value or the default was taken.
bool ReadConfigChecked(const QString &section, const QString &key, const QString &def, QString &value,
                       QString *error = nullptr);
void GetParam(const QString &section, const QString &key, const QString &def, QString &value);
QString GetParam(const QString &section, const QString &key, const QString &def);
// Replaces the value (update or insert, in one transaction) and forgets the cached one.
void SetParam(const QString &section, const QString &key, const QString &value);
void WriteConfig(const QString &section, const QString &key, const QString &value);
// Parameters of this station: section ComputerName + "-" + section.
QString GetStationParam(const QString &section, const QString &key, const QString &def);
void GetStationParam(const QString &section, const QString &key, const QString &def, QString &value);
void SetStationParam(const QString &section, const QString &key, const QString &value);
// Empties the cache; false when it was never created.
bool ClearParamCache();

// The parameter table editor: the CONFIG list of this program, then the cache is emptied.
// The form comes from the form registry, which installs the opener (it confirms the system
// password and opens TFConfig modally in list mode with the filter; true when it was shown).
// Without an opener nothing opens.
void SetEditConfigOpener(std::function<bool(const QString &filter)> opener);
void EditConfig();
// True when an opener is installed, so EditConfig can show the editor.
bool EditConfigAvailable();

// Ini files beside the program: base name + ".Ini". A missing key gets the default written.
// An empty section or key is "XXX".
QString ReadIni(const QString &fileBase, const QString &section, const QString &key, const QString &def);
void ReadIni(const QString &fileBase, const QString &section, const QString &key, QString &value, const QString &def);
void WriteIni(const QString &fileBase, const QString &section, const QString &key, const QString &value);
// Database.ini (module 64: DataMuh.ini), written owner-only.
QString ReadDbIni(const QString &section, const QString &key, const QString &def);
void ReadDbIni(const QString &section, const QString &key, const QString &def, QString &value);
void WriteDbIni(const QString &section, const QString &key, const QString &value);
QString DbIniFileBase();
// Layout files Tnm\<name>.Tnm: an empty or missing value gives the default, which is written.
QString ReadTnm(const QString &name, const QString &section, const QString &key, const QString &def);
void ReadTnm(const QString &name, const QString &section, const QString &key, QString &value, const QString &def);
