// Edit masks of designed forms as Qt input masks, and the text a masked editor stores.
#include "testregistry.h"

#include "core/dbcontrols/editmask.h"

#include <QTest>

using core::dbcontrols::ParseEditMask;
using core::dbcontrols::StoredMaskText;

// ParseEditMask turns a form's edit mask into a Qt input mask plus a saveLiterals flag.
// StoredMaskText uses both to reduce shown text to stored text.
class TestEditMask : public QObject
{
    Q_OBJECT

private slots:
    // In "!99/99/0000;1;_" the form's 9 becomes Qt's 0 and its 0 becomes Qt's 9. The "/" is
    // expected as ".", the leading "!" is dropped, and the 1 sets saveLiterals. "<>" becomes Qt's
    // "!", and a letter Qt reads as a mask character, such as H, is escaped.
    void masks_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("qtMask");
        QTest::addColumn<bool>("saveLiterals");
        QTest::newRow("date, literals kept") << "!99/99/0000;1;_" << "00.00.9999;_" << true;
        QTest::newRow("phone without literals") << "(999) 000 00 00;0;_" << "(000) 999 99 99;_" << false;
        QTest::newRow("letters upper-cased") << ">LL-aa;1; " << ">AA-nn; " << true;
        QTest::newRow("any character, case off") << "<>Cc;1;*" << "!Xx;*" << true;
        QTest::newRow("escaped mask letter") << "\\A-0;0;_" << "\\A-9;_" << false;
        QTest::newRow("literal Qt letter escaped") << "H:00;1;_" << "\\H:99;_" << true;
        QTest::newRow("mask only") << "000" << "999;_" << true;
        QTest::newRow("none") << "" << "" << true;
    }
    // Both parts of the parse are checked: the Qt mask text and the saveLiterals flag.
    void masks()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, qtMask);
        QFETCH(bool, saveLiterals);
        const auto mask = ParseEditMask(editMask);
        QCOMPARE(mask.qtMask, qtMask);
        QCOMPARE(mask.saveLiterals, saveLiterals);
    }

    // With literals dropped, "(532) 111 22 33" stores "5321112233". Blanks are dropped too, so
    // "(53_) ..." stores nine digits. Text with only blanks stores nothing even when literals are
    // kept.
    void storedText_data()
    {
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("literals kept") << "99/99/0000;1;_" << "01.02.2026" << "01.02.2026";
        QTest::newRow("literals dropped") << "(999) 000 00 00;0;_" << "(532) 111 22 33" << "5321112233";
        QTest::newRow("blanks dropped") << "(999) 000 00 00;0;_" << "(53_) 111 22 33" << "531112233";
        QTest::newRow("nothing typed") << "(999) 000 00 00;1;_" << "(___) ___ __ __" << "";
        QTest::newRow("no mask") << "" << "abc" << "abc";
    }
    // Each row parses its mask and then reduces the shown text with it.
    void storedText()
    {
        QFETCH(QString, editMask);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QCOMPARE(StoredMaskText(ParseEditMask(editMask), shown), stored);
    }
};

NUVREX_TEST(TestEditMask)
#include "tst_editmask.moc"
