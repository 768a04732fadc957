// Ini files: the Windows private-profile rules, checked on the bytes that reach the disk.
#include "platform/text/codepage.h"
#include "platform/text/ini.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTest>

using nvx::IniFile;

namespace {

// Rows whose content equals this text get no file written, so IniFile is given a path that does
// not exist.
const char *kNoFile = "<no file>";

} // namespace

class TestIni : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void write_data();
    void write();
    void integersAndBools_data();
    void integersAndBools();
    void windowsCp1254FileKeepsEverythingElse();
    void valueOutsideCp1254IsNotLost();
    void utf8FileWithBomStaysSo();
    void everyWriteReachesDiskAndEveryReadSeesIt();
    void writingWhatTheFileSaysWritesNothing_data();
    void writingWhatTheFileSaysWritesNothing();
    void eraseSectionAndDeleteKey();
    void sectionsAndKeysInFileOrder();
    void ownerOnlyFilesAreMode0600();
};

// Section and key names match without regard to case. The first duplicate key, and the first
// duplicate section, win. Keys and values are trimmed of spaces and tabs, and one matching pair of
// surrounding quotes is removed.
void TestIni::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("exists");

    QTest::newRow("case-insensitive") << QByteArray("[Hotel]\r\nDataBase=x.mdb\r\n") << "HOTEL" << "database" << "x.mdb" << true;
    QTest::newRow("first duplicate wins") << QByteArray("[A]\nk=1\nK=2\n") << "A" << "k" << "1" << true;
    // [a] is the same section as [A], and only the first of the two is searched.
    QTest::newRow("first duplicate section wins") << QByteArray("[A]\nk=1\n[B]\n[a]\nk=2\n") << "A" << "k" << "1" << true;
    QTest::newRow("trimmed") << QByteArray("[A]\n \t k  =   v  v \t\n") << "A" << "k" << "v  v" << true;
    QTest::newRow("header trimmed") << QByteArray("  [ A B ]  \nk=1\n") << "a b" << "K" << "1" << true;
    QTest::newRow("double quotes") << QByteArray("[A]\nk=\" a \"\n") << "A" << "k" << " a " << true;
    QTest::newRow("single quotes") << QByteArray("[A]\nk='b'\n") << "A" << "k" << "b" << true;
    // Only the outer pair of quotes is removed, so ""x"" reads as "x".
    QTest::newRow("one pair only") << QByteArray("[A]\nk=\"\"x\"\"\n") << "A" << "k" << "\"x\"" << true;
    QTest::newRow("mismatched quotes stay") << QByteArray("[A]\nk=\"x'\n") << "A" << "k" << "\"x'" << true;
    QTest::newRow("lone quote stays") << QByteArray("[A]\nk=\"\n") << "A" << "k" << "\"" << true;
    // An empty value still exists: readString returns "" rather than the default.
    QTest::newRow("empty value is not missing") << QByteArray("[A]\nk=\n") << "A" << "k" << "" << true;
    QTest::newRow("missing key") << QByteArray("[A]\nj=1\n") << "A" << "k" << "DEF" << false;
    QTest::newRow("missing section") << QByteArray("[A]\nk=1\n") << "B" << "k" << "DEF" << false;
    QTest::newRow("missing file") << QByteArray(kNoFile) << "A" << "k" << "DEF" << false;
    QTest::newRow("comment is no key") << QByteArray("[A]\n;k=1\n") << "A" << "k" << "DEF" << false;
    QTest::newRow("line without = is no key") << QByteArray("[A]\nk\n") << "A" << "k" << "DEF" << false;
    // Lines before the first section header belong to no section.
    QTest::newRow("key before any section ignored") << QByteArray("k=1\n[A]\n") << "A" << "k" << "DEF" << false;
    QTest::newRow("other section not seen") << QByteArray("[A]\nx=1\n[B]\nk=2\n") << "A" << "k" << "DEF" << false;
    // Only the first '=' splits the key from the value.
    QTest::newRow("= inside value") << QByteArray("[A]\nConn=Provider=X;Data Source=a.mdb\n") << "A" << "conn" << "Provider=X;Data Source=a.mdb" << true;
    // Turkish case folding makes "Şube Adı" match "şube adı".
    QTest::newRow("Turkish key UTF-8") << QByteArray("[Ayarlar]\nŞube Adı=Merkez\n") << "ayarlar" << "şube adı" << "Merkez" << true;
}

