#pragma once
// Ini files with the Windows private-profile rules: sections and keys compared without case,
// the first of duplicate keys wins, keys and values trimmed, one pair of surrounding quotes
// removed, order and comments kept, new sections and keys appended, every write straight to disk.
// A file read as CP1254 (not valid UTF-8) is written back in CP1254.
#include <QString>
#include <QStringList>

#include <functional>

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

    // A line of the file, numbered from 1, with its text.
    struct Line {
        int number = 0;
        QString text;
    };
    // A key of a section with its value and line, as readString and lineOf give them.
    struct Entry {
        QString key;
        QString value;
        Line line;
    };
    // The keys of the first section of that name in file order, each once (the first of
    // duplicates), read in one pass: a reader of a whole section costs the file once.
    QList<Entry> entries(const QString &section) const;
    // The key's line in the first section of that name; number 0 when there is none.
    Line lineOf(const QString &section, const QString &key) const;
    // Lines that are no section header, key, comment or blank line (a header without its "]", a
    // text without "=", a line cut short), and lines holding characters that did not read.
    QList<Line> badLines() const;

private:
    QString m_path;
    bool m_ownerOnly = false;
};

// Gathers the changes every IniFile makes to one file while it lives, and reads see them;
// commit() writes them in one atomic step, so a process that dies before leaves the file as it
// was. Dropped without commit(), the changes are lost. An update inside another on the same file
// joins it: the outer one writes.
class IniUpdate
{
public:
    explicit IniUpdate(const QString &path);
    ~IniUpdate();
    IniUpdate(const IniUpdate &) = delete;
    IniUpdate &operator=(const IniUpdate &) = delete;
    // False when the file could not be written (the changes are kept for another try).
    bool commit();

private:
    QString m_key;
    bool m_outer = false;
};

// One message naming the file and each of its lines that could not be used.
QString badLinesText(const QString &path, const QList<IniFile::Line> &lines);

// Called with the path just before a write of an ini file is made final; the crash tests stop
// the process there. Empty by default.
void setIniWriteObserver(std::function<void(const QString &path)> observer);

} // namespace nvx
