// The script side of stored forms: the SCRIPTEVENTS text read and written, the mode inherited
// chooses, missing routines and components, the form script compiled from FORMLAR, loose texts
// each in an engine of their own, the standard routines and the hooks the list forms call.
#include "moduletest.h"
#include "testcalls.h"
#include "testregistry.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/formdesign/moravindesigner.h"
#include "core/formdesign/scriptevents.h"
#include "core/forms/formhooks.h"
#include "core/script/eventtable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using script::Args;
using script::ScriptError;

namespace {

using testsupport::errorOf;

// PAfter calls inherited before logging A, and PBefore logs B before calling inherited. PReplace
// never calls inherited, while P1 and P2 only log 1 and 2. So a click logs the installed handler's
// C and the routine's letter in an order that shows where inherited ran.
const QString kScript = QStringLiteral(
    "procedure PAfter(Sender);\nbegin\n  inherited;\n  Log('A');\nend;\n\n"
    "procedure PBefore(Sender);\nbegin\n  Log('B');\n  inherited;\nend;\n\n"
    "procedure PReplace;\nbegin\n  Log('R');\nend;\n\n"
    "procedure P1; begin Log('1') end;\nprocedure P2; begin Log('2') end;\n");

// The form "FMusteri" with Button1 and Edit1, whose handlers the program installed, and its
// designer on the station's database; inherited comes from the framework's bindings.
struct ScriptedForm {
    // The OnClick handler is installed with script::setEvent before any binding, so it is what
    // inherited reaches and what a click logs as C when nothing replaces it. InitScripter runs
    // first because the following lines dereference Scripter() to register the connection, the
    // framework bindings and Log. Log appends its single argument to log, and the tests read the
    // run order from that string.
    ScriptedForm()
    {
        form.setObjectName(QStringLiteral("FMusteri"));
        button = new QPushButton(&form);
        button->setObjectName(QStringLiteral("Button1"));
        edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        script::setEvent(button, QStringLiteral("OnClick"), [this] { log += QLatin1Char('C'); });
        designer = new TMoravinDesigner(&form);
        designer->setObjectName(QStringLiteral("VemkoDesigner"));
        designer->InitScripter();
        designer->setConnection(module.module->DB);
        FSDM->RegisterScriptBindings(*designer->Scripter());
        designer->Scripter()->registerProcedure(QStringLiteral("Log"), 1, [this](const Args &a) { log += a[0].toString(); });
    }
    // Inserts one FORMLAR row keyed by the form's object name. Passing QVariant lets a row store
    // QVariant() as NULL in FSCRIPT or SCRIPTEVENTS.
    void storeScript(const QVariant &source, const QVariant &events)
    {
        module.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT, SCRIPTEVENTS) VALUES (?,?,?)"),
                            {form.objectName(), source, events});
    }
    TEScripter &scripter() { return *designer->Scripter(); }
    // Replaces the form scripter's source, by default with kScript, and compiles it.
    void compile(const QString &source = kScript)
    {
        scripter().setSource(source);
        scripter().compile();
    }

    coretest::FileModule module;
    QWidget form;
    QPushButton *button;
    QLineEdit *edit;
    TMoravinDesigner *designer;
    QString log;
};

} // namespace

