// The rights row of a list form and its rules: what the row, or the user's level without one,
// grants the eight commands and the menu items by position; flags written 1 or -1; the row
// found for a group with an apostrophe (bound, not pasted); a query that fails denies.
#include "stdformtest.h"
#include "testregistry.h"

#include "stdforms/common/rightsrow.h"

#include <QTest>

using namespace stdforms;
using stdformtest::FileStation;

// Registering RightsRow as a metatype lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(stdforms::RightsRow)

namespace {

// A row with the named columns set.
RightsRow rowWith(std::initializer_list<RightColumn> granted)
{
    // Marking the row Found makes its flags count. Columns not named keep the default RightsRow
    // value, which the "empty row" case expects to grant nothing even at level 4.
    RightsRow row;
    row.lookup = RightsLookup::Found;
    for (RightColumn c : granted)
        row.flags[c] = true;
    return row;
}

// Builds a row whose lookup is given but whose flags are all true. A case then passes only if the
// lookup state, not the flags, decides: Missing at level 1 and Failed at level 9 must still grant
// nothing.
RightsRow withLookup(RightsLookup lookup)
{
    RightsRow row;
    row.lookup = lookup;
    row.flags.fill(true); // what a row says must not count without one
    return row;
}

// Joins the names of the granted commands with commas in a fixed order, so one comparison checks
// both what is granted and that nothing else is. With nothing granted the result is the empty
// string.
QString granted(const CommandRights &r)
{
    QStringList out;
    // The expected strings in the data tables must follow this order: ekle, yenile, sil, sec,
    // cogalt, yazdir, listele, detay.
    const std::pair<bool, const char *> all[] = {{r.ekle, "ekle"},       {r.yenile, "yenile"}, {r.sil, "sil"},
                                                 {r.sec, "sec"},         {r.cogalt, "cogalt"}, {r.yazdir, "yazdir"},
                                                 {r.listele, "listele"}, {r.detay, "detay"}};
    for (const auto &[on, name] : all)
        if (on)
            out << QString::fromLatin1(name);
    return out.join(',');
}

// Group and form are bound first, then the nine flags in column order LISTE to DETAY. The
// placeholders carry apostrophes in the group or caption into the table as data.
void insertRow(FileStation &fx, const QString &group, const QString &form, const QVariantList &flags)
{
    QVariantList binds{group, form};
    binds += flags;
    fx.exec("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            binds);
}

} // namespace

class TestRightsRow : public QObject
{
    Q_OBJECT

private slots:
    void commandRights_data()
    {
        QTest::addColumn<RightsRow>("row");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("granted");
        // Without a row, level 2 grants every command except yenile and sil. Level 3 adds yenile
        // and level 4 adds sil.
        const QString six = "ekle,sec,cogalt,yazdir,listele,detay";
        QTest::newRow("no row, level 1") << withLookup(RightsLookup::Missing) << 1 << "";
        QTest::newRow("no row, level 2") << withLookup(RightsLookup::Missing) << 2 << six;
        QTest::newRow("no row, level 3") << withLookup(RightsLookup::Missing) << 3
                                         << "ekle,yenile,sec,cogalt,yazdir,listele,detay";
        QTest::newRow("no row, level 4") << withLookup(RightsLookup::Missing) << 4
                                         << "ekle,yenile,sil,sec,cogalt,yazdir,listele,detay";
        // A failed read denies everything even at a high level, although every flag of the row is
        // true.
        QTest::newRow("failed read, level 9") << withLookup(RightsLookup::Failed) << 9 << "";
        // The row decides whatever the level; listing follows RAPOR, not LISTE.
        QTest::newRow("row, level 9") << rowWith({Liste, Ekle, Detay}) << 9 << "ekle,detay";
        // RAPOR alone yields listele, while LISTE in the case above does not. That is the column
        // mapping the comment above describes.
        QTest::newRow("row listing") << rowWith({Rapor, Sil, Yazdir}) << 1 << "sil,yazdir,listele";
        // Level 4 without a row grants all eight commands, but an empty Found row grants none, so
        // a found row overrides the level.
        QTest::newRow("empty row") << rowWith({}) << 4 << "";
    }
    void commandRights()
    {
        QFETCH(RightsRow, row);
        QFETCH(int, level);
        QFETCH(QString, granted);
        // The helper is qualified with :: because the local QFETCH variable named granted hides
        // it.
        QCOMPARE(::granted(CommandRightsFor(row, level)), granted);
    }