void TestIni::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(bool, exists);
    testsupport::TestFolder folder;
    if (content != kNoFile)
        folder.writeFile("a.ini", content);
    // There is no separate load step: reads go straight from the path.
    IniFile ini(folder.filePath("a.ini"));
    QCOMPARE(ini.readString(section, key, "DEF"), expected);
    QCOMPARE(ini.valueExists(section, key), exists);
}

// Each row compares the exact bytes on disk after one writeString.
void TestIni::write_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("expected");

    // Only the matched line is rewritten, as key=value with the file's spelling of the key.
    // Comments, order and CRLF line ends stay.
    QTest::newRow("replace keeps key spelling, comments, order")
        << QByteArray("; top\r\n[A]\r\n  Key = old \r\n; c\r\nz=1\r\n") << "a" << "KEY" << "new"
        << QByteArray("; top\r\n[A]\r\nKey=new\r\n; c\r\nz=1\r\n");
    // A new key goes after the section's last key, ahead of any trailing blank lines.
    QTest::newRow("new key at end of section, before blank lines")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "A" << "n" << "v"
        << QByteArray("[A]\nx=1\nn=v\n\n[B]\ny=2\n");
    QTest::newRow("new key in last section")
        << QByteArray("[A]\nx=1\n[B]\ny=2\n") << "b" << "n" << "v"
        << QByteArray("[A]\nx=1\n[B]\ny=2\nn=v\n");
    // A new section is appended with one blank line before it. If the file already ends in a blank
    // line, no second one is added.
    QTest::newRow("new section appended after a blank line")
        << QByteArray("[A]\nx=1\n") << "B" << "k" << "v" << QByteArray("[A]\nx=1\n\n[B]\nk=v\n");
    QTest::newRow("no second blank line")
        << QByteArray("[A]\nx=1\n\n") << "B" << "k" << "v" << QByteArray("[A]\nx=1\n\n[B]\nk=v\n");
    // A new or empty file gets CRLF line ends. Existing files keep their own LF or CRLF.
    QTest::newRow("new file is CRLF")
        << QByteArray(kNoFile) << "S" << "k" << "v" << QByteArray("[S]\r\nk=v\r\n");
    QTest::newRow("empty file")
        << QByteArray("") << "S" << "k" << "v" << QByteArray("[S]\r\nk=v\r\n");
    // Only the first duplicate is rewritten, and k=2 stays.
    QTest::newRow("first duplicate is the one written")
        << QByteArray("[A]\nk=1\nk=2\n") << "A" << "K" << "9" << QByteArray("[A]\nk=9\nk=2\n");
    QTest::newRow("empty value")
        << QByteArray("[A]\nk=1\n") << "A" << "k" << "" << QByteArray("[A]\nk=\n");
    // The missing final line end is added before the new line goes on.
    QTest::newRow("missing final line end")
        << QByteArray("[A]\nx=1") << "A" << "y" << "2" << QByteArray("[A]\nx=1\ny=2\n");
    // CR and LF in a value each become a space. So "a\r\n[B]" is written as "a  [B]", and no [B]
    // section appears.
    QTest::newRow("line break in a value makes no new line")
        << QByteArray("[A]\n") << "A" << "k" << "a\r\n[B]" << QByteArray("[A]\nk=a  [B]\n");
}

void TestIni::write()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, expected);
    testsupport::TestFolder folder;
    if (content != kNoFile)
        folder.writeFile("a.ini", content);
    IniFile ini(folder.filePath("a.ini"));
    QVERIFY(ini.writeString(section, key, value));
    QCOMPARE(folder.readFile("a.ini"), expected);
    // The value read back must equal the one written, except in the line-break row, where it reads
    // back with the two spaces.
    QCOMPARE(ini.readString(section, key, "DEF"), value.contains('\n') ? QString("a  [B]") : value);
}

