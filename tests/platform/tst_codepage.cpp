// Code pages through iconv, and text files read as UTF-8 or CP1254.
#include "platform/text/codepage.h"
#include "platform/text/textfile.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QTest>

// Tests text conversion through the code-page helpers: single bytes per letter, '?' for characters
// with no byte, CP1254 round trips and conversions, and reading and writing text files with their
// detected encoding.
class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void cp857_data();
    void cp857();
    void noByteBecomesQuestionMark_data();
    void noByteBecomesQuestionMark();
    void cp1254RoundTrip();
    void cp1254ToCp857();
    void cp1254Length();
    void textFiles();
};

// Each row is named by its letter and pairs it with the one byte CP857 must give it.
void TestCodePage::cp857_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("byte");
    const struct { const char *letter; int byte; } table[] = {
        {"Ç", 0x80}, {"ü", 0x81}, {"ç", 0x87}, {"ı", 0x8D}, {"İ", 0x98}, {"Ö", 0x99},
        {"ö", 0x94}, {"Ü", 0x9A}, {"Ş", 0x9E}, {"ş", 0x9F}, {"Ğ", 0xA6}, {"ğ", 0xA7},
    };
    for (const auto &row : table)
        QTest::newRow(row.letter) << QString::fromUtf8(row.letter) << row.byte;
}

void TestCodePage::cp857()
{
    QFETCH(QString, letter);
    QFETCH(int, byte);
    QCOMPARE(nvx::toCodePage(letter, "CP857"), QByteArray(1, char(byte)));
    // The same letter between two ASCII letters must give the same byte, with the neighbours left
    // as they are and nothing added or dropped.
    QCOMPARE(nvx::toCodePage("a" + letter + "b", "CP857"), QByteArray("a") + char(byte) + "b");
}

// Characters with no CP857 byte become one '?' each, and the conversion carries on after them. The
// emoji row matters because it is two UTF-16 units in a QString, yet it must still give a single
// '?'.
void TestCodePage::noByteBecomesQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("euro") << QString::fromUtf8("10 €") << QByteArray("10 ?");
    QTest::newRow("Chinese") << QString::fromUtf8("a中b") << QByteArray("a?b");
    QTest::newRow("two in a row") << QString::fromUtf8("中文") << QByteArray("??");
    QTest::newRow("outside the BMP") << QString::fromUtf8("x😀y") << QByteArray("x?y");
}

void TestCodePage::noByteBecomesQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(nvx::toCodePage(text, "CP857"), expected);
}

void TestCodePage::cp1254RoundTrip()
{
    const QString letters = QString::fromUtf8("ÇçĞğİıÖöŞşÜü €");
    const QByteArray bytes = nvx::toCp1254(letters);
    // The string holds one expected byte per letter, in the letters' order, with a plain space
    // before the euro sign.
    QCOMPARE(bytes, QByteArray("\xC7\xE7\xD0\xF0\xDD\xFD\xD6\xF6\xDE\xFE\xDC\xFC\x20\x80"));
    QCOMPARE(nvx::fromCp1254(bytes), letters);
    // A character that CP1254 cannot hold becomes '?', as it does for CP857.
    QCOMPARE(nvx::toCp1254(QString::fromUtf8("a中b")), QByteArray("a?b"));
}

void TestCodePage::cp1254ToCp857()
{
    const QString letters = QString::fromUtf8("ÇçĞğİıÖöŞşÜü Fiş");
    // Converting CP1254 bytes into CP857 must give the same bytes as encoding the text straight
    // into CP857.
    QCOMPARE(nvx::convertCodePage(nvx::toCp1254(letters), "CP1254", "CP857"), nvx::toCodePage(letters, "CP857"));
    // The euro sign has a CP1254 byte but none in CP857.
    QCOMPARE(nvx::convertCodePage(QByteArray("a\x80z"), "CP1254", "CP857"), QByteArray("a?z"));
}

void TestCodePage::cp1254Length()
{
    // The length counts CP1254 bytes, not UTF-8 bytes or QChars. "Şişli" is 5 even though its
    // UTF-8 form is longer, and the emoji counts as one byte ('?') even though it is two QChars.
    QCOMPARE(nvx::cp1254Length(QString::fromUtf8("Şişli")), 5);
    QCOMPARE(nvx::cp1254Length(QString::fromUtf8("a😀b")), 3);
}

void TestCodePage::textFiles()
{
    testsupport::TestFolder folder;
    // The CP1254 file uses CR LF line ends and a final newline. The UTF-8 file uses LF and has no
    // final newline, so both line-end styles are covered.
    folder.writeFile("win.txt", nvx::toCp1254(QString::fromUtf8("Şube\r\nİzmir\r\n")));
    folder.writeFile("utf.txt", QString::fromUtf8("Şube\nİzmir").toUtf8());
    const nvx::TextFile win = nvx::readTextFile(folder.filePath("win.txt"));
    QVERIFY(win.ok);
    QCOMPARE(win.encoding, nvx::TextEncoding::Cp1254);
    // readTextFile gives the decoded text with its CR LF ends as they were in the file.
    QCOMPARE(win.text, QString::fromUtf8("Şube\r\nİzmir\r\n"));
    QCOMPARE(nvx::readTextFile(folder.filePath("utf.txt")).encoding, nvx::TextEncoding::Utf8);
    const QStringList lines = {QString::fromUtf8("Şube"), QString::fromUtf8("İzmir")};
    // readTextLines strips both CR LF and LF, and gives no empty last line after the trailing
    // newline.
    QCOMPARE(nvx::readTextLines(folder.filePath("win.txt")), lines);
    QCOMPARE(nvx::readTextLines(folder.filePath("utf.txt")), lines);
    // A missing file is reported through ok being false, not by an exception.
    QVERIFY(!nvx::readTextFile(folder.filePath("none.txt")).ok);

    // Writing the text back with the encoding that was detected must reproduce the original file
    // byte for byte.
    QVERIFY(nvx::writeTextFile(folder.filePath("back.txt"), win.text, win.encoding));
    QCOMPARE(folder.readFile("back.txt"), folder.readFile("win.txt"));
}

NUVREX_TEST(TestCodePage)
#include "tst_codepage.moc"
