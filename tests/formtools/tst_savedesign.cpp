// The save of a design: the statements exactly as a recording connection receives them, what the
// file engine keeps, one transaction for the whole save, and the guards before it (connection,
// system password).
#include "designwintest.h"
#include "testregistry.h"

#include "core/db/recordingbackend.h"
#include "core/formdesign/scriptevents.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"

using namespace designwin;

namespace {

const QString kRowSelect = QStringLiteral("SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = ? AND FORMDETAY.OBJEADI = ?");

QStringList formdetayColumns()
{
    QStringList columns;
    for (const char *c : {"FORMDETAYID", "FORMADI", "OBJEADI", "CLASSNAME", "PARENT", "UST", "SOL", "YUKSEKLIK", "GENISLIK",
                          "GORUNUR", "SIRALAMA", "CAPTION", "ALANADI", "TABLOADI", "ALANTIPI", "ALANUZUNLUK", "ALANETIKETI",
                          "SECIMLISTESI", "LVERIKAYNAGI", "LTABLOSQL", "LLISTEALANI", "LKEYALANI", "SAHIBI", "ETIKETUZAKLIGI"})
        columns << QString::fromLatin1(c);
    return columns;
}

// A form designed on a connection that records what it is sent (the password is read from the
// framework's own file database).
struct Recorded {
    explicit Recorded(const QString &name = QStringLiteral("FCari"))
        : db(coretest::recordingServer(&rec))
        , f(db.get(), name)
    {
        rec->answer(kRowSelect, core::RecordingBackend::table(formdetayColumns(), {}));
        f.form->resize(1024, 768);
        f.show();
        tool = f.startDesign();
        rec->clear();
    }
    TFDebugForm *scriptWindow() const { return qobject_cast<TFDebugForm *>(f.designer->ScriptForm()); }
    // The statements without the row look-ups of the writer.
    QStringList sent() const
    {
        QStringList texts;
        for (const QString &t : rec->texts())
            if (t != kRowSelect)
                texts << t;
        return texts;
    }

    Station st;
    core::RecordingBackend *rec = nullptr;
    std::unique_ptr<TMoravinDB> db;
    Form f;
    QPointer<TFToolForm> tool;
};

// The stand-in form designed on the framework's file database, its FORMLAR row present.
struct OnFile {
    OnFile()
        : f(&st.db())
    {
        st.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT) VALUES ('FMusteri', 'var eski;')"));
        f.show();
        tool = f.startDesign();
    }
    QStringList stored()
    {
        QStringList rows;
        for (const QVariantList &r : st.db().OpenQuery(QStringLiteral("SELECT OBJEADI, PARENT, SOL, UST FROM FORMDETAY ORDER BY OBJEADI")).rows)
            rows << QStringLiteral("%1<%2 %3,%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
        return rows;
    }
    QString script() { return coretest::scalar(st.db(), QStringLiteral("SELECT FSCRIPT FROM FORMLAR WHERE FORMADI='FMusteri'")).toString(); }

    Station st;
    Form f;
    QPointer<TFToolForm> tool;
};

} // namespace