// readInteger falls back to the default unless the whole value is a number; "$" marks hex, so
// "$1F" is 31. readBool gives false for 0, true for other numbers, and the default for text that
// is not a number.
void TestIni::integersAndBools_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");
    // Defaults used below: 42 and true.
    QTest::newRow("number") << "12" << 12 << true;
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("negative") << "-3" << -3 << true;
    QTest::newRow("hex") << "$1F" << 31 << true;
    QTest::newRow("not a number falls back") << "abc" << 42 << true;
    QTest::newRow("trailing text falls back") << "12abc" << 42 << true;
    QTest::newRow("empty falls back") << "" << 42 << true;
}

void TestIni::integersAndBools()
{
    QFETCH(QString, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    testsupport::TestFolder folder;
    // No file exists yet, so the first write creates it.
    IniFile ini(folder.filePath("a.ini"));
    QVERIFY(ini.writeString("A", "k", value));
    QCOMPARE(ini.readInteger("A", "k", 42), integer);
    QCOMPARE(ini.readBool("A", "k", true), boolean);
    QCOMPARE(ini.readInteger("A", "missing", 42), 42);
    QVERIFY(ini.writeBool("A", "b", false));
    QVERIFY(ini.writeInteger("A", "i", -7));
    // A false bool is stored as "0".
    QCOMPARE(ini.readString("A", "b"), QString("0"));
    QCOMPARE(ini.readInteger("A", "i", 0), -7);
}

// A file in the Windows Turkish code page is read and written. Only the changed line and the one
// added line may differ in the bytes, including the spaces and quotes on untouched lines.
void TestIni::windowsCp1254FileKeepsEverythingElse()
{
    const QString original = QString::fromUtf8(
        "; Şube ayarları\r\n"
        "[Hotel]\r\n"
        "Access File=DB\\MORAVIN.MDB\r\n"
        "Şube Adı = \"Kadıköy Şubesi\"\r\n"
        "Yazıcı=MUTFAK\r\n"
        "\r\n"
        "[Rapor]\r\n"
        "Başlık2=Öğüt Lokantası\r\n");
    const QByteArray bytes = nvx::toCp1254(original);
    // The text holds no '?', so any '?' in the bytes could only come from the conversion.
    QVERIFY(!bytes.contains('?'));
    testsupport::TestFolder folder;
    folder.writeFile("Database.ini", bytes);
    IniFile ini(folder.filePath("Database.ini"));

    QCOMPARE(ini.readString("HOTEL", "şube adı"), QString::fromUtf8("Kadıköy Şubesi"));
    QCOMPARE(ini.readString("rapor", "BAŞLIK2"), QString::fromUtf8("Öğüt Lokantası"));

    QVERIFY(ini.writeString("Hotel", QString::fromUtf8("Yazıcı"), QString::fromUtf8("BAR ĞÜ")));
    // The new key goes after the last key of [Hotel], ahead of the blank line before [Rapor].
    QVERIFY(ini.writeString("Hotel", QString::fromUtf8("Çıktı Sayısı"), "2"));

    const QString expected = QString::fromUtf8(
        "; Şube ayarları\r\n"
        "[Hotel]\r\n"
        "Access File=DB\\MORAVIN.MDB\r\n"
        "Şube Adı = \"Kadıköy Şubesi\"\r\n"
        "Yazıcı=BAR ĞÜ\r\n"
        "Çıktı Sayısı=2\r\n"
        "\r\n"
        "[Rapor]\r\n"
        "Başlık2=Öğüt Lokantası\r\n");
    QCOMPARE(folder.readFile("Database.ini"), nvx::toCp1254(expected));
    QCOMPARE(IniFile(folder.filePath("Database.ini")).readString("hotel", QString::fromUtf8("YAZICI")),
             QString::fromUtf8("BAR ĞÜ"));
}

// Writing a character the code page lacks turns the whole file into UTF-8 without a BOM, and the
// old values stay readable.
void TestIni::valueOutsideCp1254IsNotLost()
{
    testsupport::TestFolder folder;
    folder.writeFile("a.ini", nvx::toCp1254(QString::fromUtf8("[A]\r\nk=Şiş\r\n")));
    IniFile ini(folder.filePath("a.ini"));
    QVERIFY(ini.writeString("A", "lira", QString::fromUtf8("10 ₺")));
    QCOMPARE(ini.readString("A", "lira"), QString::fromUtf8("10 ₺"));
    QCOMPARE(ini.readString("A", "k"), QString::fromUtf8("Şiş"));
    QCOMPARE(folder.readFile("a.ini"), QString::fromUtf8("[A]\r\nk=Şiş\r\nlira=10 ₺\r\n").toUtf8());
}

// The BOM and the LF line ends are kept on rewrite.
void TestIni::utf8FileWithBomStaysSo()
{
    testsupport::TestFolder folder;
    folder.writeFile("a.ini", "\xEF\xBB\xBF[A]\nk=Şiş\n");
    IniFile ini(folder.filePath("a.ini"));
    QCOMPARE(ini.readString("A", "k"), QString::fromUtf8("Şiş"));
    QVERIFY(ini.writeString("A", "j", QString::fromUtf8("ğ")));
    QCOMPARE(folder.readFile("a.ini"), QByteArray("\xEF\xBB\xBF[A]\nk=Şiş\nj=ğ\n"));
}

// Two IniFile objects on one path, plus a write from outside, must all see each other. Neither
// object may keep a copy of the file between calls.
void TestIni::everyWriteReachesDiskAndEveryReadSeesIt()
{
    testsupport::TestFolder folder;
    IniFile a(folder.filePath("a.ini"));
    IniFile b(folder.filePath("a.ini"));
    QVERIFY(a.writeString("S", "k", "1"));
    QCOMPARE(b.readString("S", "k"), QString("1"));
    folder.writeFile("a.ini", "[S]\r\nk=2\r\n");
    QCOMPARE(a.readString("S", "k"), QString("2"));
    QVERIFY(b.writeString("S", "j", "3"));
    // Keys come back in file order, not sorted.
    QCOMPARE(a.keys("S"), QStringList({"k", "j"}));
}

// The second row normalizes the spacing, so the bytes change and one write happens even though the
// value is the same.
void TestIni::writingWhatTheFileSaysWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("same value") << QByteArray("[S]\r\nk=1\r\n") << "1" << 0 << QByteArray("[S]\r\nk=1\r\n");
    QTest::newRow("same value, other spelling")
        << QByteArray("[S]\r\n  k = 1\r\n") << "1" << 1 << QByteArray("[S]\r\nk=1\r\n");
    QTest::newRow("other value") << QByteArray("[S]\r\nk=1\r\n") << "2" << 1 << QByteArray("[S]\r\nk=2\r\n");
}

void TestIni::writingWhatTheFileSaysWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(int, writes);
    QFETCH(QByteArray, expected);
    testsupport::TestFolder folder;
    folder.writeFile("a.ini", content);
    int written = 0;
    // The observer is called once for each write to disk. The scope guard clears it even when a
    // failing check returns early.
    nvx::setIniWriteObserver([&](const QString &) { ++written; });
    const auto reset = qScopeGuard([] { nvx::setIniWriteObserver(nullptr); });
    {
        // The IniUpdate is tied to the path, while the writeString inside goes through a separate
        // temporary IniFile.
        nvx::IniUpdate update(folder.filePath("a.ini"));
        QVERIFY(IniFile(folder.filePath("a.ini")).writeString("S", "k", value));
        QVERIFY(update.commit());
    }
    // Repeating the write after the update finds the value already on disk, so it must add
    // nothing. Any write in a row's count comes from the block above.
    QVERIFY(IniFile(folder.filePath("a.ini")).writeString("S", "k", value));
    QCOMPARE(written, writes);
    QCOMPARE(folder.readFile("a.ini"), expected);
}

void TestIni::eraseSectionAndDeleteKey()
{
    testsupport::TestFolder folder;
    folder.writeFile("a.ini", "[A]\na=1\n\n[B]\nb=1\n; about b\nb=2\nc=3\n\n[C]\nc=1\n[b]\nx=1\n");
    IniFile ini(folder.filePath("a.ini"));
    // Every line of the key in the first matching section goes, including both duplicates, but the
    // comment between them stays. The later [b] section is untouched.
    QVERIFY(ini.deleteKey("b", "B"));
    QCOMPARE(folder.readFile("a.ini"), QByteArray("[A]\na=1\n\n[B]\n; about b\nc=3\n\n[C]\nc=1\n[b]\nx=1\n"));
    QVERIFY(!ini.valueExists("B", "b"));
    // Erasing removes every section of that name, including the later [b], together with the blank
    // line that ended the first one.
    QVERIFY(ini.eraseSection("B"));
    QCOMPARE(folder.readFile("a.ini"), QByteArray("[A]\na=1\n\n[C]\nc=1\n"));
    QVERIFY(!ini.sectionExists("b"));
    QVERIFY(ini.sectionExists("c"));
}

