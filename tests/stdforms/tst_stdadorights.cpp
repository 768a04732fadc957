// Rights of the older list form base when it is shown: the eight list buttons by the USERD row of
// the form's caption or by the user's level, the list grid read-only without the edit right, the
// menu items by the caption's " MENU" row; the rights editor behind the system password and the
// record history of the list record.
#include "openedforms.h"
#include "stdadotest.h"
#include "testregistry.h"

#include "core/fsdm/quietstatus.h"
#include "core/script/eventtable.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

const QString kCaption = QStringLiteral("Kullanici Tanimlari");

// The accounts under the users' caption, with eleven items in their menu.
class TFYetkiAdo : public stdadotest::TFCariAdo
{
    Q_OBJECT
public:
    // Sets the caption the rights rows are matched against and adds eleven menus, so that
    // enabledItems counts the items 0 to 10.
    explicit TFYetkiAdo(QWidget *parent = nullptr)
        : TFCariAdo(parent)
    {
        setObjectName(QStringLiteral("FYetkiAdo"));
        setWindowTitle(kCaption);
        for (int i = 0; i < 11; ++i)
            StdMenu->addMenu(QStringLiteral("M%1").arg(i));
    }
};

// Binds the user group "G" and the form name first. The flags fill the nine remaining placeholders
// in column order, LISTE through DETAY, so each call needs exactly nine values.
void insertRights(FileStation &fx, const QString &form, const QVariantList &flags)
{
    QVariantList binds{QStringLiteral("G"), form};
    binds += flags;
    fx.exec("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
            binds);
}

// Names the enabled buttons in a fixed order, the same order as kAll, joined by commas. The result
// is an empty string when every button is disabled.
QString enabledButtons(const TFStdAdo *f)
{
    QStringList out;
    for (QPushButton *b : {f->NewRec, f->EditRec, f->DeleteRec, f->SelectRec, f->CloneRec, f->PrintRec, f->Report,
                           f->BtnDetay})
        if (b->isEnabled())
            out << b->objectName();
    return out.join(',');
}

// Gives the positions of the enabled StdMenu actions, not their titles, so the rows can be
// compared with kAllItems.
QString enabledItems(const TFStdAdo *f)
{
    QStringList on;
    const QList<QAction *> items = f->StdMenu->actions();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i)->isEnabled())
            on << QString::number(i);
    return on.join(',');
}

// The group, level and rights switch are set before the form is built and shown, because the
// rights are applied at the showing. Setting them afterwards would leave the earlier state in
// force.
std::unique_ptr<TFYetkiAdo> shownAs(int level, bool rightsOn)
{
    FSDM->UserGroup = QStringLiteral("G");
    UserLevel = level;
    RightsActive = rightsOn;
    auto f = std::make_unique<TFYetkiAdo>();
    f->show();
    return f;
}

// In the same order as enabledButtons, so a form with every right compares equal.
const QString kAll = QStringLiteral("NewRec,EditRec,DeleteRec,SelectRec,CloneRec,PrintRec,Report,BtnDetay");
const QString kAllItems = QStringLiteral("0,1,2,3,4,5,6,7,8,9,10");

} // namespace

