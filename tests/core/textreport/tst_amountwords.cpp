/*
 * Tests turning amounts into Turkish words written without spaces: HundredsInWords reads one group
 * of up to three digits, AmountInWords a whole amount rounded to an integer, and AmountInWordsLine
 * the printed line with a lira and a kuruş part between YALNIZ: and tur. Zero and negative amounts
 * give no words, a thousand is Bin without Bir, and the rows pin how halves round and carry.
 */
#include "core/textreport/template/amountwords.h"
#include "testregistry.h"

#include <QTest>

using namespace core;

class AmountWordsTest : public QObject
{
    Q_OBJECT
private slots:
    void hundreds_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << "000" << "";
        QTest::newRow("one hundred alone") << "100" << "Yüz";
        QTest::newRow("hundreds with word") << "305" << "ÜçYüzBeş";
        QTest::newRow("tens and ones") << "099" << "DoksanDokuz";
        // A text shorter than three digits is still read, here as the ones.
        QTest::newRow("short text") << "7" << "Yedi";
    }
    void hundreds()
    {
        QFETCH(QString, digits);
        QFETCH(QString, words);
        QCOMPARE(HundredsInWords(digits), words);
    }

    void words_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("1000 without Bir") << 1000.0 << "Bin";
        QTest::newRow("2000") << 2000.0 << "İkiBin";
        QTest::newRow("1001000") << 1001000.0 << "BirMilyonBin";
        QTest::newRow("100") << 100.0 << "Yüz";
        QTest::newRow("115") << 115.0 << "YüzOnBeş";
        QTest::newRow("0") << 0.0 << "";
        QTest::newRow("negative") << -5.0 << "";
        QTest::newRow("2e12") << 2000000000000.0 << "İkiTrilyon";
        QTest::newRow("3004e9") << 3004000000000.0 << "ÜçTrilyonDörtMilyar";
        // 11.5 rounds up to 12.
        QTest::newRow("rounded") << 11.5 << "Onİki";
        // The leading digit of this sixteen-digit amount is dropped, leaving only the final 1,
        // which gives Bir.
        QTest::newRow("sixteen digits drop the first") << 1000000000000001.0 << "Bir";
    }
    void words()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(amount), words);
    }

    void line_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("line");
        QTest::newRow("1234.56") << 1234.56 << "YALNIZ:BinİkiYüzOtuzDörtTL-ElliAltıKR tur. ";
        QTest::newRow("0.5") << 0.5 << "YALNIZ:TL-ElliKR tur. ";
        // 12.999 rounds to 13.00: the kuruş carry into the lira, leaving no kuruş words.
        QTest::newRow("12.999 carries") << 12.999 << "YALNIZ:OnÜçTL-KR tur. ";
        // The expression is 22.25 - 2.225 = 20.025; the line pins 20 lira and 3 kuruş for the
        // double it yields.
        QTest::newRow("half a cent as printed") << 22.25 - 10 * 22.25 / 100 << "YALNIZ:YirmiTL-ÜçKR tur. ";
        QTest::newRow("negative") << -12.5 << "YALNIZ:TL-KR tur. ";
    }
    void line()
    {
        QFETCH(double, amount);
        QFETCH(QString, line);
        QCOMPARE(AmountInWordsLine(amount), line);
    }
};

NUVREX_TEST(AmountWordsTest)
#include "tst_amountwords.moc"
