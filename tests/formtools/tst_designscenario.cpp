// Design mode used as a person would: the design command on the stand-in form, a palette class
// placed with a click and dragged to its place, the script written, saved, the window closed;
// the next instance of the form comes up with both.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"

using namespace designwin;

class TestDesignScenario : public QObject
{
    Q_OBJECT

private slots:
    void placeMoveSaveAndReopen()
    {
        Station st;
        st.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI) VALUES ('FMusteri')"));
        {
            Form f(&st.db());
            QVERIFY(f.show());
            TFToolForm *tool = f.startDesign();
            QVERIFY(tool);
            QCOMPARE(st.passwordAsks, 1);

            tool->button(QStringLiteral("TcxDBTextEdit"))->click();
            click(f.Panel3, {40, 40});
            auto *edit = f.find<TcxDBTextEdit>(QStringLiteral("cxDBTextEdit1"));
            QVERIFY(edit);
            QCOMPARE(edit->pos(), QPoint(40, 40));
            drag(edit, {5, 5}, {45, 5});
            QCOMPARE(edit->pos(), QPoint(80, 40));

            tool->button(QStringLiteral("Load from file"))->click();
            auto *script = qobject_cast<TFDebugForm *>(f.designer->ScriptForm());
            QVERIFY(script->isVisible());
            script->ScriptMemo->setPlainText(QStringLiteral("procedure Hello;\nbegin\n  Button1.Caption := 'Merhaba';\nend;\n"));

            tool->button(QStringLiteral("Save to file"))->click();
            QCOMPARE(st.passwordAsks, 2);
            QCOMPARE(st.dialogs().texts(), QStringList());
            tool->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!FToolForm);
            QVERIFY(st.dialogs().texts().isEmpty()); // saved: no question
        }

        Form again(&st.db());
        again.designer->ApplyStoredForm();
        QVERIFY(again.show());
        auto *edit = again.find<TcxDBTextEdit>(QStringLiteral("cxDBTextEdit1"));
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), again.Panel3);
        QCOMPARE(edit->pos(), QPoint(80, 40));
        QVERIFY(edit->isVisible());
        again.designer->Scripter()->callRoutine(QStringLiteral("Hello"));
        QCOMPARE(again.Button1->text(), QStringLiteral("Merhaba"));
    }
};

NUVREX_TEST(TestDesignScenario)
#include "tst_designscenario.moc"