    void menuItems_data()
    {
        QTest::addColumn<RightsRow>("row");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("enabled");
        // Items 0-8 by LISTE ... DETAY (columns 2-10), later ones by RAPOR.
        QTest::newRow("row") << rowWith({Ekle, Rapor, Detay}) << 9 << "1,7,8,9,10";
        // Liste gives item 0 and Yazdir gives item 6. Without RAPOR, items 7, 9 and 10 stay off.
        QTest::newRow("row without RAPOR") << rowWith({Liste, Yazdir}) << 9 << "0,6";
        // Without a row, level 2 enables all eleven items, unlike the commands, where level 2
        // withholds yenile and sil.
        QTest::newRow("no row, level 2") << withLookup(RightsLookup::Missing) << 2 << "0,1,2,3,4,5,6,7,8,9,10";
        QTest::newRow("no row, level 1") << withLookup(RightsLookup::Missing) << 1 << "";
        QTest::newRow("failed read") << withLookup(RightsLookup::Failed) << 9 << "";
    }
    void menuItems()
    {
        QFETCH(RightsRow, row);
        QFETCH(int, level);
        QFETCH(QString, enabled);
        QStringList on;
        // Eleven indexes are probed so that items 9 and 10, which RAPOR alone drives, are checked
        // too.
        for (int i = 0; i < 11; ++i)
            if (MenuItemRight(row, i, level))
                on << QString::number(i);
        QCOMPARE(on.join(','), enabled);
    }

    void flagsAsStored_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("grants");
        // Of the values shown, only 1, -1, true and the text "-1" grant. The value 2 and NULL
        // deny, so a nonzero number alone is not enough.
        QTest::newRow("1") << QVariant(qint64(1)) << true;
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("NULL") << QVariant() << false;
        QTest::newRow("text -1") << QVariant("-1") << true;
    }
    void flagsAsStored()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, grants);
        QCOMPARE(RightFlag(value), grants);
    }

    void readsTheRowOfTheGroupAndForm()
    {
        FileStation fx;
        // Flags as both engines write them; a group and a caption with apostrophes.
        insertRow(fx, "O'X", "Cari'ler", {0, -1, 1, 0, 0, 0, 0, 1, 0});
        // The caption with " MENU" appended is a separate row, found on its own, with only LISTE
        // set.
        insertRow(fx, "O'X", "Cari'ler MENU", {1, 0, 0, 0, 0, 0, 0, 0, 0});
        // Group "OX" has every flag set. A lookup that lost the apostrophe of "O'X" would land
        // here and grant all eight commands, so the expected three show that the exact group
        // matched.
        insertRow(fx, "OX", "Cari'ler", {1, 1, 1, 1, 1, 1, 1, 1, 1});

        RightsRow row = ReadRightsRow("O'X", "Cari'ler");
        QCOMPARE(row.lookup, RightsLookup::Found);
        QCOMPARE(granted(CommandRightsFor(row, 0)), QStringLiteral("ekle,yenile,listele"));
        row = ReadRightsRow("O'X", "Cari'ler MENU");
        QCOMPARE(row.lookup, RightsLookup::Found);
        QVERIFY(row.flag(Liste) && !row.flag(Ekle));
        // The same form under another group is Missing, not Failed, and this and the reads above
        // show no dialog.
        QCOMPARE(ReadRightsRow("O'Y", "Cari'ler").lookup, RightsLookup::Missing);
        QVERIFY(fx.st.dialogs->shown.isEmpty());

        // Dropping the table makes the next query fail. The read then reports Failed and shows
        // exactly one dialog naming USERD.
        fx.exec("DROP TABLE USERD");
        QCOMPARE(ReadRightsRow("O'X", "Cari'ler").lookup, RightsLookup::Failed);
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QVERIFY(fx.st.dialogs->lastText().contains("USERD"));
    }
};

NUVREX_TEST(TestRightsRow)
#include "tst_rightsrow.moc"
