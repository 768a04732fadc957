#pragma once
// Ini files with the Windows private-profile rules: sections and keys compared without case,
// the first of duplicate keys wins, keys and values trimmed, one pair of surrounding quotes
// removed, order and comments kept, new sections and keys appended, every write straight to disk.
// A file read as CP1254 (not valid UTF-8) is written back in CP1254.
#include <QString>
#include <QStringList>

namespace nvx {

class IniFile
{
public:
    explicit IniFile(const QString &path);

    QString path() const;
    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    // Writes the value (creating the file, section and key as needed) and saves at once.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

    // Restricts the file to its owner (files that hold secrets).
    void setOwnerOnly(bool on);

private:
    struct Data;
    QString m_path;
    bool m_ownerOnly = false;
};

} // namespace nvx
