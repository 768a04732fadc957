/*
 * Reads and edits INI files line by line, writing each back with the encoding, line ends and BOM
 * it was read with. Every IniFile call loads the text afresh through load, which prefers the text
 * held by an open IniUpdate for the same absolute path. Edits go through save, which writes
 * through QSaveFile, or inside an update only stores the text and marks it changed. IniUpdate
 * objects on one path nest in a process-wide table; only the outermost commit writes, and the last
 * destructor drops the entry. Names match without case, with the Turkish i letters folded
 * together, and the first occurrence wins.
 */
#include "platform/text/ini.h"

#include "platform/text/codepage.h"
#include "platform/text/formats.h"
#include "platform/text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace nvx {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The file as lines, with what is needed to write it back the way it was read.
struct IniText {
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
    // Only a loaded file that has a line break can turn this off, so an empty or missing file is
    // written with CRLF.
    bool crlf = true; // new files get Windows line ends
    bool bom = false;
};

// The open updates by file: their text as it stands, and how deep they are nested.
struct Pending {
    IniText text;
    // Sticky: once any save inside the update asks for owner-only permissions, the final write
    // applies them.
    bool ownerOnly = false;
    bool changed = false;
    // The number of live IniUpdate objects on the path; the entry lives until it falls to zero.
    int depth = 0;
};

QHash<QString, Pending> &pending()
{
    static QHash<QString, Pending> open;
    return open;
}

// Called with the path after the bytes are written and before the commit replaces the file.
std::function<void(const QString &)> &writeObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

QString updateKey(const QString &path)
{
    // Absolute paths key the table, so relative and absolute spellings of one file share an
    // update.
    return QFileInfo(path).absoluteFilePath();
}