class TestScriptEvents : public QObject
{
    Q_OBJECT

private slots:
    // Each line is component,event,routine, with lines ending in CR LF except possibly the last,
    // and names match in any case. A missing component is skipped, so Button9's P1 line is ignored
    // and P2 still binds. A missing routine raises and stops the binding, so the later P2 line
    // never applies and the click logs only C. With one comma, everything after it is taken as the
    // routine name.
    void bindingLines_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("error");
        QTest::newRow("inherited first: handler, then routine") << "Button1,OnClick,PAfter\r\n" << "CA" << "";
        QTest::newRow("inherited last: routine, then handler") << "Button1,OnClick,PBefore\r\n" << "BC" << "";
        QTest::newRow("no inherited: routine alone") << "Button1,OnClick,PReplace\r\n" << "R" << "";
        QTest::newRow("last line without CR LF") << "Button1,OnClick,PReplace" << "R" << "";
        QTest::newRow("missing component skipped") << "Button9,OnClick,P1\r\nButton1,OnClick,P2\r\n" << "2" << "";
        QTest::newRow("names in any case") << "button1,onclick,preplace\r\n" << "R" << "";
        QTest::newRow("missing routine ends the binding")
            << "Button1,OnClick,P9\r\nButton1,OnClick,P2\r\n" << "C" << "Subroutine 'P9' does not exist in script";
        QTest::newRow("missing routine of a missing component")
            << "Button9,OnClick,P9\r\n" << "C" << "Subroutine 'P9' does not exist in script";
        QTest::newRow("one comma: all after it is the routine")
            << "Button1,OnClick\r\n" << "C" << "Subroutine 'OnClick' does not exist in script";
        QTest::newRow("empty text") << "" << "C" << "";
    }
    // errorOf returns the raised message, or an empty string. The click comes after the binding
    // even when it raised, so "clicked" shows what was bound before the error.
    void bindingLines()
    {
        QFETCH(QString, events);
        QFETCH(QString, clicked);
        QFETCH(QString, error);
        ScriptedForm f;
        f.compile();
        QCOMPARE(errorOf([&] { BindScriptEvents(&f.form, events, f.scripter()); }), error);
        f.button->click();
        QCOMPARE(f.log, clicked);
    }

    // An event the component lacks raises "Unknown event". Like a missing routine, it stops before
    // the OnClick line, so the click logs only C.
    void unknownEventEndsTheBinding()
    {
        ScriptedForm f;
        f.compile();
        const QString error = errorOf([&] {
            BindScriptEvents(&f.form, QStringLiteral("Button1,OnFly,P1\r\nButton1,OnClick,P2\r\n"), f.scripter());
        });
        QVERIFY2(error.startsWith(QLatin1String("Unknown event 'OnFly'")), qPrintable(error));
        f.button->click();
        QCOMPARE(f.log, QStringLiteral("C"));
    }

    // The form itself is bound by its name.
    void theFormByItsName()
    {
        // A first field equal to the form's object name binds the form itself. Resizing and
        // showing the form fires OnResize, so PReplace logs R. contains is used because the test
        // does not fix how many resize events arrive.
        ScriptedForm f;
        f.compile();
        BindScriptEvents(&f.form, QStringLiteral("FMusteri,OnResize,PReplace\r\n"), f.scripter());
        f.form.resize(333, 222);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QVERIFY(f.log.contains(QLatin1Char('R')));
    }

    // With nothing bound, the text is empty. Every output line ends with CR LF, which is why the
    // rebinding given without CR LF comes back with one.
    void eventsTextRoundTrips()
    {
        ScriptedForm f;
        f.compile();
        QCOMPARE(BuildScriptEventsText(f.designer), QString());
        const QString text = QStringLiteral("Button1,OnClick,PAfter\r\nEdit1,OnChange,P1\r\nFMusteri,OnResize,P2\r\n");
        BindScriptEvents(&f.form, text, f.scripter());
        QCOMPARE(BuildScriptEventsText(f.designer), text);
        // Binding an event again moves its line to the end, with the new routine.
        BindScriptEvents(&f.form, QStringLiteral("Button1,OnClick,P2"), f.scripter());
        QCOMPARE(BuildScriptEventsText(f.designer),
                 QStringLiteral("Edit1,OnChange,P1\r\nFMusteri,OnResize,P2\r\nButton1,OnClick,P2\r\n"));
        // A freed component leaves no line behind.
        delete f.edit;
        QCOMPARE(BuildScriptEventsText(f.designer), QStringLiteral("FMusteri,OnResize,P2\r\nButton1,OnClick,P2\r\n"));
        QCOMPARE(BuildScriptEventsText(nullptr), QString());
    }

    // "source" and "events" go to FSCRIPT and SCRIPTEVENTS, with QVariant() stored as NULL. An
    // empty or NULL script compiles nothing, so binding P1 fails as a missing routine. A compile
    // error is given as "line N". In every failing row the click logs only C.
    void storedScriptAndBindings_data()
    {
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QVariant>("events");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("error");
        QTest::newRow("script and binding") << QVariant(kScript) << QVariant(QStringLiteral("Button1,OnClick,PAfter\r\n"))
                                            << "CA" << "";
        QTest::newRow("empty script, a binding")
            << QVariant(QString()) << QVariant(QStringLiteral("Button1,OnClick,P1\r\n")) << "C"
            << "Subroutine 'P1' does not exist in script";
        QTest::newRow("NULL script, a binding")
            << QVariant() << QVariant(QStringLiteral("Button1,OnClick,P1\r\n")) << "C"
            << "Subroutine 'P1' does not exist in script";
        QTest::newRow("script without bindings") << QVariant(kScript) << QVariant() << "C" << "";
        QTest::newRow("script that does not compile")
            << QVariant(QStringLiteral("procedure P1;\nbegin\n  Log('1'\nend;")) << QVariant(QStringLiteral("Button1,OnClick,P1\r\n"))
            << "C" << "line 4";
        // A stored script of routines nested far deeper than any form needs is refused where
        // the nesting goes too deep, and the form opens without it.
        QTest::newRow("1,800 routines nested in each other")
            << QVariant(QStringLiteral("procedure P;\n").repeated(1800) + QStringLiteral("begin end;\n").repeated(1800))
            << QVariant() << "C" << "line 257";
    }
    // ApplyStoredForm reads the row for the form's name, compiles FSCRIPT and binds SCRIPTEVENTS.
    // A "line N" expectation is matched as "(line N" inside the longer raised text. The scripter
    // counts as compiled only when no error was expected and the source is non-empty, so the NULL
    // row, whose toString() is empty, leaves it uncompiled.
    void storedScriptAndBindings()
    {
        QFETCH(QVariant, source);
        QFETCH(QVariant, events);
        QFETCH(QString, clicked);
        QFETCH(QString, error);
        ScriptedForm f;
        f.storeScript(source, events);
        const QString raised = errorOf([&] { f.designer->ApplyStoredForm(); });
        if (error.startsWith(QLatin1String("line ")))
            QVERIFY2(raised.contains(QLatin1String("(") + error), qPrintable(raised));
        else
            QCOMPARE(raised, error);
        f.button->click();
        QCOMPARE(f.log, clicked);
        QCOMPARE(f.scripter().isCompiled(), error.isEmpty() && !source.toString().isEmpty());
    }

    // Without a FORMLAR row nothing is compiled and nothing bound.
    void noSettingsRow()
    {
        // With no row, ApplyStoredForm leaves the earlier source "kept" in place and uncompiled,
        // and shows no dialog.
        ScriptedForm f;
        f.scripter().setSource(QStringLiteral("kept"));
        f.designer->ApplyStoredForm();
        QCOMPARE(f.scripter().source(), QStringLiteral("kept"));
        QVERIFY(!f.scripter().isCompiled());
        QVERIFY(f.module.st.dialogs->shown.isEmpty());
    }

    // Every loose text runs in an engine of its own that is gone after the run.
    void looseTextsRunApart()
    {
        // MoravinScripterOf returns the same designer, named "MoravinScripter" with no owner form,
        // on each call. For such a host, InitScripter makes only a plain engine and no form
        // scripter. After each RunScriptText no Engine child remains. G assigned in one text is
        // undeclared in the next, and that error is raised instead of being shown in a dialog.
        coretest::FileModule module;
        TMoravinDesigner *host = MoravinScripterOf(*FSDM);
        QCOMPARE(host, MoravinScripterOf(*FSDM));
        QCOMPARE(host->objectName(), QStringLiteral("MoravinScripter"));
        QVERIFY(!host->ownerForm());
        host->InitScripter();
        QVERIFY(!host->Scripter());
        QVERIFY(host->PlainScripter());
        host->RunScriptText(QStringLiteral("G := 5;"));
        QVERIFY(host->findChildren<script::Engine *>().isEmpty());
        const QString error = errorOf([&] { host->RunScriptText(QStringLiteral("ShowMessage(VarToStr(G))")); });
        QVERIFY2(error.startsWith(QLatin1String("Undeclared identifier 'G'")), qPrintable(error));
        QVERIFY(host->findChildren<script::Engine *>().isEmpty());
        QVERIFY(module.st.dialogs->shown.isEmpty());
    }

    // What the caller registered on the plain scripter is there for the text; a text that runs
    // another one meanwhile does not take the engine from under itself.
    void looseTextsSeeTheirBindings()
    {
        // A second InitScripter before any run deletes the first plain engine, so the QPointer
        // goes null, and leaves exactly one. Procedures registered on PlainScripter reach the next
        // text. Nested runs another text midway, yet the outer text still logs b afterwards, and
        // no engine is left once both finish.
        QObject owner;
        TMoravinDesigner host(&owner);
        QString log;
        host.InitScripter();
        QPointer<script::Engine> first = host.PlainScripter();
        host.InitScripter(); // a text not run yet gives way
        QVERIFY(!first);
        QVERIFY(host.PlainScripter());
        QCOMPARE(host.findChildren<script::Engine *>().size(), 1);
        host.PlainScripter()->registerProcedure(QStringLiteral("Log"), 1, [&](const Args &a) { log += a[0].toString(); });
        host.PlainScripter()->registerProcedure(QStringLiteral("Nested"), 0, [&](const Args &) {
            host.RunScriptText(QStringLiteral("X := 1;"));
        });
        host.RunScriptText(QStringLiteral("Log('a'); Nested; Log('b');"));
        QCOMPARE(log, QStringLiteral("ab"));
        QVERIFY(host.findChildren<script::Engine *>().isEmpty());
    }

    // A form's scripter is made once; loose texts still get fresh engines.
    void formScripterMadeOnce()
    {
        // With a widget owner, the scripter is parented to that form and works on it, and a second
        // InitScripter keeps the same one. Loose texts leave nothing behind: there is no plain
        // scripter after two runs, and the form holds exactly one Engine.
        QWidget form;
        TMoravinDesigner designer(&form);
        designer.InitScripter();
        TEScripter *scripter = designer.Scripter();
        QVERIFY(scripter);
        QCOMPARE(scripter->parent(), &form);
        QCOMPARE(scripter->form(), &form);
        designer.InitScripter();
        QCOMPARE(designer.Scripter(), scripter);
        designer.RunScriptText(QStringLiteral("A := 1;"));
        designer.RunScriptText(QStringLiteral("B := 2;"));
        QVERIFY(!designer.PlainScripter());
        QCOMPARE(form.findChildren<script::Engine *>().size(), 1);
    }

    // A standard routine runs only if the compiled script declares it. A runtime error inside it
    // stops the routine, so T is never logged, and the error is shown in a dialog whose text
    // starts with the message.
    void standardRoutines_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("shown");
        QTest::newRow("present") << "procedure onFormBeforeShow; begin Log('S') end;" << true << "S" << "";
        QTest::newRow("absent") << "procedure Other; begin Log('O') end;" << false << "" << "";
        QTest::newRow("its error is shown")
            << "procedure onFormBeforeShow; begin Log('S'); X := 1 div 0; Log('T') end;" << true << "S" << "Division by zero";
    }
    // RunScriptEvent goes through the hook that InstallFormDesignHooks sets and answers whether
    // the routine was found and run. It answers true even when the routine raised Division by
    // zero.
    void standardRoutines()
    {
        QFETCH(QString, source);
        QFETCH(bool, ran);
        QFETCH(QString, log);
        QFETCH(QString, shown);
        ScriptedForm f;
        f.compile(source);
        core::InstallFormDesignHooks();
        QCOMPARE(core::formhooks::RunScriptEvent(&f.form, f.designer, QStringLiteral("onFormBeforeShow")), ran);
        QCOMPARE(f.log, log);
        const QString text = f.module.st.dialogs->lastText();
        QVERIFY2(shown.isEmpty() ? text.isEmpty() : text.startsWith(shown), qPrintable(text));
        // A designer that has no scripter, or is none, runs nothing.
        TMoravinDesigner bare(&f.form);
        QVERIFY(!RunStandardRoutine(&bare, QStringLiteral("onFormBeforeShow")));
        QVERIFY(!core::formhooks::RunScriptEvent(&f.form, &f.form, QStringLiteral("onFormBeforeShow")));
    }

    // What tells a data-aware editor from other controls: a declared property, in any case;
    // a dynamic property or a nil object is none.
    void publishedProperties_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("has");
        QTest::newRow("editor's binding") << "TcxDBTextEdit" << "DataBinding" << true;
        QTest::newRow("any case") << "TcxDBTextEdit" << "databinding" << true;
        QTest::newRow("label has none") << "TcxLabel" << "DataBinding" << false;
        QTest::newRow("dynamic") << "TcxLabel" << "Extra" << false;
        QTest::newRow("nil") << "" << "DataBinding" << false;
    }
    // The design classes are registered before CreateDesignComponent builds one by name, and an
    // empty name gives the null object of the nil row. "Extra" is set with setProperty on every
    // created object, so the dynamic row checks that a dynamic property alone does not count.
    void publishedProperties()
    {
        QFETCH(QString, className);
        QFETCH(QString, property);
        QFETCH(bool, has);
        core::RegisterDesignClasses();
        QWidget form;
        QObject *c = className.isEmpty() ? nullptr : core::CreateDesignComponent(className, &form);
        QVERIFY(className.isEmpty() || c);
        if (c)
            c->setProperty("Extra", 1);
        QCOMPARE(HasPublishedProperty(c, property), has);
    }

    // The list form's attach: scripter, connection, root, the framework's vocabulary, then the
    // stored design and script.
    void attachThroughTheHook()
    {
        // The stored script calls inherited and then sets Button1.Caption. A click that changes
        // the text to "x" therefore shows the row was compiled and bound after the attach. Button1
        // sits inside panel, which is passed as the root, not directly on the form.
        coretest::FileModule module;
        module.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT, SCRIPTEVENTS) VALUES (?,?,?)"),
                            {QStringLiteral("FMusteri"), QStringLiteral("procedure P; begin inherited; Button1.Caption := 'x' end;"),
                             QStringLiteral("Button1,OnClick,P\r\n")});
        QWidget form;
        form.setObjectName(QStringLiteral("FMusteri"));
        auto *panel = new QWidget(&form);
        auto *button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("Button1"));
        auto *designer = new TMoravinDesigner(&form);
        core::InstallFormDesignHooks();
        core::formhooks::AttachDesigner({&form, designer, panel, module.module->DB});
        QVERIFY(designer->Scripter());
        QCOMPARE(designer->Connection(), module.module->DB);
        QCOMPARE(designer->Root(), panel);
        button->click();
        QCOMPARE(button->text(), QStringLiteral("x"));
        // Anything else as the designer is left alone.
        QObject plain;
        // A plain QObject in the designer slot is ignored, and no dialog is shown.
        core::formhooks::AttachDesigner({&form, &plain, panel, module.module->DB});
        QVERIFY(module.st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestScriptEvents)
#include "tst_scriptevents.moc"
