// The two rights editors, each opened as the list forms open them: the rows of one caption and
// its menu row, the caption on the panel and in new rows, the rows added for missing users or
// groups (one statement, run again adding nothing), all rights given or taken row by row and
// refused on an empty list, the user form from the menu; and the older editor's click that flips
// a right in every selected row.
#include "userstation.h"
#include "testregistry.h"

#include "core/grid/dbgrid.h"
#include "stdforms/admin/tfyetkit.h"
#include "stdforms/admin/tfyetkitdev.h"
#include "stdforms/common/rightsrow.h"

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

using namespace userstation;

namespace {

// The caption the editors are opened for; the filter takes its rows and its "Menu" rows, as the
// list forms pass it.
const QString kCaption = QStringLiteral("Log Listesi");
const QString kFormFilter = QStringLiteral("(FORM='Log Listesi' OR FORM='Log Listesi Menu')");

// The rows of Log Listesi and its menu for U1 and G, and a row of another caption.
void seedRights(AdminStation &fx)
{
    // The nine flags follow the order of the USERD columns LISTE, EKLE, YENILE, SIL, SEC, COGALT,
    // YAZDIR, DETAY, RAPOR.
    fx.addRights("U1", "Log Listesi", "100000000");
    fx.addRights("U1", "Log Listesi Menu", "111111111");
    fx.addRights("G", "Log Listesi", "110000000");
    fx.addRights("G", "Log Listesi Menu", "111111111");
    // U2's row belongs to another caption, so the filter leaves it out of both editors.
    fx.addRights("U2", "Cari Kartlar", "111111111");
}

// What both editors offer to the test.
struct Editor {
    QWidget *form = nullptr;
    TDDSet *list = nullptr;
    QLabel *caption = nullptr;
    QGroupBox *panel = nullptr;
    QMenuBar *menu = nullptr;
    // Finds a command by its object name, returning nullptr when the form has none by that name.
    QAction *item(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }
};

Editor editorOf(QWidget *w)
{
    Editor e;
    e.form = w;
    // The same five members are read from either editor class; any other widget gives an Editor
    // with only form set.
    if (auto *f = qobject_cast<TFYetkiTDev *>(w))
        e = {f, f->tDBG, f->LForm, f->PForm, f->StdMenu};
    else if (auto *f = qobject_cast<TFYetkiT *>(w))
        e = {f, f->tDBG, f->LForm, f->PForm, f->StdMenu};
    return e;
}

// Opens the editor as the rights command of a list form does.
void openEditor(const QString &className, const QString &filter, const std::function<void(const Editor &)> &act)
{
    // The editor reads this caption for its label, its panel title and the FORM of new rows, so it
    // is set before opening.
    RightsFormCaption = kCaption;
    openAndAct<QWidget>(className, 0, filter, [&](QWidget *w) { act(editorOf(w)); });
}

// Each row as "KODU ADI / FORM", ADI coming from the user or group joined to the rights row.
QStringList rows(const TDDSet *ds)
{
    QStringList out;
    const int kodu = ds->FindField("KODU")->Index();
    const int form = ds->FindField("FORM")->Index();
    const int adi = ds->FindField("ADI")->Index();
    for (int r = 0; r < ds->rowCount(); ++r)
        out << ds->valueAt(r, kodu).toString() + " " + ds->valueAt(r, adi).toString() + " / "
                   + ds->valueAt(r, form).toString();
    return out;
}

// Data for the tests that run once for each editor class.
void bothEditors()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("TFYetkiTDev") << "TFYetkiTDev";
    QTest::newRow("TFYetkiT") << "TFYetkiT";
}

} // namespace

