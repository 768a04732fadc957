// The framework's script vocabulary as a user menu command uses it: forms by FORMLAR name, a
// question before a statement, fields, the named components of the main form and the data
// module, reports, and the engine's errors for wrong calls.
#include "usermenutest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/forms/formhost.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/sqlroutines.h"
#include "core/script/engine.h"
#include "core/usermenu/scriptreports.h"
#include "core/usermenu/usermenu.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace scriptbindingstest {

// Stand-in list forms: the messages form, the generic list form and the form-settings editor.
class TFStandIn : public QWidget, public core::ListFormAccess
{
    Q_OBJECT
public:
    // The constructor gives each form a dataset on the file module's connection with table name
    // FORMLAR, so a test can tell whether the opener replaced eTableName with the row's
    // ETABLENAME.
    explicit TFStandIn(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        ds = new TDDSet(this);
        ds->setConnection(FSDM->DB);
        ds->eTableName = QStringLiteral("FORMLAR");
    }
    TDDSet *ListDataSet() override { return ds; }
    void setOpenMode(int mode) override { openMode = mode; }
    void setModalOpen(bool) override {}
    TDDSet *ds;
    // -99 is a value the opener never passes, so a form whose setOpenMode was not called keeps it
    // and fails a mode comparison.
    int openMode = -99;
};

} // namespace scriptbindingstest

using scriptbindingstest::TFStandIn;

namespace {

// Each test builds its own Fixture; the constructor installs the form classes and the modal
// runner, and the destructor removes them, so no registration or captured lambda outlives the test
// that set it.
struct Fixture {
    Fixture()
    {
        for (const char *c : {"TFMesaj", "TFStdDev", "TFFormList"})
            core::RegisterFormClass<TFStandIn>(QString::fromLatin1(c));
        // The runner records the modal form instead of showing it and reports 1. The static_cast
        // relies on every modal form in these tests being one of the three classes registered
        // above.
        core::SetModalRunner([this](QWidget *form) {
            modalForm = form->objectName();
            modalMode = static_cast<TFStandIn *>(form)->openMode;
            return 1;
        });
    }
    ~Fixture()
    {
        // Report runners set by a test capture its locals by reference; clearing them here keeps a
        // later script from calling into a destroyed test frame.
        core::SetModalRunner({});
        core::ResetDefaultFormHost();
        for (const char *c : {"TFMesaj", "TFStdDev", "TFFormList"})
            core::UnregisterFormClass(QString::fromLatin1(c));
        core::SetScriptReportRunners({}, {});
    }
    TMoravinDB &db() { return module.db(); }
    QStringList texts() const { return module.st.dialogs->texts(); }
    // The script's error text, empty when it ran.
    static QString run(const QString &script)
    {
        // Only nvx::Refusal becomes the returned text; any other exception leaves run and fails
        // the test.
        try {
            RunScript(script);
        } catch (const nvx::Refusal &e) {
            return e.message();
        }
        return QString();
    }
    coretest::FileModule module;
    QString modalForm;
    int modalMode = -99;
};

} // namespace

