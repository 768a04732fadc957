// The form openers: registry, tabs of open forms, modes of list forms, rights refusals,
// the modal opener, forms defined in FORMLAR and Users.Cfg.
#include "coretest.h"
#include "testregistry.h"

#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/forms/formhost.h"
#include "core/forms/formopen.h"
#include "core/forms/namedform.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace coretest;

namespace formopentest {

// A list form over DOVIZ.
class TFTestList : public QWidget, public core::ListFormAccess
{
    Q_OBJECT
public:
    // The title becomes the tab text and part of the refusal messages; the dataset is created on
    // DOVIZ without being opened, and created counts instances so tests can tell a reused form
    // from a new one.
    explicit TFTestList(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Döviz Listesi"));
        ds = new TDDSet(this);
        ds->setConnection(FSDM->DB);
        ds->eTableName = QStringLiteral("DOVIZ");
        ++created;
    }
    // The opener uses ListDataSet to change the filter and state, and the two setters record the
    // mode and modal flag it passed.
    TDDSet *ListDataSet() override { return ds; }
    void setOpenMode(int mode) override { openMode = mode; }
    void setModalOpen(bool modal) override { modalOpen = modal; }
    TDDSet *ds;
    // -99 marks a form whose setOpenMode was never called.
    int openMode = -99;
    bool modalOpen = false;
    // This counter is shared by every instance; OpenFixture sets it back to 0.
    static inline int created = 0;
};

class TFTestPlain : public QWidget
{
    Q_OBJECT
public:
    // The PC tab widget has two pages, so the page chosen by the modal opener can be read back
    // from currentIndex.
    explicit TFTestPlain(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Düz Form"));
        auto *pc = new QTabWidget(this);
        pc->setObjectName(QStringLiteral("PC"));
        pc->addTab(new QWidget, QStringLiteral("1"));
        pc->addTab(new QWidget, QStringLiteral("2"));
    }
};

// TFSimple adds nothing but a class of its own; TFDialog derives from it and only changes the
// title to "Ayar".
class TFSimple : public TFTestPlain
{
    Q_OBJECT
public:
    using TFTestPlain::TFTestPlain;
};

// TFUser behaves like TFTestPlain but is registered under its own class name, which the openers
// treat as the user form that needs a level above 4.
class TFUser : public TFTestPlain
{
    Q_OBJECT
public:
    using TFTestPlain::TFTestPlain;
};

class TFDialog : public TFSimple
{
    Q_OBJECT
public:
    explicit TFDialog(QWidget *parent = nullptr)
        : TFSimple(parent)
    {
        setWindowTitle(QStringLiteral("Ayar"));
    }
};

} // namespace formopentest

using namespace formopentest;

namespace {

// What the modal runner saw.
struct ModalSeen {
    // A QPointer becomes null once the form is deleted, so tests read it after opening to check
    // that the form was freed.
    QPointer<QWidget> form;
    QString name;
    // state, filter and records are filled only for list forms, and page only for forms with a PC;
    // -1 and Inactive mean they were not seen.
    core::DataSetState state = core::DataSetState::Inactive;
    QString filter;
    int records = -1;
    int page = -1;
    int calls = 0;
};

struct OpenFixture {
    // The fixture writes Database.ini and the business date, creates the data module with user
    // group KASA (which appears in the refusal texts), registers the test classes, and installs a
    // runner that returns 7 so callers can tell its result was passed through.
    OpenFixture()
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kFileIni);
        st.storeBusinessDate();
        dm = std::make_unique<TFSDM>();
        dm->UserGroup = QStringLiteral("KASA");
        core::RegisterFormClass<TFTestList>(QStringLiteral("TFTestList"));
        core::RegisterFormClass<TFTestPlain>(QStringLiteral("TFTestPlain"));
        core::RegisterFormClass<TFDialog>(QStringLiteral("TFDialog"));
        core::RegisterFormClass<TFUser>(QStringLiteral("TFUser"));
        // The runner only records what the form looks like at show time and never enters a loop,
        // so a modal opening returns at once.
        core::SetModalRunner([this](QWidget *form) {
            seen.form = form;
            seen.name = form->objectName();
            ++seen.calls;
            if (auto *l = dynamic_cast<core::ListFormAccess *>(form)) {
                seen.state = l->ListDataSet()->State();
                seen.filter = l->ListDataSet()->eFilter;
                seen.records = l->ListDataSet()->RecordCount();
            }
            if (auto *pc = form->findChild<QTabWidget *>(QStringLiteral("PC")))
                seen.page = pc->currentIndex();
            return 7;
        });
        TFTestList::created = 0;
    }
    // Teardown clears the runner, resets the default host together with its tabs, and unregisters
    // every class that any test may have registered, including TFStdDev and TFFormList.
    ~OpenFixture()
    {
        core::SetModalRunner({});
        core::ResetDefaultFormHost();
        for (const char *c : {"TFTestList", "TFTestPlain", "TFDialog", "TFUser", "TFStdDev", "TFFormList"})
            core::UnregisterFormClass(QString::fromLatin1(c));
    }
    // tabs() returns null when FormTabs is unset or is not a QTabBar, which is why some checks
    // test it before counting.
    QTabBar *tabs() const { return qobject_cast<QTabBar *>(FormTabs.data()); }
    Station st;
    std::unique_ptr<TFSDM> dm;
    ModalSeen seen;
};

} // namespace

