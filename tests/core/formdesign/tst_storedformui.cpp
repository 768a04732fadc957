// A stored form used as a person would: an editor the stored rows added takes typing into the
// table, and a button bound to a script routine runs it when clicked.
#include "storedformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/textedits.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/forms/formhooks.h"
#include "core/script/eventtable.h"

#include <QApplication>
#include <QTest>

using storedformtest::controlRow;
using storedformtest::Form;
using storedformtest::storeRow;

class TestStoredFormUi : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with the form-design hooks installed, and cleanup empties the
    // designer-attach and script-event hooks so no later test inherits them.
    void init() { core::InstallFormDesignHooks(); }
    void cleanup()
    {
        core::formhooks::setAttachDesigner({});
        core::formhooks::setRunScriptEvent({});
    }

    void typedTextIsStoredAndTheButtonRunsItsRoutine()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        // The customer row is seeded with the old title, so the editor must show "Eski" before any
        // typing.
        db.ExecSQL(QStringLiteral("INSERT INTO MUSTERI (KODU, UNVAN) VALUES ('M1', 'Eski')"));
        QVariantMap row = controlRow(QStringLiteral("TcxDBTextEdit"), QStringLiteral("cxDBTextEdit1"), QStringLiteral("Panel3"),
                                     {20, 60, 200, 24}, true, 1);
        // TABLOADI names the dataset and ALANADI the field that the stored editor is bound to,
        // here MUSTERI.UNVAN through dsMusteri.
        row.insert(QStringLiteral("TABLOADI"), QStringLiteral("dsMusteri"));
        row.insert(QStringLiteral("ALANADI"), QStringLiteral("UNVAN"));
        storeRow(db, row);
        // The stored script calls inherited and then copies the editor's text into the button
        // caption; SCRIPTEVENTS ties Button1's OnClick to that routine.
        db.ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT, SCRIPTEVENTS) VALUES (?,?,?)"),
                   {QStringLiteral("FMusteri"),
                    QStringLiteral("procedure Button1Click(Sender);\nbegin\n  inherited;\n"
                                   "  Button1.Caption := cxDBTextEdit1.Text;\nend;\n"),
                    QStringLiteral("Button1,OnClick,Button1Click\r\n")});

        Form f(nullptr);
        f.tMusteri->setConnection(&db);
        int clicks = 0;
        // The form's own handler only counts clicks, so a count of 1 later shows that the script's
        // inherited call reached it.
        script::setEvent(f.Button1, QStringLiteral("OnClick"), [&] { ++clicks; });
        // Attaching the designer is what turns the stored row into the cxDBTextEdit1 child under
        // Panel3 that findChild looks up below.
        core::formhooks::AttachDesigner({f.form.get(), f.designer, f.Panel3, &db});
        f.tMusteri->Open();
        f.form->show();
        // The window must be active for the key clicks to reach the focused editor; the test fails
        // here if it never becomes active.
        QApplication::setActiveWindow(f.form.get());
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));

        QWidget *edit = f.form->findChild<QWidget *>(QStringLiteral("cxDBTextEdit1"));
        QVERIFY(edit);
        QCOMPARE(qobject_cast<TcxDBTextEdit *>(edit)->text(), QStringLiteral("Eski"));
        edit->setFocus();
        // Ctrl+A selects "Eski" so the typed text replaces it instead of being added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Yeni Ünvan"));
        // Post writes the edited record, and the query reads it back from the table to prove that
        // the typing reached the database.
        f.tMusteri->Post();
        QCOMPARE(coretest::scalar(db, QStringLiteral("SELECT UNVAN FROM MUSTERI WHERE KODU='M1'")).toString(),
                 QStringLiteral("Yeni Ünvan"));

        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QCOMPARE(clicks, 1); // inherited first: the form's own handler ran too
        QCOMPARE(f.Button1->text(), QStringLiteral("Yeni Ünvan"));
        // No dialog was shown during the whole run, so the script ran without reporting anything.
        QVERIFY(module.st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestStoredFormUi)
#include "tst_storedformui.moc"