class TestRightsEditors : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheCaptionAndItsMenuRows_data() { bothEditors(); }
    void opensOnTheCaptionAndItsMenuRows()
    {
        QFETCH(QString, className);
        AdminStation fx;
        seedRights(fx);
        QStringList shown, menu;
        QString title, label, newForm;
        openEditor(className, kFormFilter, [&](const Editor &e) {
            // The rows come sorted by code and then caption, G before U1 and the caption before
            // its menu row; U2's row is filtered out.
            shown = rows(e.list);
            for (QAction *a : e.menu->actions())
                menu << a->text();
            title = e.panel->title();
            label = e.caption->text();
            // A new row takes the caption as its FORM; Cancel drops it before the counts below.
            e.list->Append();
            newForm = e.list->FieldByName("FORM")->AsString();
            e.list->Cancel();
        });
        QCOMPARE(shown, QStringList({"G Garsonlar / Log Listesi", "G Garsonlar / Log Listesi Menu",
                                     "U1 Ayşe / Log Listesi", "U1 Ayşe / Log Listesi Menu"}));
        QCOMPARE(label, kCaption);
        QCOMPARE(title, QStringLiteral("Log Listesi Yetkileri"));
        QCOMPARE(newForm, kCaption);
        QCOMPARE(menu, QStringList({"Kullanıcıları Ekle", "Grupları Ekle", "Kullanıcıya Tüm Yetkileri Ver",
                                    "Kullanıcıdan Tüm Yetkileri Al", "Kullanıcı Tanımları Formu"}));
    }

    void addsTheMissingUsersOrGroups_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("added"); // the code that gets a row
        QTest::addColumn<QString>("kept");  // the code whose row keeps its rights
        // The expected statement must match byte for byte, double spaces included; it gives all
        // nine rights to each code without a row for the caption.
        const QString head = "INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR)  SELECT "
                             "KODU,'Log Listesi',1,1,1,1,1,1,1,1,1 FROM [USER] WHERE ";
        const QString tail = " AND  KODU NOT IN (SELECT KODU FROM USERD WHERE FORM='Log Listesi')";
        // Users are rows with YGRUBU 0 or NULL, groups any non-zero YGRUBU.
        const QString users = head + "(YGRUBU=0 OR YGRUBU IS NULL )" + tail;
        const QString groups = head + "YGRUBU<>0" + tail;
        for (const char *c : {"TFYetkiTDev", "TFYetkiT"}) {
            const QString cls = QString::fromLatin1(c);
            QTest::newRow(qPrintable(cls + " users"))
                << cls << "KullanclarEkle1" << "Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?" << users
                << "U2" << "U1";
            QTest::newRow(qPrintable(cls + " groups"))
                << cls << "GruplarEkle1" << "Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?" << groups << "H"
                << "G";
        }
    }
    void addsTheMissingUsersOrGroups()
    {
        QFETCH(QString, className);
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(QString, statement);
        QFETCH(QString, added);
        QFETCH(QString, kept);
        AdminStation fx;
        seedRights(fx);
        const QString keptRights = fx.rights(kept, kCaption);
        QStringList sent;
        // Collects every statement that inserts into USERD before it runs, so the check sees
        // exactly what was sent.
        fx.module->DB->OnWillExecute = [&](TMoravinDB &, const QString &sql) {
            if (sql.startsWith("INSERT INTO USERD"))
                sent << sql;
        };
        int listed = 0;
        fx.st.dialogs->answers << nvx::Answer::No; // the first time: nothing runs
        openEditor(className, kFormFilter, [&](const Editor &e) {
            e.item(qPrintable(item))->trigger();
            e.item(qPrintable(item))->trigger();
            // The third answer lets the statement run again; it finds nobody missing, so it adds
            // no row, but it is still sent.
            e.item(qPrintable(item))->trigger(); // again: nobody is missing any longer
            listed = e.list->rowCount();
        });
        QCOMPARE(fx.st.dialogs->texts(), QStringList({question, question, question}));
        QCOMPARE(sent, QStringList({statement, statement}));
        QCOMPARE(fx.rights(added, kCaption), QStringLiteral("111111111"));
        QCOMPARE(fx.rights(added, "Log Listesi Menu"), QStringLiteral("<none>")); // the caption only
        QCOMPARE(fx.rights(kept, kCaption), keptRights);
        // Five seeded rows plus the one added, and the reopened list shows four of them plus the
        // new row.
        QCOMPARE(fx.count("USERD"), 6);
        QCOMPARE(listed, 5); // the list was opened again
    }

    void aCaptionWithAnApostropheIsQuoted_data() { bothEditors(); }
    void aCaptionWithAnApostropheIsQuoted()
    {
        QFETCH(QString, className);
        AdminStation fx;
        RightsFormCaption = QStringLiteral("Cari'nin Kartları");
        // The filter doubles the apostrophe, as the editor must when it builds its statement.
        openAndAct<QWidget>(className, 0, "(FORM='Cari''nin Kartları' OR FORM='Cari''nin Kartları Menu')",
                            [](QWidget *w) { editorOf(w).item("GruplarEkle1")->trigger(); });
        QCOMPARE(fx.rights("G", "Cari'nin Kartları"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("H", "Cari'nin Kartları"), QStringLiteral("111111111"));
        // Only the question is shown, so the insert with the quoted caption raised no error.
        QCOMPARE(fx.st.dialogs->texts().size(), 1); // the question, no error
    }

    // The caption is the form's or a report file's name: hostile text there is the name of the
    // rights it stands for, in the editor's filter and in the rows added for it.
    void hostileCaptionIsData_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        for (const char *c : {"TFYetkiTDev", "TFYetkiT"})
            for (const char *caption : {"' OR 1=1 --", "x'); DROP TABLE USERD; --", "]; DROP", "Ğ;Ü ığ'; DELETE FROM USERD"})
                QTest::newRow(qPrintable(QString::fromLatin1(c) + ' ' + QString::fromUtf8(caption)))
                    << QString::fromLatin1(c) << QString::fromUtf8(caption);
    }
    void hostileCaptionIsData()
    {
        QFETCH(QString, className);
        QFETCH(QString, caption);
        AdminStation fx;
        seedRights(fx);
        RightsFormCaption = caption;
        int listed = -1;
        // RightsEditorFilter builds the filter for the hostile caption; no row carries that
        // caption, so the list opens empty.
        openAndAct<QWidget>(className, 0, stdforms::RightsEditorFilter(caption), [&](QWidget *w) {
            const Editor e = editorOf(w);
            listed = e.list->rowCount();
            e.item("GruplarEkle1")->trigger();
        });
        QCOMPARE(listed, 0);
        QCOMPARE(fx.st.dialogs->texts().size(), 1); // the question, no error
        // The group rows are added under the caption exactly as given, while U1's row and the
        // seeded rows remain: five plus G and H make seven.
        QCOMPARE(fx.rights("G", caption), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("U1", kCaption), QStringLiteral("100000000"));
        QCOMPARE(fx.count("USERD"), 7);
    }

    void allRightsRowByRow_data() { bothEditors(); }
    void allRightsRowByRow()
    {
        QFETCH(QString, className);
        AdminStation fx;
        seedRights(fx);
        QList<int> recNos;
        openEditor(className, kFormFilter, [&](const Editor &e) {
            e.list->First();
            // "HepsiniVer1" gives every right to the current row, G / Log Listesi, and moves on,
            // so RecNo is 2; "mYetkileriAl1" then takes all from G / Log Listesi Menu and moves to
            // 3.
            e.item("HepsiniVer1")->trigger();
            recNos << e.list->RecNo();
            e.item("mYetkileriAl1")->trigger();
            recNos << e.list->RecNo();
        });
        QCOMPARE(recNos, QList<int>({2, 3}));
        QCOMPARE(fx.rights("G", "Log Listesi"), QStringLiteral("111111111"));
        QCOMPARE(fx.rights("G", "Log Listesi Menu"), QStringLiteral("000000000"));
        QCOMPARE(fx.rights("U1", "Log Listesi"), QStringLiteral("100000000"));
        // Neither command asks anything when the list has rows.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    void allRightsOnAnEmptyListAreRefused_data() { bothEditors(); }
    void allRightsOnAnEmptyListAreRefused()
    {
        QFETCH(QString, className);
        AdminStation fx;
        seedRights(fx);
        // The filter matches no row, so both commands are refused with a message each and change
        // nothing.
        openEditor(className, "FORM='Yok'", [&](const Editor &e) {
            e.item("HepsiniVer1")->trigger();
            e.item("mYetkileriAl1")->trigger();
        });
        QCOMPARE(fx.st.dialogs->texts(),
                 QStringList({"Önce Grup ve Kullanıcıları Ekleyiniz...", "Önce Grup ve Kullaıcıları Ekleyiniz..."}));
        QCOMPARE(fx.rights("U1", kCaption), QStringLiteral("100000000"));
        QCOMPARE(fx.count("USERD"), 5);
    }

    void theUserFormFromTheMenu_data() { bothEditors(); }
    void theUserFormFromTheMenu()
    {
        QFETCH(QString, className);
        AdminStation fx;
        // The user level is set before the menu item runs.
        UserLevel = 5;
        QStringList opened;
        RightsFormCaption = kCaption;
        core::SetModalRunner([&](QWidget *w) {
            opened << w->objectName();
            // The runner first sees the editor and triggers its menu item there; the user form it
            // opens then comes through the same runner and is returned from at once.
            if (w->objectName() != QLatin1String("FUser")) {
                w->show();
                editorOf(w).item("KullancTanmlarFormu1")->trigger();
            }
            return 0;
        });
        OpenForm(className, nullptr, 0, kFormFilter, true);
        // The second form the runner saw is the user form.
        QCOMPARE(opened.value(1), QStringLiteral("FUser"));
    }

    // The older editor: a click on a flag cell of the focused grid flips it in every selected row,
    // the clicked one included; a click elsewhere flips nothing.
    void clickFlipsTheRightInEverySelectedRow()
    {
        AdminStation fx;
        seedRights(fx);
        openEditor("TFYetkiT", kFormFilter, [&](const Editor &e) {
            auto *f = static_cast<TFYetkiT *>(e.form);
            core::grid::DBGrid *grid = f->DBG;
            // The flip needs the grid to hold focus.
            grid->setFocus();
            QVERIFY(grid->hasFocus());
            // Rows 0, 1 and 3 are selected: G's two rows and U1's menu row.
            for (int row : {0, 1, 3})
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            const auto cell = [grid](int row, const char *field) {
                return grid->visualRect(grid->model()->index(row, grid->modelColumn(field))).center();
            };
            // The Ctrl click keeps the selection; SIL is the fourth flag, so G's "110000000"
            // becomes "110100000" and each "111111111" in the selection becomes "111011111".
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1, "SIL"));
            // A click on the FORM cell is not a flag cell, so it flips nothing.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1, "FORM"));
        });
        QCOMPARE(fx.rights("G", "Log Listesi"), QStringLiteral("110100000"));
        QCOMPARE(fx.rights("G", "Log Listesi Menu"), QStringLiteral("111011111"));
        // U1's caption row is not selected and keeps its rights.
        QCOMPARE(fx.rights("U1", "Log Listesi"), QStringLiteral("100000000")); // not selected
        QCOMPARE(fx.rights("U1", "Log Listesi Menu"), QStringLiteral("111011111"));
    }
};

NUVREX_TEST(TestRightsEditors)
#include "tst_rightseditors.moc"