class TestStdAdoRights : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the rights switch, the level and the form's USERD row. It also says whether
    // the rights table is dropped. Then come the expected buttons, whether the grid is read-only,
    // and the enabled menu items.
    void buttonsFollowTheRowOrTheLevel_data()
    {
        QTest::addColumn<bool>("rightsOn");
        QTest::addColumn<int>("level");
        QTest::addColumn<QVariantList>("row"); // LISTE ... DETAY; no row when empty
        QTest::addColumn<bool>("dropRights");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("items");
        // With rights off, neither the level nor any row matters: everything is enabled and the
        // grid is editable.
        QTest::newRow("rights off") << false << 0 << QVariantList{} << false << kAll << false << kAllItems;
        QTest::newRow("no row, level 1") << true << 1 << QVariantList{} << false << "" << true << "";
        QTest::newRow("no row, level 2") << true << 2 << QVariantList{} << false
                                         << "NewRec,SelectRec,CloneRec,PrintRec,Report,BtnDetay" << true << kAllItems;
        QTest::newRow("no row, level 3") << true << 3 << QVariantList{} << false
                                         << "NewRec,EditRec,SelectRec,CloneRec,PrintRec,Report,BtnDetay" << false
                                         << kAllItems;
        QTest::newRow("no row, level 4") << true << 4 << QVariantList{} << false << kAll << false << kAllItems;
        // The row stands over the level; -1 (the file engine's true) counts as set.
        QTest::newRow("row without YENILE") << true << 9 << QVariantList{-1, 1, 0, -1, 1, 1, 1, 1, 1} << false
                                            << "NewRec,DeleteRec,SelectRec,CloneRec,PrintRec,Report,BtnDetay" << true
                                            << kAllItems;
        // The flags LISTE=1, EKLE=0, YENILE=1, SIL=0, SEC=0, COGALT=0, YAZDIR=0, RAPOR=1 and
        // DETAY=0 leave only EditRec and Report. The menu items all stay on, because they follow
        // the " MENU" row and not this one, and with no menu row level 9 enables them all.
        QTest::newRow("row of LISTE and RAPOR") << true << 9 << QVariantList{1, 0, 1, 0, 0, 0, 0, 1, 0} << false
                                                << "EditRec,Report" << false << kAllItems;
        // A failed check denies: no fallback to the level.
        QTest::newRow("rights table gone") << true << 9 << QVariantList{} << true << "" << true << "";
    }
    // A row, when given, is inserted before the table may be dropped. The form is shown last, so
    // it reads whatever state the table is left in.
    void buttonsFollowTheRowOrTheLevel()
    {
        QFETCH(bool, rightsOn);
        QFETCH(int, level);
        QFETCH(QVariantList, row);
        QFETCH(bool, dropRights);
        QFETCH(QString, enabled);
        QFETCH(bool, readOnly);
        QFETCH(QString, items);
        FileStation fx;
        stdadotest::registerAdoForms();
        if (!row.isEmpty())
            insertRights(fx, kCaption, row);
        // Dropping USERD after any insert makes both rights reads fail at the showing.
        if (dropRights)
            fx.exec("DROP TABLE USERD");
        auto f = shownAs(level, rightsOn);
        QCOMPARE(enabledButtons(f.get()), enabled);
        QCOMPARE(f->DBG->readOnly(), readOnly);
        QCOMPARE(enabledItems(f.get()), items);
        QCOMPARE(fx.st.dialogs->shown.size(), dropRights ? 2 : 0); // the failed reads were reported
        // The status names the user group, the form's caption and the menu caption. LastStatus(0)
        // holds it only when rights are active.
        const QString status = "User : G    Form : " + kCaption + "  ve  " + kCaption + " Menu ";
        QCOMPARE(LastStatus(0) == status, rightsOn);
    }

    // The layout file's read-only setting works apart from the rights. At level 4 EditRec stays
    // enabled, yet the grid is still read-only.
    void layoutsReadOnlyListStaysReadOnly()
    {
        FileStation fx;
        fx.st.folder.writeFile("Tnm/FYetkiAd.tnm", "[Genel]\r\nListeden Bilgi Girilemesin=1\r\n");
        auto f = shownAs(4, true);
        QVERIFY(f->EditRec->isEnabled());
        QVERIFY(f->DBG->readOnly());
    }

    void withoutTheEditRightADoubleClickOpensNothing()
    {
        FileStation fx;
        // YENILE, the third flag, is 0, so editing is denied while every other button is allowed.
        insertRights(fx, kCaption, {1, 1, 0, 1, 1, 1, 1, 1, 1});
        auto f = shownAs(9, true);
        QVERIFY(!f->ListDataSet()->IsEmpty());
        // The double click must neither put the record into edit state nor switch from the list
        // page TSG to the record page.
        script::fireEvent(f->DBG, "OnDblClick");
        QCOMPARE(f->ListDataSet()->State(), core::DataSetState::Browse);
        QCOMPARE(f->PC->currentWidget(), f->TSG);
    }

    void menuItemsFollowTheMenuRow_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("enabled");
        // The fourth item follows SIL, every item after the ninth follows RAPOR.
        QTest::newRow("SIL off") << 9 << QVariantList{1, 1, 1, 0, 1, 1, 1, 1, 1} << "0,1,2,4,5,6,7,8,9,10";
        // With RAPOR off, items 7, 9 and 10 go off while item 8 stays on.
        QTest::newRow("RAPOR off") << 9 << QVariantList{1, 1, 1, 1, 1, 1, 1, 0, 1} << "0,1,2,3,4,5,6,8";
        // With no menu row, level 1 falls back to every item off.
        QTest::newRow("no row, level 1") << 1 << QVariantList{} << "";
    }
    void menuItemsFollowTheMenuRow()
    {
        QFETCH(int, level);
        QFETCH(QVariantList, row);
        QFETCH(QString, enabled);
        FileStation fx;
        if (!row.isEmpty())
            insertRights(fx, kCaption + " MENU", row);
        auto f = shownAs(level, true);
        QCOMPARE(enabledItems(f.get()), enabled);
    }

    void rightsEditorOpensAfterTheSystemPassword_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("menu") << "YetkiTanmlar1";
        QTest::newRow("image") << "GuvenlikImage";
    }
    void rightsEditorOpensAfterTheSystemPassword()
    {
        QFETCH(QString, source);
        FileStation fx;
        OpenedForms forms({"TFYetkiT"});
        auto f = shownAs(9, true);
        const auto run = [&] {
            // The source is either a label, clicked inside its area, or an action of the same name
            // that is triggered.
            if (auto *label = f->findChild<QLabel *>(source))
                QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            else
                f->findChild<QAction *>(source)->trigger();
        };
        // Refused: nothing opens, the caption stays as it was.
        RightsFormCaption = "Önceki";
        // No password is queued, so the check is refused. It still counts as one request.
        run();
        QCOMPARE(forms.passwordsAsked, 1);
        QVERIFY(forms.log.isEmpty());
        QCOMPARE(RightsFormCaption, QStringLiteral("Önceki"));
        forms.passwords.enqueue(""); // no system password set: an empty entry passes
        run();
        // The rights editor opens in mode 0, filtered to the rows of both the form's caption and
        // its menu caption.
        QCOMPARE(forms.log, QStringList{"FYetkiT 0 (FORM='Kullanici Tanimlari' OR FORM='Kullanici Tanimlari Menu')"});
        QCOMPARE(RightsFormCaption, kCaption);
    }

    void historyOfTheListRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("opened");
        QTest::newRow("key 15") << "15" << "KaytTarihesiLog1" << "FLog 0 KAYITNO='15' AND [TABLOADI]='CARI'";
        // An apostrophe in the key is doubled inside the filter's quotes.
        QTest::newRow("apostrophe") << "O'B" << "KaytTarihesiLog1" << "FLog 0 KAYITNO='O''B' AND [TABLOADI]='CARI'";
        QTest::newRow("image") << "15" << "LogImage" << "FLog 0 KAYITNO='15' AND [TABLOADI]='CARI'";
    }
    void historyOfTheListRecord()
    {
        QFETCH(QString, key);
        QFETCH(QString, source);
        QFETCH(QString, opened);
        FileStation fx;
        // These two records carry the keys located below, one of them holding an apostrophe.
        fx.exec("INSERT INTO CARI (KODU,ADI,AKTIF) VALUES ('15','Onbeş',1), ('O''B','Tırnak',1)");
        OpenedForms forms({"TFLog"});
        // Rights are off, so no history item is disabled by them.
        auto f = shownAs(9, false);
        QCOMPARE(f->ListDataSet()->Fields(0)->FieldName, QString("KODU")); // the key is the first field
        QVERIFY(f->ListDataSet()->Locate("KODU", key));
        if (auto *label = f->findChild<QLabel *>(source)) {
            // The image is shown first so that the mouse click reaches it.
            label->show();
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else {
            f->findChild<QAction *>(source)->trigger();
        }
        QCOMPARE(forms.log, QStringList{opened});
    }
};

NUVREX_TEST(TestStdAdoRights)
#include "tst_stdadorights.moc"