class TestFormOpen : public QObject
{
    Q_OBJECT

private slots:
    // Class lookup ignores case ("tftestlist" is found); a created form is named after its class
    // without the leading T; an unknown class gives null, and registerCoreForms adds TFLogin.
    void registryCreatesByClassName()
    {
        OpenFixture fx;
        QVERIFY(core::IsFormClassRegistered(QStringLiteral("tftestlist")));
        std::unique_ptr<QWidget> f(core::CreateFormByClass(QStringLiteral("TFTestPlain")));
        QCOMPARE(f->objectName(), QStringLiteral("FTestPlain"));
        QVERIFY(!core::CreateFormByClass(QStringLiteral("TFYok")));
        core::registerCoreForms();
        std::unique_ptr<QWidget> login(core::CreateFormByClass(QStringLiteral("TFLogin")));
        QCOMPARE(login->objectName(), QStringLiteral("FLogin"));
    }

    void openingATabTwiceBringsBackTheSameInstance()
    {
        OpenFixture fx;
        QPointer<QWidget> first, second;
        // Two non-modal openings of the same class yield one instance in one tab, the tab's data
        // holds the object name, and the modal runner is never called.
        OpenForm(QStringLiteral("TFTestList"), &first, 0, QString(), false);
        OpenForm(QStringLiteral("TFTestList"), &second, 0, QString(), false);
        QVERIFY(first);
        QCOMPARE(second.data(), first.data());
        QCOMPARE(TFTestList::created, 1);
        QCOMPARE(fx.seen.calls, 0);
        QCOMPARE(fx.tabs()->objectName(), QStringLiteral("PCForms"));
        QCOMPARE(fx.tabs()->count(), 1);
        QCOMPARE(fx.tabs()->tabText(0), QStringLiteral("Döviz Listesi"));
        QCOMPARE(fx.tabs()->tabData(0).toString(), QStringLiteral("FTestList"));
        QVERIFY(!static_cast<TFTestList *>(first.data())->modalOpen);
        // closing the form takes its tab along
        first->close();
        QTRY_VERIFY(!first);
        QCOMPARE(fx.tabs()->count(), 0);
    }

    void openingModallyFreesTheTabInstance()
    {
        OpenFixture fx;
        QPointer<QWidget> tab, modal;
        OpenForm(QStringLiteral("TFTestList"), &tab, 0, QString(), false);
        QVERIFY(tab);
        // A modal opening of a class already open as a tab frees the tab instance first, then
        // returns the runner's 7 and frees the modal form as well.
        QCOMPARE(OpenForm(QStringLiteral("TFTestList"), &modal, 0, QString(), true), 7);
        QVERIFY(!tab);
        QVERIFY(!modal);                 // cleared after the modal opening
        QVERIFY(!fx.seen.form);          // and the form freed
        QCOMPARE(fx.seen.name, QStringLiteral("FTestList"));
        QCOMPARE(fx.tabs()->count(), 0);
    }

