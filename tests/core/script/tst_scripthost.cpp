// What scripts see of host objects: the usual property names and Qt properties of any object,
// its named children, datasets and fields, members a host class adds, and the errors for
// members that do not exist.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/script/engine.h"
#include "core/script/tescripter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using script::Args;
using script::ScriptError;
using script::Value;

namespace {

// A form "Frm" with a panel holding Edit1, a label, a button and a check box.
struct Form {
    // Edit1 is parented to Panel1 rather than to the form, so rows that reach it as Edit1,
    // Panel1.Edit1 or Frm.Panel1.Edit1 show that names are found at any depth. The non-ASCII
    // window title lets the Caption row check that such text comes back unchanged.
    Form()
    {
        form.setObjectName(QStringLiteral("Frm"));
        form.setWindowTitle(QStringLiteral("Başlık"));
        auto *panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("Panel1"));
        edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("Edit1"));
        label = new QLabel(&form);
        label->setObjectName(QStringLiteral("Label1"));
        button = new QPushButton(&form);
        button->setObjectName(QStringLiteral("Button1"));
        check = new QCheckBox(&form);
        check->setObjectName(QStringLiteral("CheckBox1"));
    }
    // The form is held by value and owns every widget created above through Qt parenting.
    // Destroying a Form deletes them all. A widget deleted earlier has already left the form's
    // children, so it is not deleted twice.
    QWidget form;
    QLineEdit *edit;
    QLabel *label;
    QPushButton *button;
    QCheckBox *check;
};

// Returns the error's message, including its line and column, or an empty string when the script
// ran to the end. Tests therefore compare against QString() for success. Only ScriptError is
// caught; any other exception leaves the test.
QString run(script::Engine &e, const QString &source)
{
    e.setSource(source);
    try {
        e.execute();
    } catch (const ScriptError &err) {
        return err.message();
    }
    return QString();
}

} // namespace