class TestScriptBindings : public QObject
{
    Q_OBJECT

private slots:
    // FORMLAR rows: FMesaj (no class: TFMesaj), FKur (the generic form), FBilinmez (a class the
    // program does not have).
    void fcsr_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("modalForm");
        QTest::addColumn<QString>("tabForm");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        // FMesaj has a NULL CLASSNAME, yet a modal TFStandIn named FMesaj opens, so the class
        // comes from the form name.
        QTest::newRow("class from the name") << "FMesaj" << "FMesaj" << "" << "" << "";
        // FKur's row names the class TFStdDev and the table DOVIZ; it opens in a tab, not modally,
        // and no dialog shows.
        QTest::newRow("generic form") << "FKur" << "" << "FKur" << "" << "";
        // With no FORMLAR row the form list opens modally, and the first dialog names the missing
        // form.
        QTest::newRow("no row") << "FYok" << "FFormList" << "" << ""
                                << "Form Adını FYok Olarak Tanımlamayı Unutmayınız!";
        // The name is doubled into the script literal (F''Yok) but reaches the lookup and the
        // message as F'Yok.
        QTest::newRow("quoted name") << "F'Yok" << "FFormList" << "" << ""
                                     << "Form Adını F'Yok Olarak Tanımlamayı Unutmayınız!";
        // The row names the class TFYok, which is not registered, so the engine's error names that
        // class and nothing opens.
        QTest::newRow("class not registered") << "FBilinmez" << "" << "" << "Form sınıfı tanımlı değil: TFYok" << "";
    }
    void fcsr()
    {
        QFETCH(QString, name);
        QFETCH(QString, modalForm);
        QFETCH(QString, tabForm);
        QFETCH(QString, error);
        QFETCH(QString, message);
        Fixture fx;
        fx.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CLASSNAME, ETABLENAME) VALUES "
                                       "('FMesaj', NULL, NULL), ('FKur', 'TFStdDev', 'DOVIZ'), ('FBilinmez', 'TFYok', NULL)"));
        QString quoted = name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString failure = fx.run(QStringLiteral("FCSR('%1', 2)").arg(quoted));
        // section() keeps only the text before " (line", dropping the position the engine appends;
        // a run that succeeded gives an empty string on both sides.
        QCOMPARE(failure.section(QStringLiteral(" (line"), 0, 0), error);
        QCOMPARE(fx.modalForm, modalForm);
        if (!modalForm.isEmpty())
            QCOMPARE(fx.modalMode, modalForm == QLatin1String("FFormList") ? 1 : 2);
        auto *tab = qobject_cast<TFStandIn *>(tabForm.isEmpty() ? nullptr : core::FindOpenForm(tabForm));
        QCOMPARE(tab != nullptr, !tabForm.isEmpty());
        if (tab) {
            QCOMPARE(tab->openMode, 2);
            // DOVIZ replacing the FORMLAR set in the constructor shows the opener copied the row's
            // ETABLENAME into the form's dataset.
            QCOMPARE(tab->ds->eTableName, QStringLiteral("DOVIZ"));
        }
        QCOMPARE(fx.texts().value(0), message); // the settings editor then says it starts a new record
    }

    void confirmBeforeAStatement_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("value");
        QTest::newRow("yes") << true << "2";
        QTest::newRow("no") << false << "1";
    }
    void confirmBeforeAStatement()
    {
        QFETCH(bool, yes);
        QFETCH(QString, value);
        Fixture fx;
        fx.db().ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('P', 'S', 'K', '1')"));
        // The answer is queued before the script runs because Confirm reads it from the scripted
        // dialogs; the texts check that one question was asked.
        fx.module.st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        QCOMPARE(fx.run(QStringLiteral("if Confirm('Emin?') then "
                                       "FSDM.DB.Execute('UPDATE CONFIG SET VALUESTR=''2'' WHERE KEYNAME=''K''')")),
                 QString());
        QCOMPARE(fx.texts(), QStringList{QStringLiteral("Emin?")});
        // Yes runs the UPDATE and stores 2; No skips the statement after then, so the row keeps
        // its 1.
        QCOMPARE(coretest::scalar(fx.db(), QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE KEYNAME='K'")).toString(), value);
    }

    // Execute goes through the connection's statement path, where the file dialect is translated.
    void executeSpeaksTheFileDialect()
    {
        Fixture fx;
        fx.db().ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('P', 'S', 'K', '1')"));
        // ISNULL and + concatenation are not what the file database accepts as written, so the
        // stored value AB shows the statement was rewritten on the way.
        QCOMPARE(fx.run(QStringLiteral("FSDM.DB.Execute('UPDATE CONFIG SET VALUESTR=ISNULL(NULL, ''A'') + ''B'' WHERE KEYNAME=''K''')")),
                 QString());
        QCOMPARE(coretest::scalar(fx.db(), QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE KEYNAME='K'")).toString(),
                 QStringLiteral("AB"));
    }

    void fieldValuesOfTheSharedQuery()
    {
        Fixture fx;
        fx.db().ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('P', 'S', 'K', '1')"));
        // RunSQL must leave a row open before the script runs, since the script reads KEYNAME
        // without opening anything.
        QVERIFY(RunSQL(QStringLiteral("SELECT * FROM CONFIG WHERE KEYNAME='K'")));
        QCOMPARE(fx.run(QStringLiteral("ShowMessage(FSDM.q.FieldByName('KEYNAME').Value);\n"
                                       "FSDM.q.Edit;\n"
                                       "FSDM.q.FieldByName('VALUESTR').Value := 'Yeni';\n"
                                       "ShowMessage(FSDM.q.FieldByName('VALUESTR').Value)")),
                 QString());
        QCOMPARE(fx.texts(), (QStringList{QStringLiteral("K"), QStringLiteral("Yeni")}));
        // The value assigned in the script is read back from C++ afterwards, so script and C++
        // reach the same field.
        QCOMPARE(FSDM->q->FieldByName(QStringLiteral("VALUESTR"))->AsString(), QStringLiteral("Yeni"));
    }

    void namedComponentsOfTheMainFormAndTheDataModule()
    {
        Fixture fx;
        // DB and qRapor are the data module's component names, so a correct run puts "DB qRapor"
        // on the label.
        const QString script = QStringLiteral("FMain.LblMasa.Caption := FSDM.DB.Name + ' ' + FSDM.qRapor.Name");
        {
            QWidget main;
            main.setObjectName(QStringLiteral("FMain"));
            auto *panel = new QWidget(&main);
            panel->setObjectName(QStringLiteral("PanelUst"));
            // The label sits inside a panel, not directly under FMain, so the name lookup reaches
            // nested children.
            auto *label = new QLabel(panel);
            label->setObjectName(QStringLiteral("LblMasa"));
            QCOMPARE(fx.run(script), QString());
            QCOMPARE(label->text(), QStringLiteral("DB qRapor"));

            // A form's scripter keeps its vocabulary while the main form makes a component again.
            script::Engine formScripter;
            // A separately made engine gets the same bindings; its source is set before the label
            // is replaced, so FMain.LblMasa must be looked up when the statement runs, not when it
            // is parsed.
            FSDM->RegisterScriptBindings(formScripter);
            formScripter.setSource(QStringLiteral("FMain.LblMasa.Caption := 'yeni'"));
            delete label;
            auto *again = new QLabel(&main);
            again->setObjectName(QStringLiteral("LblMasa"));
            formScripter.execute();
            QCOMPARE(again->text(), QStringLiteral("yeni"));
        }
        // without a main form the name is still known, and nil
        QCOMPARE(fx.run(script), QStringLiteral("Member 'LblMasa' of a nil object (line 1, column 7)"));
    }

    void reports()
    {
        Fixture fx;
        // the host's refusal, as the host raised it
        QCOMPARE(fx.run(QStringLiteral("RaporHazirla('SATIS.RPR')")), QStringLiteral("SATIS.RPR : rapor bu sürümde kullanılamıyor."));
        QStringList calls;
        core::SetScriptReportRunners([&](const QString &file) { calls << file; },
                                     [&](const QString &report, core::DataSet *ds) {
                                         // The dataset is recorded by object name, and nil if none
                                         // is passed, so the check below shows which component the
                                         // script passed.
                                         calls << report + QLatin1Char(' ') + (ds ? ds->objectName() : QStringLiteral("nil"));
                                     });
        QCOMPARE(fx.run(QStringLiteral("RaporHazirla('SATIS.RPR'); FRYazdir('Fatura.FR3', FSDM.qRapor)")), QString());
        QCOMPARE(calls, (QStringList{QStringLiteral("SATIS.RPR"), QStringLiteral("Fatura.FR3 qRapor")}));
        // FSDM.DB is not a dataset, so FRYazdir refuses it and the position points at the call's
        // first column.
        QCOMPARE(fx.run(QStringLiteral("FRYazdir('Fatura.FR3', FSDM.DB)")),
                 QStringLiteral("'DB' is not a dataset (line 1, column 1)"));
    }

    void wrongNumberOfArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("routine");
        QTest::newRow("FCSR") << "FCSR('FMesaj')" << "FCSR";
        QTest::newRow("Confirm") << "b := Confirm('a', 'b')" << "Confirm";
        // A bare RaporHazirla is a call with no arguments and is refused like any other wrong
        // count.
        QTest::newRow("RaporHazirla") << "RaporHazirla" << "RaporHazirla";
        QTest::newRow("FRYazdir") << "FRYazdir('a')" << "FRYazdir";
        QTest::newRow("inherited") << "inherited(1)" << "inherited";
        QTest::newRow("FieldByName") << "FSDM.q.FieldByName('A', 'B')" << "FieldByName";
        QTest::newRow("Execute") << "FSDM.DB.Execute" << "Execute";
    }
    void wrongNumberOfArguments()
    {
        QFETCH(QString, call);
        QFETCH(QString, routine);
        Fixture fx;
        const QString error = fx.run(QStringLiteral("x := 1;\n") + call);
        QVERIFY2(QRegularExpression(QStringLiteral("^Wrong number of arguments for '%1' \\(line 2, column \\d+\\)$").arg(routine))
                     .match(error)
                     .hasMatch(),
                 qPrintable(error));
    }
};

NUVREX_TEST(TestScriptBindings)
#include "tst_scriptbindings.moc"