    // A modal form whose own command opens its class again (a user menu item of it): the new
    // instance opens above it, and closing the new one closes only that one; the first stays
    // shown until it is closed itself.
    void reopeningFromItsOwnCommandKeepsTheFormBelow()
    {
        OpenFixture fx;
        // Without a runner, OpenForm runs real modal loops; each singleShot below fires inside the
        // loop that is open at that moment.
        core::SetModalRunner({}); // the opener's own modal loops
        const auto shown = [] {
            QList<QWidget *> forms;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TFTestList *>(w) && w->isVisible())
                    forms << w;
            return forms;
        };
        QPointer<QWidget> first, second;
        bool firstShownBelow = false;
        bool firstShownAfter = false;
        bool topFound = false;
        // Inside the first form's loop, the test records that form and opens the class again; the
        // nested timer then runs inside the second loop, checks both forms are visible with the
        // new one as the active modal widget, and closes it.
        QTimer::singleShot(0, [&] {
            first = shown().value(0);
            QTimer::singleShot(0, [&] {
                const QList<QWidget *> both = shown();
                second = QApplication::activeModalWidget();
                firstShownBelow = both.size() == 2 && both.contains(first) && second && second != first;
                // both carry the name: looked up, it is the one on top
                topFound = second && core::FindOpenForm(second->objectName()) == second
                           && core::FindNamedForm(second->objectName().toLower()) == second;
                if (second)
                    second->close();
            });
            OpenForm(QStringLiteral("TFTestList"), nullptr, 0, QString(), true);
            // After the inner opening returns, only the first form may still be visible; closing
            // it ends the outer loop.
            firstShownAfter = first && shown() == QList<QWidget *>{first.data()};
            if (first)
                first->close();
        });
        OpenForm(QStringLiteral("TFTestList"), nullptr, 0, QString(), true);
        QVERIFY(firstShownBelow);
        QVERIFY(topFound);
        QVERIFY(firstShownAfter);
        // Pending deferred deletions are processed here, so both QPointers must be null if the
        // forms were freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!second);
        QCOMPARE(TFTestList::created, 2);
    }

    void listModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("seenFilter");
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("warned");
        // Mode -1 swaps the filter for 1=0 and inserts a record, mode 1 edits the match of the
        // form's filter ANDed with the given one, and a missing match warns and inserts instead;
        // modes 0 and 2 leave the dataset closed.
        QTest::newRow("new record") << -1 << "KODU='TL'" << int(core::DataSetState::Insert) << "1=0" << 1 << false;
        QTest::newRow("edit the match") << 1 << "KODU='TL'" << int(core::DataSetState::Edit) << "AKTIF=1 AND KODU='TL'" << 1 << false;
        QTest::newRow("edit, no match") << 1 << "KODU='YOK'" << int(core::DataSetState::Insert) << "AKTIF=1 AND KODU='YOK'" << 1 << true;
        QTest::newRow("list with filter") << 0 << "KODU='TL'" << int(core::DataSetState::Inactive) << "AKTIF=1 AND KODU='TL'" << 0 << false;
        QTest::newRow("detail without filter") << 2 << "" << int(core::DataSetState::Inactive) << "AKTIF=1" << 0 << false;
    }
    void listModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QFETCH(int, state);
        QFETCH(QString, seenFilter);
        QFETCH(int, records);
        QFETCH(bool, warned);
        OpenFixture fx;
        // The AKTIF column is added so the form's own filter AKTIF=1, set in the factory below, is
        // valid on DOVIZ.
        fx.dm->DB->ExecSQL(QStringLiteral("ALTER TABLE DOVIZ ADD AKTIF INTEGER DEFAULT 1"));
        // Registering the name again replaces the fixture's factory, so every list form starts
        // with eFilter AKTIF=1.
        core::RegisterFormClass(QStringLiteral("TFTestList"), [](QWidget *parent) {
            auto *f = new TFTestList(parent);
            f->ds->eFilter = QStringLiteral("AKTIF=1");
            return f;
        });
        // SelectedKeyValue is set and BranchFilter cleared beforehand; after the opening the first
        // is empty and the second is " 1=1 ", so the opener resets both.
        SelectedKeyValue = QStringLiteral("5");
        BranchFilter.clear();
        QCOMPARE(OpenForm(QStringLiteral("TFTestList"), nullptr, mode, filter, true), 7);
        QCOMPARE(int(fx.seen.state), state);
        QCOMPARE(fx.seen.filter, seenFilter);
        // The record count is compared only when the dataset was opened.
        if (state != int(core::DataSetState::Inactive))
            QCOMPARE(fx.seen.records, records);
        QCOMPARE(fx.st.dialogs->texts().contains(QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!")), warned);
        QVERIFY(SelectedKeyValue.isEmpty());
        QCOMPARE(BranchFilter, QStringLiteral(" 1=1 "));
    }

    void openModeAndModalFlag_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("mdi");
        QTest::addColumn<int>("openMode");
        QTest::addColumn<bool>("modal");
        // With tabs in use, mode -1 opens as a tab with openMode 1 and no modal flag; without
        // tabs, mode 2 opens modally although modal was passed as false.
        QTest::newRow("-1 as a tab") << -1 << true << 1 << false;
        QTest::newRow("2 without tabs") << 2 << false << 2 << true;
    }
    void openModeAndModalFlag()
    {
        QFETCH(int, mode);
        QFETCH(bool, mdi);
        QFETCH(int, openMode);
        QFETCH(bool, modal);
        OpenFixture fx;
        MdiMode = mdi;
        int seenMode = -99;
        // seenModal starts opposite to the expected value, so a form that is never reached fails
        // the comparison.
        bool seenModal = !modal;
        core::SetModalRunner([&](QWidget *f) {
            seenMode = static_cast<TFTestList *>(f)->openMode;
            seenModal = static_cast<TFTestList *>(f)->modalOpen;
            return 1;
        });
        QPointer<QWidget> var;
        OpenForm(QStringLiteral("TFTestList"), &var, mode, QString(), false);
        // If var was set the form is open as a tab and is read directly; otherwise the runner has
        // already recorded the values.
        if (var) {
            seenMode = static_cast<TFTestList *>(var.data())->openMode;
            seenModal = static_cast<TFTestList *>(var.data())->modalOpen;
        }
        QCOMPARE(seenMode, openMode);
        QCOMPARE(seenModal, modal);
    }

    void rightsRefusals_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message"); // empty: opened
        // At level 2 a list opening (mode 0) is allowed and an edit opening (mode 1) is refused,
        // while level 3 allows the edit; the refusal names group KASA and the form's title.
        QTest::newRow("list at level 2") << "TFTestList" << 0 << 2 << "";
        QTest::newRow("edit at level 2")
            << "TFTestList" << 1 << 2 << "KASA Kodlu Grup veya Kullanıcının Döviz Listesi Formunu Açma Yetkisi Yok";
        QTest::newRow("edit at level 3") << "TFTestList" << 1 << 3 << "";
        QTest::newRow("other form at level 2")
            << "TFTestPlain" << 0 << 2 << "KASA Kodlu Grup veya Kullanıcının Düz Form Formunu Açma Yetkisi Yok";
    }
    void rightsRefusals()
    {
        QFETCH(QString, cls);
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(QString, message);
        OpenFixture fx;
        RightsActive = true;
        UserLevel = level;
        QPointer<QWidget> var;
        const int result = OpenForm(cls, &var, mode, QStringLiteral("KODU='TL'"), true);
        if (message.isEmpty()) {
            QCOMPARE(result, 7);
            QCOMPARE(fx.seen.calls, 1);
            // In mode 1 a dialog may appear even when the form opens, so the empty-dialog check
            // applies only to the other modes.
            QVERIFY(fx.st.dialogs->shown.isEmpty() || mode == 1);
        } else {
            // A refused opening returns 0, never calls the runner, and leaves var null.
            QCOMPARE(result, 0);
            QCOMPARE(fx.seen.calls, 0);
            QCOMPARE(fx.st.dialogs->lastText(), message);
            QVERIFY(!var);
        }
    }

    void ownRefusalText()
    {
        OpenFixture fx;
        RightsActive = true;
        // A non-empty NoRightsMessage replaces the built-in refusal text in both OpenForm and
        // ShowFormModal.
        NoRightsMessage = QStringLiteral("Yetkiniz yok, yöneticinize başvurun");
        UserLevel = 0;
        OpenForm(QStringLiteral("TFTestPlain"), nullptr, 0, QString(), false);
        QCOMPARE(fx.st.dialogs->lastText(), NoRightsMessage);
        ShowFormModal(QStringLiteral("TFDialog"));
        QCOMPARE(fx.st.dialogs->lastText(), NoRightsMessage);
    }

    void modalOpener_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("rights");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // The user form below level 5 throws nvx::Refusal, so got keeps -1; at level 5 it opens
        // even with rights off; the modal opener's refusal text is spelt without Turkish letters,
        // unlike OpenForm's.
        QTest::newRow("user form at level 4") << "TFUser" << 0 << 4 << false << -1 << "Yetki Seviyeniz 4 ten büyük olmalıdır";
        QTest::newRow("user form at level 5") << "TFUser" << 0 << 5 << false << 7 << "";
        QTest::newRow("page 1 selected") << "TFTestPlain" << 1 << 0 << true << 7 << "";
        QTest::newRow("dialog list right at level 1") << "TFDialog" << 0 << 1 << true << 7 << "";
        QTest::newRow("dialog edit right at level 1")
            << "TFDialog" << 1 << 1 << true << 0 << "KASA Kodlu Grup veya Kullanicinin Ayar Formunu Acma Yetkisi Yok";
        QTest::newRow("dialog with rights off") << "TFDialog" << 1 << 0 << false << 7 << "";
    }
    void modalOpener()
    {
        QFETCH(QString, cls);
        QFETCH(int, page);
        QFETCH(int, level);
        QFETCH(bool, rights);
        QFETCH(int, result);
        QFETCH(QString, message);
        OpenFixture fx;
        RightsActive = rights;
        UserLevel = level;
        QPointer<QWidget> var;
        int got = -1;
        QString refusal;
        try {
            got = ShowFormModal(cls, &var, page);
        } catch (const nvx::Refusal &r) {
            refusal = r.message();
        }
        QCOMPARE(got, result);
        // var and the runner's pointer are null in every row: the form is freed after the runner
        // returns, or is never created.
        QVERIFY(!var);
        QVERIFY(!fx.seen.form); // freed in every case
        if (result == -1)
            QCOMPARE(refusal, message);
        else if (!message.isEmpty())
            QCOMPARE(fx.st.dialogs->lastText(), message);
        // The selected page is compared only when the form actually opened.
        if (result == 7)
            QCOMPARE(fx.seen.page, page);
    }

    // A user menu opens the user form through the list opener: the level is asked there too,
    // whatever the rights say, and a refused form is freed before it is shown.
    void listOpenerAsksTheUserFormsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("opened");
        // Through OpenForm, the user form is refused at levels 0 and 4, whether modal or as a tab,
        // and opens modally at level 5.
        QTest::newRow("level 0, modal") << 0 << true << false;
        QTest::newRow("level 4, as a tab") << 4 << false << false;
        QTest::newRow("level 5, modal") << 5 << true << true;
    }
    void listOpenerAsksTheUserFormsLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, modal);
        QFETCH(bool, opened);
        OpenFixture fx;
        UserLevel = level;
        QPointer<QWidget> var;
        QString refusal;
        try {
            OpenForm(QStringLiteral("TFUser"), &var, 0, QString(), modal);
        } catch (const nvx::Refusal &r) {
            refusal = r.message();
        }
        QCOMPARE(refusal.isEmpty(), opened);
        if (!opened) {
            QCOMPARE(refusal, QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
            QCOMPARE(fx.seen.calls, 0);
            QVERIFY(!var);
            // A refused form leaves no open form under its name and no tab behind it; the tab bar
            // may not exist at all.
            QVERIFY(!core::FindOpenForm(QStringLiteral("FUser")));
            QVERIFY(!fx.tabs() || fx.tabs()->count() == 0);
        } else {
            QCOMPARE(fx.seen.name, QStringLiteral("FUser"));
        }
    }

    void formNamesAreCollected()
    {
        OpenFixture fx;
        const QString cfg = fx.st.folder.filePath(QStringLiteral("Users.Cfg"));
        // While SaveFormNames is off nothing is written; once it is on, "KASA" is not added after
        // "Kasa", so names are compared without regard to case, and the file holds one name per
        // CRLF-ended line.
        RegisterFormName(QStringLiteral("Kasa"));
        QVERIFY(!QFile::exists(cfg)); // only while SaveFormNames is on
        SaveFormNames = true;
        RegisterFormName(QStringLiteral("Kasa"));
        RegisterFormName(QStringLiteral("Şube"));
        RegisterFormName(QStringLiteral("KASA"));
        // rights off: a plain form's caption is collected, a list form's is not
        OpenForm(QStringLiteral("TFTestPlain"), nullptr, 0, QString(), true);
        OpenForm(QStringLiteral("TFTestList"), nullptr, 0, QString(), true);
        QCOMPARE(QString::fromUtf8(fx.st.folder.readFile(QStringLiteral("Users.Cfg"))),
                 QStringLiteral("Kasa\r\nŞube\r\nDüz Form\r\n"));
    }

    void definedForms()
    {
        OpenFixture fx;
        // Defined forms are built from TFStdDev, here a TFTestList; TFFormList is a TFTestList
        // over FORMLAR and acts as the form-settings editor.
        core::RegisterFormClass<TFTestList>(QStringLiteral("TFStdDev"));
        core::RegisterFormClass(QStringLiteral("TFFormList"), [](QWidget *parent) {
            auto *f = new TFTestList(parent);
            f->ds->eTableName = QStringLiteral("FORMLAR");
            return f;
        });
        fx.dm->DB->ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI,ETABLENAME,EFILTER,ECOLUMNS,EORDER) VALUES (?,?,?,?,?)"),
                           {QStringLiteral("KURLAR Günlük"), QStringLiteral("DOVIZ"), QStringLiteral("KODU<>''"),
                            QStringLiteral("KODU,ADI"), QStringLiteral("KODU")});
        // DefinedFormName keeps only the first word, "KURLAR"; the form opens under that name as a
        // tab in mode 0, with the row's table, filter, columns and order copied onto its dataset.
        OpenDefinedForm(QStringLiteral("KURLAR Günlük"), 0);
        QCOMPARE(DefinedFormName, QStringLiteral("KURLAR"));
        auto *f = qobject_cast<TFTestList *>(core::FindOpenForm(QStringLiteral("KURLAR")));
        QVERIFY(f);
        QCOMPARE(f->ds->eTableName, QStringLiteral("DOVIZ"));
        QCOMPARE(f->ds->eFilter, QStringLiteral("KODU<>''"));
        QCOMPARE(f->ds->eColumns, QStringLiteral("KODU,ADI"));
        QCOMPARE(f->ds->eOrder, QStringLiteral("KODU"));
        QCOMPARE(f->openMode, 0);
        QCOMPARE(fx.tabs()->count(), 1);
        // Opening the same defined form again brings back the open instance, so the counter stays
        // at 1.
        OpenDefinedForm(QStringLiteral("KURLAR Günlük"), 0); // brought back
        QCOMPARE(TFTestList::created, 1);

        // a name without a row: the notice, then the form-settings editor on that name
        OpenDefinedForm(QStringLiteral("YOK'S"), 0);
        QVERIFY(fx.st.dialogs->texts().contains(QStringLiteral("Form Adını YOK'S Olarak Tanımlamayı Unutmayınız!")));
        QCOMPARE(fx.seen.name, QStringLiteral("FFormList"));
        // The editor is filtered on the missing name, with its apostrophe doubled inside the
        // quoted value.
        QCOMPARE(fx.seen.filter, QStringLiteral("FORMADI='YOK''S'"));
    }

    void definedFormsNeedListOrEditRights()
    {
        OpenFixture fx;
        core::RegisterFormClass<TFTestList>(QStringLiteral("TFStdDev"));
        RightsActive = true;
        UserLevel = 7;
        // With rights on, opening in mode 2 at level 7 is refused with the defined-form message
        // before any TFStdDev instance is created.
        OpenDefinedForm(QStringLiteral("KURLAR"), 2);
        QCOMPARE(fx.st.dialogs->lastText(), QStringLiteral("KURLAR Adlı Formu Açma Yetkiniz Yok"));
        QCOMPARE(TFTestList::created, 0);
    }

    void staleTabIsRemovedWhenChosen()
    {
        OpenFixture fx;
        // Each opening adds a tab and makes it the current one, so the list form's tab is at index
        // 1.
        OpenForm(QStringLiteral("TFTestPlain"), nullptr, 0, QString(), false);
        OpenForm(QStringLiteral("TFTestList"), nullptr, 0, QString(), false);
        auto *host = static_cast<core::DefaultFormHost *>(core::CurrentFormHost());
        QCOMPARE(fx.tabs()->count(), 2);
        QCOMPARE(fx.tabs()->currentIndex(), 1);
        // a tab left without its form (the form went by other means)
        fx.tabs()->addTab(QStringLiteral("Eski"));
        fx.tabs()->setTabData(2, QStringLiteral("FEski"));
        fx.tabs()->setCurrentIndex(2);
        QCOMPARE(host->tabIndexOf(QStringLiteral("FEski")), -1);
        // Moving back to the first tab shows its form again after the stale tab was dropped.
        fx.tabs()->setCurrentIndex(0);
        QCOMPARE(core::FindOpenForm(QStringLiteral("FTestPlain"))->isVisible(), true);
    }
};

NUVREX_TEST(TestFormOpen)
#include "tst_formopen.moc"