// Each test builds its own Form and scripter. No script state carries over between rows.
class TestScriptHost : public QObject
{
    Q_OBJECT

private slots:
    // Expected numbers are written with a decimal comma, which is how the engine turns a Double
    // into text in these tests.
    void usualNamesAndQtProperties_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result"); // VarToStr of r
        QTest::newRow("Text of an edit") << "Edit1.Text := 'abc'; r := EDIT1.text" << "abc";
        // 5 + 0.5 gives the Double 5.5. Assigned to the Text property, it becomes the text "5,5".
        QTest::newRow("a number written as text") << "Edit1.Text := 5 + 0.5; r := Edit1.Text" << "5,5";
        // On a label, Caption and Text both reach the same text, so one assignment reads back
        // twice and gives "LL".
        QTest::newRow("Caption of a label") << "Label1.Caption := 'L'; r := Label1.Caption + Label1.Text" << "LL";
        QTest::newRow("Caption of a button") << "Button1.Caption := 'Tamam'; r := Button1.Caption" << "Tamam";
        // Self is the form given to TEScripter: setting Self.Caption changes what Frm.Caption
        // reads. The first read returns the title set in the Form constructor.
        QTest::newRow("Caption of the form") << "r := Frm.Caption; Self.Caption := 'Yeni'; r := r + Frm.Caption"
                                             << "BaşlıkYeni";
        // (5 + 6) gives 11 and (70 * 20) gives 1400. All four geometry names are read back after
        // being written.
        QTest::newRow("geometry") << "Edit1.Left := 5; Edit1.Top := 6; Edit1.Width := 70; Edit1.Height := 20;\n"
                                     "r := IntToStr(Edit1.Left + Edit1.Top) + ' ' + IntToStr(Edit1.Width * Edit1.Height)"
                                  << "11 1400";
        // Label1.Visible reads True even though the form is never shown. Visible therefore follows
        // the widget's own hidden flag, not whether it is on screen.
        QTest::newRow("Visible and Enabled") << "Edit1.Visible := False; Button1.Enabled := False;\n"
                                                "r := VarToStr(Edit1.Visible) + VarToStr(Button1.Enabled) + VarToStr(Label1.Visible)"
                                             << "FalseFalseTrue";
        // Label1.Tag was never set and reads 0, so IntToStr(9 + 0) gives "9". Name returns the
        // object name "Edit1".
        QTest::newRow("Hint Name Tag") << "Edit1.Hint := 'ipucu'; Edit1.Tag := 9;\n"
                                          "r := Edit1.Hint + Edit1.Name + IntToStr(Edit1.Tag + Label1.Tag)"
                                       << "ipucuEdit19";
        // MAXLENGTH must be set before Text: QLineEdit itself cuts the six characters to four.
        // Reversing the two statements would leave "abcdef".
        QTest::newRow("Qt properties without regard to case") << "Edit1.MAXLENGTH := 4; Edit1.Text := 'abcdef'; "
                                                                 "CheckBox1.checked := True; r := Edit1.Text + VarToStr(CheckBox1.Checked)"
                                                              << "abcdTrue";
        QTest::newRow("named children at any depth") << "Frm.Panel1.Edit1.Text := 'x'; r := Panel1.Edit1.Text + Edit1.Text"
                                                     << "xx";
        // Sender is registered as nullptr by usualNamesAndQtProperties, so it compares equal to
        // nil. One widget reached by two paths compares equal to itself.
        QTest::newRow("objects compare") << "o := Edit1; r := VarToStr((o = Frm.Panel1.Edit1) and (o <> Label1) and (Sender = nil))"
                                         << "True";
        // with over objects: a name is the object's member when it has one
        QTest::newRow("with over a component") << "with Edit1 do begin Text := 'abc'; Tag := 3; Left := 7 end;\n"
                                                  "r := Edit1.Text + IntToStr(Edit1.Tag + Edit1.Left)"
                                               << "abc10";
        // Inside with Edit1, Text is the edit's property while s, which the edit lacks, stays the
        // script variable. s therefore ends as 'dış' + '!'.
        QTest::newRow("names the object lacks keep their meaning")
            << "var s: string; begin s := 'dış'; with Edit1 do begin Text := s; s := Text + '!' end; r := s end." << "dış!";
        // QWidget has an x property, yet the x the script declared wins inside the with. 3 + 1
        // gives 4, and Tag then stores 4.
        QTest::newRow("a variable the script declares is no bare Qt property of the object")
            << "var x: Integer; begin x := 3; with Edit1 do begin x := x + 1; Tag := x end; r := Edit1.Tag end." << "4";
        // maxLength is neither declared nor read by the script. Inside the with it therefore
        // resolves to the edit's property.
        QTest::newRow("a name the script only assigns may be one") << "with Edit1 do maxLength := 4; r := Edit1.MaxLength"
                                                                   << "4";
        // Panel1's Name hides the form's Name because the innermost with is searched first.
        QTest::newRow("the innermost with first") << "with Frm do with Panel1 do Edit1.Text := Name; r := Edit1.Text"
                                                  << "Panel1";
        // n and i are not members of the edit and stay script variables. Inc adds 1 + 2 + 3 for a
        // total of 6.
        QTest::newRow("loops and Inc inside a with") << "n := 0; with Edit1 do for i := 1 to 3 do Inc(n, i); r := n" << "6";
        // A bare Hide inside the with calls the widget's hide, after which Visible reads False.
        QTest::newRow("a method called without parentheses") << "with Edit1 do begin Hide; r := VarToStr(Visible) end"
                                                             << "False";
    }
    // Sender must be registered before running because the "objects compare" row reads it. A row
    // that does not need it is unaffected.
    void usualNamesAndQtProperties()
    {
        QFETCH(QString, source);
        QFETCH(QString, result);
        Form f;
        TEScripter e(&f.form);
        e.registerObject(QStringLiteral("Sender"), nullptr);
        // Success is checked first, so a failing row reports the error text rather than a wrong r.
        QCOMPARE(run(e, source), QString());
        QCOMPARE(e.variable(QStringLiteral("r")).toString(), result);
    }

    // Checks the Qt widgets directly, which proves assignments reach them. isHidden is used
    // because the unshown form would make isVisible false for every widget.
    void settingReachesTheWidget()
    {
        Form f;
        TEScripter e(&f.form);
        QCOMPARE(run(e, QStringLiteral("Edit1.Text := 'x'; Edit1.Left := 5; Edit1.Visible := False; Button1.Caption := 'B'")),
                 QString());
        QCOMPARE(f.edit->text(), QStringLiteral("x"));
        QCOMPARE(f.edit->x(), 5);
        QVERIFY(f.edit->isHidden());
        QCOMPARE(f.button->text(), QStringLiteral("B"));
    }

    // Positions are 1-based. The column points at the member name: in "Edit1.Foo", column 7 is the
    // F.
    void faultsOfMembers_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown member written") << "Edit1.Foo := 1" << "Unknown member 'Foo' of class QLineEdit (line 1, column 7)";
        // The fault is on the second source line: column 13 is where Bar starts after "r :=
        // Label1.".
        QTest::newRow("unknown member read") << "x := 1;\nr := Label1.Bar" << "Unknown member 'Bar' of class QLabel (line 2, column 13)";
        QTest::newRow("read-only property") << "Edit1.acceptableInput := True"
                                            << "Property 'acceptableInput' of class QLineEdit is read-only (line 1, column 7)";
        // Column 18 is the Text after "o.". o held nil, so the lookup fails on the object, not on
        // the name.
        QTest::newRow("member of nil") << "o := nil; r := o.Text" << "Member 'Text' of a nil object (line 1, column 18)";
        // SetFocus takes no argument, so one argument is reported at the method's name.
        QTest::newRow("method arguments") << "Edit1.SetFocus(1)" << "Wrong number of arguments for 'SetFocus' (line 1, column 7)";
        QTest::newRow("unknown component") << "Edit2.Text := ''" << "Undeclared identifier 'Edit2' (line 1, column 1)";
        QTest::newRow("a name neither the object nor the script has")
            << "with Edit1 do\n  Foo := Txt" << "Undeclared identifier 'Txt' (line 2, column 10)";
    }
    void faultsOfMembers()
    {
        QFETCH(QString, source);
        QFETCH(QString, error);
        Form f;
        TEScripter e(&f.form);
        QCOMPARE(run(e, source), error);
    }

    // P is set up once and then called twice. After the label is deleted, the second call reports
    // the name as undeclared rather than using the freed widget, so names are looked up again at
    // each call.
    void componentRemovedAfterCompiling()
    {
        Form f;
        TEScripter e(&f.form);
        e.setSource(QStringLiteral("procedure P; begin Label1.Caption := 'x' end;"));
        e.callRoutine(QStringLiteral("P"));
        // Deleting the child detaches it from the form. f.label dangles from here on and is not
        // used again.
        delete f.label;
        try {
            e.callRoutine(QStringLiteral("P"));
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Undeclared identifier 'Label1'"));
        }
        // A component of that name made again is found again.
        auto *again = new QLabel(&f.form);
        // The new name is in lower case while P says Label1. The next call finding it shows that
        // the lookup ignores case.
        again->setObjectName(QStringLiteral("label1"));
        e.callRoutine(QStringLiteral("P"));
        QCOMPARE(again->text(), QStringLiteral("x"));
    }

    // Three rows get ADET 1, 2 and 3, and each has TUTAR 2.5 and TARIH 46387.75. In the expected
    // text, the .75 part of that serial shows as 18:00:00.
    void dataSetsAndFields()
    {
        coretest::Station st;
        auto db = st.fileDb();
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, KODU VARCHAR(10), ADET INTEGER, "
                                   "TUTAR REAL, TARIH DATETIME)"));
        for (int i = 1; i <= 3; ++i)
            db->ExecSQL(QStringLiteral("INSERT INTO T (KODU, ADET, TUTAR, TARIH) VALUES (?, ?, 2.5, 46387.75)"),
                        {QStringLiteral("K%1").arg(i), i});
        // The dataset is a child of fsdm, so the script reaches it as FSDM.q, just as a form
        // reaches its named child widgets.
        QObject fsdm;
        fsdm.setObjectName(QStringLiteral("FSDM"));
        auto *ds = new TDDSet(&fsdm);
        ds->setObjectName(QStringLiteral("q"));
        ds->setConnection(db.get());
        ds->CommandText = QStringLiteral("SELECT * FROM T ORDER BY ID");
        // A plain Engine, not a TEScripter, so the script sees only what is registered here.
        script::Engine e;
        e.registerObject(QStringLiteral("FSDM"), &fsdm);
        // The loop sums ADET as 1 + 2 + 3 = 6, and the field name 'adet' matches regardless of
        // case. First returns to ID 1. Edit and Post then store 'Z' + 'K1' and 1.25. f keeps
        // pointing at the KODU field, so IsNull reads False afterwards.
        const QString source = QStringLiteral(
            "FSDM.q.Open; n := 0;\n"
            "while not FSDM.q.Eof do begin n := n + FSDM.q.FieldByName('adet').AsInteger; FSDM.q.Next end;\n"
            "FSDM.q.First; f := FSDM.q.FieldByName('KODU');\n"
            "FSDM.q.Edit; f.Value := 'Z' + f.AsString; FSDM.q.FieldByName('TUTAR').AsFloat := 1.25; FSDM.q.Post;\n"
            "d := FSDM.q.FieldByName('TARIH').AsDateTime;\n"
            "r := IntToStr(n) + ' ' + IntToStr(FSDM.q.RecordCount) + ' ' + FSDM.q.FieldByName('KODU').Value + ' ' + "
            "FloatToStr(FSDM.q.FieldByName('TUTAR').Value) + ' ' + DateTimeToStr(d) + ' ' + VarToStr(f.IsNull)");
        QCOMPARE(run(e, source), QString());
        // Parts in order: the sum 6, RecordCount 3, the posted KODU, the posted TUTAR with a
        // decimal comma, TARIH as date and time, and f.IsNull.
        QCOMPARE(e.variable(QStringLiteral("r")).toString(), QStringLiteral("6 3 ZK1 1,25 31.12.2026 18:00:00 False"));
        // Posted through the dataset's own statements.
        auto check = st.fileDb();
        QCOMPARE(check->OpenQuery(QStringLiteral("SELECT KODU FROM T WHERE ID = 1")).rows.value(0).value(0).toString(),
                 QStringLiteral("ZK1"));
        // The dataset raises this fault with its own name q in front. Column 13 is where
        // FieldByName starts.
        QCOMPARE(run(e, QStringLiteral("x := FSDM.q.FieldByName('YOK')")),
                 QStringLiteral("q: Alan bulunamadı: 'YOK' (line 1, column 13)"));
    }

    // Members registered on QWidget also serve QLineEdit and QLabel. Marker stores its value in
    // the dynamic Qt property "m", so a widget whose Marker was never set reads it as an empty
    // string.
    void registeredClassMembers()
    {
        Form f;
        TEScripter e(&f.form);
        // Bound to a base class, the member serves the derived classes too.
        e.registerClass(QStringLiteral("QWidget"))
            .method(QStringLiteral("Twice"), 1, [](const Value &self, const Args &a) {
                // a[0] can be read without a check because the method is registered with one
                // argument and the engine refuses any other count, as the last check below shows.
                return Value(self.toObject()->objectName() + QString::number(a[0].toInteger() * 2));
            })
            .property(QStringLiteral("Marker"), [](const Value &self) { return Value(self.toObject()->property("m").toString()); },
                      [](const Value &self, const Value &v) { self.toObject()->setProperty("m", v.toString()); });
        e.registerClass(QStringLiteral("TField")).property(QStringLiteral("Shout"), [](const Value &self) {
            return Value(self.ref()->name.toUpper());
        });
        // Edit1.Twice(4) gives "Edit1" + "8", Edit1.Marker gives "m1", and Label1.Marker is empty,
        // for a total of "Edit18m1".
        QCOMPARE(run(e, QStringLiteral("Edit1.Marker := 'm1'; r := Edit1.Twice(4) + Edit1.Marker + Label1.Marker")), QString());
        QCOMPARE(e.variable(QStringLiteral("r")).toString(), QStringLiteral("Edit18m1"));
        // With no arguments the count check fails at Twice, column 13, before the lambda could
        // index a.
        QCOMPARE(run(e, QStringLiteral("r := Label1.Twice")),
                 QStringLiteral("Wrong number of arguments for 'Twice' (line 1, column 13)"));
    }

    // A field value kept in a global outlives its dataset. Using it afterwards must report the
    // freed object, not touch freed memory.
    void fieldOfAFreedDataSet()
    {
        script::Engine e;
        auto *ds = new core::DataSet;
        ds->setObjectName(QStringLiteral("ds"));
        e.registerObject(QStringLiteral("DS"), ds);
        // FieldOf builds a field value from whatever object it is given and the fixed name KODU.
        e.registerFunction(QStringLiteral("FieldOf"), 1, [](const Args &a) {
            return Value::field(a[0].toObject(), QStringLiteral("KODU"));
        });
        // f is declared at the top level, so the value Keep stores is still there when Use runs in
        // a later call.
        e.setSource(QStringLiteral("var f; procedure Keep; begin f := FieldOf(DS) end;\n"
                                   "procedure Use; begin r := f.AsString end;"));
        e.callRoutine(QStringLiteral("Keep"));
        // ds has no parent, so the test owns it and frees it here, between the two calls.
        delete ds;
        try {
            e.callRoutine(QStringLiteral("Use"));
            QFAIL("no error");
        } catch (const ScriptError &err) {
            QCOMPARE(err.plainMessage(), QStringLiteral("Object 'KODU' has been freed"));
        }
    }
};

NUVREX_TEST(TestScriptHost)
#include "tst_scripthost.moc"