class TestSaveDesign : public QObject
{
    Q_OBJECT

private slots:
    // The window state: a maximised form only its state, any other its size after a literal 0.
    void windowState_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("statement");
        QTest::newRow("normal") << false << "UPDATE FORMLAR SET WSTATE=1,WIDTH=01024,HEIGHT=0768 WHERE FORMADI='FCari'";
        QTest::newRow("maximised") << true << "UPDATE FORMLAR SET WSTATE=2 WHERE FORMADI='FCari'";
    }
    void windowState()
    {
        QFETCH(bool, maximised);
        QFETCH(QString, statement);
        Recorded t;
        if (maximised)
            t.f.form->showMaximized();
        QCOMPARE(t.f.form->isMaximized(), maximised);
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.sent().value(3), statement);
    }

    // The file engine reads the numbers after the literal 0 as they were meant.
    void windowSizeReadsBackOnTheFileEngine()
    {
        OnFile t;
        t.f.form->resize(1024, 768);
        QVERIFY(t.tool->SaveDesign());
        const QVariantList row =
            t.st.db().OpenQuery(QStringLiteral("SELECT WSTATE, WIDTH, HEIGHT FROM FORMLAR WHERE FORMADI='FMusteri'")).rows.first();
        QCOMPARE(row, (QVariantList{1, 1024, 768}));
    }

    // Deleted controls go in one DELETE (a control added and deleted writes no row); the changed
    // ones are written; the script and its bindings follow. A second save without changes runs
    // only the three UPDATEs.
    void statementsOfTwoSaves()
    {
        Recorded t;
        TEDesigner *d = t.f.formDesigner();
        QWidget *edit = d->insertControl(QStringLiteral("TcxDBTextEdit"), t.f.Panel3, {8, 8});
        d->insertControl(QStringLiteral("TcxLabel"), t.f.Panel3, {8, 40});
        QWidget *label2 = d->insertControl(QStringLiteral("TcxLabel"), t.f.Panel3, {8, 80});
        d->select(edit);
        d->toggleSelected(label2);
        t.tool->eveDelete();
        TEScripter *scripter = t.f.designer->Scripter();
        scripter->setSource(QStringLiteral("procedure Button1Click(Sender);\nbegin\nend;\n"));
        scripter->compile();
        BindScriptEvents(t.f.form.get(), QStringLiteral("Button1,OnClick,Button1Click\r\n"), *scripter);
        t.scriptWindow()->ScriptMemo->setPlainText(QStringLiteral("procedure Button1Click(Sender);\nbegin\n  ShowMessage('Tamam');\nend;\n"));

        QVERIFY(t.tool->SaveDesign());
        const QString updates[] = {
            QStringLiteral("UPDATE FORMLAR SET FSCRIPT='procedure Button1Click(Sender);\nbegin\n  ShowMessage(''Tamam'');\nend;\n' "
                           "WHERE FORMADI='FCari'"),
            QStringLiteral("UPDATE FORMLAR SET SCRIPTEVENTS='Button1,OnClick,Button1Click\r\n' WHERE FORMADI='FCari'"),
            QStringLiteral("UPDATE FORMLAR SET WSTATE=1,WIDTH=01024,HEIGHT=0768 WHERE FORMADI='FCari'"),
        };
        const QStringList first = t.sent();
        QCOMPARE(first.size(), 7);
        QCOMPARE(first[0], QStringLiteral("BEGIN TRANSACTION"));
        QCOMPARE(first[1], QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI='FCari' AND OBJEADI IN ('cxDBTextEdit1','cxLabel2') "));
        QVERIFY(first[2].startsWith(QLatin1String("INSERT INTO [FORMDETAY]")));
        QCOMPARE(first.mid(3, 3), (QStringList{updates[0], updates[1], updates[2]}));
        QCOMPARE(first[6], QStringLiteral("COMMIT TRANSACTION"));
        QVariantList written;
        for (const core::RecordingBackend::Statement &s : t.rec->statements)
            if (s.sql.startsWith(QLatin1String("INSERT")))
                written << s.binds;
        QVERIFY(written.contains(QStringLiteral("cxLabel1")));
        QVERIFY(!written.contains(QStringLiteral("cxDBTextEdit1")));
        QVERIFY(!written.contains(QStringLiteral("cxLabel2")));
        QVERIFY(t.tool->RemovedNames.isEmpty());
        QVERIFY(t.tool->ChangedControls.isEmpty());

        t.rec->clear();
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.rec->texts(), (QStringList{"BEGIN TRANSACTION", updates[0], updates[1], updates[2], "COMMIT TRANSACTION"}));
    }

    // The form's name is quoted like every other value.
    void theFormNameIsQuoted()
    {
        Recorded t(QStringLiteral("F'X"));
        Form::named(new QLineEdit(t.f.Panel3), "Y")->show();
        t.f.formDesigner()->select(t.f.find(QStringLiteral("Y")));
        t.tool->eveDelete();
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.sent().value(1), QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI='F''X' AND OBJEADI IN ('Y') "));
        QCOMPARE(t.sent().value(4), QStringLiteral("UPDATE FORMLAR SET WSTATE=1,WIDTH=01024,HEIGHT=0768 WHERE FORMADI='F''X'"));
    }

    // Panel3 is never a row; the controls on it that were touched are, and a panel's controls
    // follow it. A control whose parent never had a window is left out.
    void whichControlsAreWritten()
    {
        OnFile t;
        TEDesigner *d = t.f.formDesigner();
        emit d->moveSizeControl(t.f.Panel3);
        drag(t.f.E1, {3, 3}, {19, 3});
        auto *hidden = Form::named(new QFrame(t.f.Panel3), "PanelH");
        hidden->hide();
        auto *inner = Form::named(new QLineEdit(hidden), "E9");
        emit d->moveSizeControl(inner);
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.stored(), QStringList{"E1<PanelB 26,10"});

        drag(t.f.PanelB, {3, 3}, {19, 3});
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.stored(), (QStringList{"E1<PanelB 26,10", "E2<PanelB 10,40", "PanelB<Panel3 316,10"}));
        QCOMPARE(coretest::scalar(t.st.db(), QStringLiteral("SELECT COUNT(*) FROM FORMDETAY WHERE FORMADI='FMusteri'")).toInt(), 3);
    }

    // A refused row ends the save with nothing stored: the DELETE and the rows before it are
    // undone, the script is not written, the lists wait for the next save, and the error is
    // shown. The same save goes through once the refusal is gone.
    void aFailureStoresNothing()
    {
        OnFile t;
        TMoravinDB &db = t.st.db();
        db.ExecSQL(QStringLiteral("INSERT INTO FORMDETAY (FORMADI, OBJEADI) VALUES ('FMusteri', 'X1')"));
        db.ExecSQL(QStringLiteral("CREATE TRIGGER SECOND_REFUSED BEFORE INSERT ON FORMDETAY WHEN (SELECT COUNT(*) FROM FORMDETAY) >= 1 "
                                  "BEGIN SELECT RAISE(ABORT, 'ikinci satır reddedildi'); END"));
        auto *x1 = Form::named(new QLineEdit(t.f.Panel3), "X1");
        x1->show();
        click(x1, {3, 3});
        t.tool->eveDelete();
        drag(t.f.E1, {3, 3}, {19, 3});
        drag(t.f.E2, {3, 3}, {19, 3});
        t.f.designer->Scripter()->setSource(QStringLiteral("var eski;"));
        qobject_cast<TFDebugForm *>(t.f.designer->ScriptForm())->ScriptMemo->setPlainText(QStringLiteral("var yeni;"));

        QVERIFY(!t.tool->SaveDesign());
        QCOMPARE(t.stored(), QStringList{"X1< 0,0"});
        QCOMPARE(t.script(), QStringLiteral("var eski;"));
        QCOMPARE(t.tool->RemovedNames, QStringLiteral("'X1'"));
        QCOMPARE(t.tool->ChangedControls, (QList<QPointer<QWidget>>{t.f.E1, t.f.E2}));
        QVERIFY(t.st.dialogs().lastText().contains(QStringLiteral("ikinci satır reddedildi")));
        QVERIFY(!t.tool->DetailSet);
        QVERIFY(!db.InTransaction());

        db.ExecSQL(QStringLiteral("DROP TRIGGER SECOND_REFUSED"));
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.stored(), (QStringList{"E1<PanelB 26,10", "E2<PanelB 26,40"}));
        QCOMPARE(t.script(), QStringLiteral("var yeni;"));
        QVERIFY(t.tool->RemovedNames.isEmpty());
        QVERIFY(t.tool->ChangedControls.isEmpty());
    }

    // Without a connection, or with the system password refused, nothing is written and the
    // lists stay.
    void guards_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("passwordAsks");
        QTest::newRow("no connection") << false << "Connection not defined" << 0;
        QTest::newRow("password refused") << true << "Bu İşlemi Yapmak İçin Yetkiniz Yok !" << 1;
    }
    void guards()
    {
        QFETCH(bool, connected);
        QFETCH(QString, message);
        QFETCH(int, passwordAsks);
        Recorded t;
        drag(t.f.E1, {3, 3}, {19, 3});
        t.st.passwordAsks = 0;
        t.st.passwordRight = false;
        if (!connected)
            t.f.designer->setConnection(nullptr);
        t.tool->button(QStringLiteral("Save to file"))->click();
        QVERIFY(t.rec->statements.isEmpty());
        QCOMPARE(t.st.dialogs().texts(), QStringList{message});
        QCOMPARE(t.st.passwordAsks, passwordAsks);
        QCOMPARE(t.tool->ChangedControls, QList<QPointer<QWidget>>{t.f.E1});
    }
};

NUVREX_TEST(TestSaveDesign)
#include "tst_savedesign.moc"