void TestIni::sectionsAndKeysInFileOrder()
{
    testsupport::TestFolder folder;
    folder.writeFile("a.ini", "[Z]\nb=1\n;x=2\na=2\nB=3\nempty=\n[y]\n[z]\nq=1\n");
    IniFile ini(folder.filePath("a.ini"));
    // Each section name is listed once, in its first spelling. The later [z] is folded into "Z".
    QCOMPARE(ini.sections(), QStringList({"Z", "y"}));
    // Key lists skip comments, keep keys with empty values, and leave out the second [z] section's
    // keys.
    QCOMPARE(ini.keys("z"), QStringList({"b", "a", "empty"}));
    QVERIFY(ini.keys("none").isEmpty());
    // A whole section at once: what readString and lineOf give each key, the first of
    // duplicates (the four i's as one letter) and of sections.
    folder.writeFile("b.ini", "[S]\nisim = \"Ali\"\nISIM=Veli\n;k=0\nk = 1\nıSIM=Ayşe\n[s]\nk=2\n");
    IniFile b(folder.filePath("b.ini"));
    QStringList got;
    for (const IniFile::Entry &e : b.entries("S")) {
        QCOMPARE(e.value, b.readString("S", e.key));
        QCOMPARE(e.line.number, b.lineOf("S", e.key).number);
        QCOMPARE(e.line.text, b.lineOf("S", e.key).text);
        got << e.key + QLatin1Char('=') + e.value + QLatin1Char('@') + QString::number(e.line.number);
    }
    // Line numbers count from 1, header included, so k = 1 on the fifth line reports 5, and quotes
    // are removed from the value.
    QCOMPARE(got, QStringList({"isim=Ali@2", "k=1@5"}));
}

void TestIni::ownerOnlyFilesAreMode0600()
{
    testsupport::TestFolder folder;
    IniFile ini(folder.filePath("Database.ini"));
    // With owner-only set, a file created by a write gets only owner read and write.
    ini.setOwnerOnly(true);
    QVERIFY(ini.writeString("Hotel", "Password", "x"));
    QCOMPARE(QFile::permissions(folder.filePath("Database.ini")) & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner);

    folder.writeFile("old.ini", "[A]\nk=1\n");
    // The existing file is first opened up to group and others, so the write must narrow its mode
    // again.
    QFile::setPermissions(folder.filePath("old.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    IniFile old(folder.filePath("old.ini"));
    old.setOwnerOnly(true);
    QVERIFY(old.writeString("A", "k", "2"));
    QCOMPARE(QFile::permissions(folder.filePath("old.ini")) & QFile::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner);
}

NUVREX_TEST(TestIni)
#include "tst_ini.moc"