IniText loadFile(const QString &path)
{
    IniText t;
    QFile f(path);
    // A missing or unreadable file reads as empty, with the defaults above.
    if (!f.open(QIODevice::ReadOnly))
        return t;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith(kUtf8Bom)) {
        t.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    // decodeText reports the encoding it found, so saveFile can write the text back in the same
    // one.
    const QString text = decodeText(bytes, &t.encoding);
    if (text.isEmpty())
        return t;
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    // Only the first line break decides the line ends: "a\r\nb\n" is taken as CRLF.
    if (nl >= 0)
        t.crlf = nl > 0 && text.at(nl - 1) == QLatin1Char('\r');
    t.lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last entry; dropping it keeps saveFile from adding one
    // blank line on every round trip.
    if (t.lines.last().isEmpty())
        t.lines.removeLast();
    for (QString &l : t.lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return t;
}

bool saveFile(const QString &path, const IniText &t, bool ownerOnly)
{
    const QString eol = t.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text = t.lines.join(eol);
    if (!t.lines.isEmpty())
        text += eol;
    QByteArray bytes;
    if (t.encoding == TextEncoding::Cp1254) {
        // For example, a text holding one '?' and one Cyrillic letter gives two '?' bytes, so the
        // counts differ.
        bytes = toCp1254(text);
        // A value CP1254 cannot hold would turn into '?': keep it by writing UTF-8 instead.
        if (bytes.count('?') != text.count(QLatin1Char('?')))
            bytes.clear();
    }
    // Empty text leaves bytes empty, so an empty file is written, without a BOM.
    if (bytes.isEmpty() && !text.isEmpty())
        bytes = (t.bom ? kUtf8Bom : QByteArray()) + text.toUtf8();

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (f.write(bytes) != bytes.size())
        return false;
    // The observer runs while the old file is still in place at the path.
    if (writeObserver())
        writeObserver()(path);
    if (!f.commit())
        return false;
    if (ownerOnly)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// The file's text, or the text of the update open on it.
IniText load(const QString &path)
{
    auto it = pending().constFind(updateKey(path));
    return it != pending().constEnd() ? it->text : loadFile(path);
}

bool save(const QString &path, const IniText &t, bool ownerOnly)
{
    auto it = pending().find(updateKey(path));
    if (it == pending().end())
        return saveFile(path, t, ownerOnly);
    // Inside an update the text is only stored and true is returned; the disk is touched when the
    // outer IniUpdate commits.
    it->text = t;
    it->ownerOnly = it->ownerOnly || ownerOnly;
    it->changed = true;
    return true;
}

// "[name]" (after leading blanks); the name is what stands before "]", trimmed.
bool sectionLine(const QString &line, QString *name)
{
    const QString s = line.trimmed();
    if (!s.startsWith(QLatin1Char('[')))
        return false;
    qsizetype end = s.indexOf(QLatin1Char(']'));
    // A header without "]" still counts, and its name runs to the line's end: "[Main" names Main.
    if (end < 0)
        end = s.size();
    if (name)
        *name = s.mid(1, end - 1).trimmed();
    return true;
}

// "key = value": comments (";") and lines without "=" are not keys.
bool keyLine(const QString &line, QString *key, QString *value = nullptr)
{
    const QString s = line.trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1Char(';')) || s.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype eq = s.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (key)
        *key = s.left(eq).trimmed();
    if (value) {
        QString v = s.mid(eq + 1).trimmed();
        // Matching quotes are stripped once: 'a b' gives a b, while "x' is kept as it stands.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
            && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return sameNameNoCase(a, b);
}


// Index of the first header of the section, or -1.
qsizetype findSection(const IniText &t, const QString &section)
{
    QString name;
    for (qsizetype i = 0; i < t.lines.size(); ++i)
        if (sectionLine(t.lines.at(i), &name) && sameName(name, section))
            return i;
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype sectionEnd(const IniText &t, qsizetype header)
{
    qsizetype i = header + 1;
    // Any header ends the section, a second copy of the same one included, so later duplicates are
    // not searched.
    while (i < t.lines.size() && !sectionLine(t.lines.at(i), nullptr))
        ++i;
    return i;
}

// Index of the first line of key in the first section of that name, or -1.
qsizetype findKey(const IniText &t, const QString &section, const QString &key, QString *value = nullptr)
{
    const qsizetype header = findSection(t, section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(t, header);
    QString k;
    for (qsizetype i = header + 1; i < end; ++i)
        if (keyLine(t.lines.at(i), &k, value) && sameName(k, key))
            return i;
    return -1;
}

// A line break inside a name or value would make new lines of the file.
QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

bool parseInteger(const QString &text, int *out)
{
    const QString s = text.trimmed();
    bool ok = false;
    // Decimal is tried first, then "$" or "0x" hexadecimal: "$1F" and "0x1f" both give 31.
    // Anything else leaves out untouched.
    int v = s.toInt(&ok, 10);
    if (!ok && s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toInt(&ok, 16);
    else if (!ok && s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toInt(&ok, 16);
    if (ok)
        *out = v;
    return ok;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
}

QString IniFile::path() const
{
    return m_path;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    QString value;
    return findKey(load(m_path), section, key, &value) >= 0 ? value : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    QString value;
    if (findKey(load(m_path), section, key, &value) < 0)
        return def;
    int v = def;
    return parseInteger(value, &v) ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // Any nonzero integer is true; a value that is not an integer falls back to def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Line breaks become spaces so that one call writes one line. The value keeps its outer
    // blanks, though readers trim them.
    const QString sec = oneLine(section).trimmed();
    const QString k = oneLine(key).trimmed();
    const QString v = oneLine(value);
    IniText t = load(m_path);
    const qsizetype header = findSection(t, sec);
    if (header < 0) {
        // A blank line separates a new section from a last line that has text.
        if (!t.lines.isEmpty() && !t.lines.last().trimmed().isEmpty())
            t.lines.append(QString());
        t.lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
        t.lines.append(k + QLatin1Char('=') + v);
        return save(m_path, t, m_ownerOnly);
    }
    QString existing;
    const qsizetype at = findKey(t, sec, k);
    if (at >= 0) {
        // The key keeps the file's spelling, while the blanks around '=' go: writing ISIM=y over
        // "isim = x" gives "isim=y".
        keyLine(t.lines.at(at), &existing);
        const QString line = existing + QLatin1Char('=') + v;
        if (t.lines.at(at) == line)
            return true; // the file already says so: no write
        t.lines[at] = line;
        return save(m_path, t, m_ownerOnly);
    }
    qsizetype pos = sectionEnd(t, header);
    // A new key goes after the section's last line with text, so blank lines before the next
    // header stay below it.
    while (pos > header + 1 && t.lines.at(pos - 1).trimmed().isEmpty())
        --pos;
    t.lines.insert(pos, k + QLatin1Char('=') + v);
    return save(m_path, t, m_ownerOnly);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(load(m_path), section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(load(m_path), section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QSet<QString> seen;
    QString name;
    // The first spelling of each folded name is listed, and later duplicates are skipped.
    for (const QString &line : load(m_path).lines)
        if (sectionLine(line, &name) && !seen.contains(foldName(name))) {
            seen.insert(foldName(name));
            out.append(name);
        }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    for (const Entry &e : entries(section))
        out.append(e.key);
    return out;
}

QList<IniFile::Entry> IniFile::entries(const QString &section) const
{
    const IniText t = load(m_path);
    QList<Entry> out;
    const qsizetype header = findSection(t, section);
    if (header < 0)
        return out;
    const qsizetype end = sectionEnd(t, header);
    QSet<QString> seen;
    QString k, v;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!keyLine(t.lines.at(i), &k, &v) || seen.contains(foldName(k)))
            continue;
        seen.insert(foldName(k));
        // Line numbers count from 1. Only the first entry of a repeated key is listed, the same
        // one readString returns.
        out.append(Entry{k, v, Line{int(i) + 1, t.lines.at(i)}});
    }
    return out;
}

bool IniFile::eraseSection(const QString &section)
{
    IniText t = load(m_path);
    bool changed = false;
    // Every copy goes, so a later duplicate does not surface in its place.
    for (qsizetype header = findSection(t, section); header >= 0; header = findSection(t, section)) {
        t.lines.remove(header, sectionEnd(t, header) - header);
        changed = true;
    }
    // When nothing matched, nothing is written, and that counts as success.
    return changed ? save(m_path, t, m_ownerOnly) : true;
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    IniText t = load(m_path);
    bool changed = false;
    // Repeats until the first section of that name holds no copy of the key; later duplicate
    // sections are not searched.
    for (qsizetype at = findKey(t, section, key); at >= 0; at = findKey(t, section, key)) {
        t.lines.removeAt(at);
        changed = true;
    }
    return changed ? save(m_path, t, m_ownerOnly) : true;
}

IniFile::Line IniFile::lineOf(const QString &section, const QString &key) const
{
    const IniText t = load(m_path);
    const qsizetype at = findKey(t, section, key);
    return at < 0 ? Line{} : Line{int(at) + 1, t.lines.at(at)};
}

QList<IniFile::Line> IniFile::badLines() const
{
    const IniText t = load(m_path);
    QList<Line> out;
    for (qsizetype i = 0; i < t.lines.size(); ++i) {
        const QString &line = t.lines.at(i);
        const QString s = line.trimmed();
        // A NUL or a replacement character marks a line as unreadable, whatever its shape.
        const bool unreadable = line.contains(QChar(0)) || line.contains(QChar(QChar::ReplacementCharacter));
        const bool header = s.startsWith(QLatin1Char('['));
        // A line is well formed when it is blank, a comment, a header containing "]", or a key
        // with "="; "[Main" and a bare "name" are reported.
        const bool shape = s.isEmpty() || s.startsWith(QLatin1Char(';')) || (header ? s.contains(QLatin1Char(']'))
                                                                                    : keyLine(line, nullptr));
        if (unreadable || !shape)
            out << Line{int(i) + 1, line};
    }
    return out;
}

QString badLinesText(const QString &path, const QList<IniFile::Line> &lines)
{
    QString text = path + QStringLiteral(" dosyasında okunamayan satırlar atlandı:");
    for (const IniFile::Line &l : lines)
        text += QStringLiteral("\nsatır %1: %2").arg(l.number).arg(QString(l.text).replace(QChar(0), QLatin1Char(' ')).left(120));
    return text;
}

IniUpdate::IniUpdate(const QString &path)
    : m_key(updateKey(path))
{
    // Only the first IniUpdate on a path loads the file and becomes the outer one; nested ones
    // share its entry and only raise its depth.
    auto it = pending().find(m_key);
    if (it == pending().end()) {
        Pending p;
        p.text = loadFile(path);
        it = pending().insert(m_key, p);
        m_outer = true;
    }
    ++it->depth;
}

IniUpdate::~IniUpdate()
{
    auto it = pending().find(m_key);
    // The entry goes when the last IniUpdate on the path ends, whether it committed or not; text
    // stored but not committed is dropped with it.
    if (it != pending().end() && --it->depth <= 0)
        pending().erase(it);
}

bool IniUpdate::commit()
{
    auto it = pending().find(m_key);
    // Only the outer update writes. An inner commit, or one with nothing changed, returns true
    // without touching the file.
    if (it == pending().end() || !m_outer || !it->changed)
        return true;
    if (!saveFile(m_key, it->text, it->ownerOnly))
        return false;
    // Cleared after a successful write, so a second commit does not write again; after a failed
    // write a later commit retries.
    it->changed = false;
    return true;
}

void setIniWriteObserver(std::function<void(const QString &path)> observer)
{
    writeObserver() = std::move(observer);
}

void IniFile::setOwnerOnly(bool on)
{
    m_ownerOnly = on;
    // An existing file is restricted at once; later saves reapply the permissions through
    // saveFile.
    if (on && QFile::exists(m_path))
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace nvx
