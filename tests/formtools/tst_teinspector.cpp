// The object inspector TEInspector: the rows it shows of one component and of several, how a
// typed text becomes a value (and what it refuses, keeping the old value), the events with the
// form script's routines, and the grid's editors handing their values over.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/textedits.h"
#include "core/formdesign/designproperties.h"
#include "core/script/eventbroker.h"
#include "core/script/eventtable.h"
#include "core/script/tescripter.h"
#include "formtools/inspector/itemseditor.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace designwin;
using formtools::InspectorButton;
using formtools::InspectorKind;

// A control of the system's own with an enumeration, a number with a fraction and a value that
// cannot be set.
class TMeter : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Style Style READ style WRITE setStyle)
    Q_PROPERTY(double Ratio READ ratio WRITE setRatio)
    Q_PROPERTY(QString Serial READ serial)
public:
    // The names listed here are what the inspector shows and accepts for Style: valuesShown
    // expects getValuesList to give them in this order, and valuesSet expects a typed "msdigits"
    // to land on msDigits.
    enum Style { msNeedle, msBar, msDigits };
    Q_ENUM(Style)
    using QWidget::QWidget;
    Style style() const { return m_style; }
    void setStyle(Style s) { m_style = s; }
    double ratio() const { return m_ratio; }
    void setRatio(double r) { m_ratio = r; }
    // Serial has a READ accessor and no WRITE, so valuesRefused uses it for the "Cannot assign to
    // a read-only property" case; the text it returns never changes.
    QString serial() const { return QStringLiteral("M-1"); }

private:
    Style m_style = msNeedle;
    // Ratio starts at 1; valuesSet types "1,5" and expects 1.5 to be stored, so a comma is read as
    // the decimal separator.
    double m_ratio = 1;
};

namespace {

// A form with two text edits, a combo box, a button and a meter on a panel, the customers'
// dataset and its source, and an inspector on the form.
struct Inspected {
    // Every control and data component is created with a parent inside form, so form's destruction
    // frees them all; each test then picks what to inspect with setComponents.
    Inspected()
    {
        // The form's own name takes part in the name checks: valuesRefused expects "FMusteri" to
        // be refused for Edit1 as the name of an existing component.
        form.setObjectName(QStringLiteral("FMusteri"));
        Panel3 = Form::named(new QFrame(&form), "Panel3");
        Edit1 = Form::named(new TcxDBTextEdit(Panel3), "Edit1");
        // Edit1 and Edit2 share Top 5 but differ in Left (10 and 20); severalComponents relies on
        // this, expecting Top to show "5" and Left to show nothing when both are selected.
        Edit1->setGeometry(10, 5, 100, 21);
        Edit2 = Form::named(new TcxDBTextEdit(Panel3), "Edit2");
        Edit2->setGeometry(20, 5, 100, 21);
        Combo1 = Form::named(new TcxDBComboBox(Panel3), "Combo1");
        Button1 = Form::named(new QPushButton(QStringLiteral("Tamam"), Panel3), "Button1");
        Meter1 = Form::named(new TMeter(Panel3), "Meter1");
        // The dataset and its source hang on the form itself, not on Panel3, yet findChild still
        // reaches them and the name checks still count dsMusteri as taken.
        tMusteri = Form::named(new TADODataSet(&form), "tMusteri");
        dsMusteri = Form::named(new TDataSource(&form, tMusteri), "dsMusteri");
        inspector.setRoot(Panel3);
    }
    // Reads a property by path through core::designProperty and turns it into comparable text: an
    // object gives its objectName and a non-empty string list its items joined by '|', so Items
    // "Nakit","Kart" reads "Nakit|Kart". Anything else goes through QVariant::toString.
    QString value(QObject *c, const QString &path) const
    {
        QVariant v;
        core::designProperty(c, path, v);
        if (auto *o = v.value<QObject *>())
            return o->objectName();
        // The join is taken only when the variant really holds a QStringList with items; an empty
        // list or any other type falls back to toString.
        return v.toStringList().isEmpty() || v.typeId() != QMetaType::QStringList ? v.toString() : v.toStringList().join('|');
    }
    QString shown(const QString &path) const
    {
        for (const formtools::InspectorRow &r : inspector.rows())
            if (r.path == path)
                return r.value;
        return QStringLiteral("<none>");
    }

    // Members are built in declaration order and destroyed in reverse, so st exists before the
    // inspector and outlives it; the tests read st.dialogs() to see the messages a refused value
    // raises.
    Station st;
    // form is a value member, so its parent-child ownership deletes the raw pointers below when
    // Inspected goes away; they are not deleted separately.
    QWidget form;
    QFrame *Panel3;
    TcxDBTextEdit *Edit1;
    TcxDBTextEdit *Edit2;
    TcxDBComboBox *Combo1;
    QPushButton *Button1;
    TMeter *Meter1;
    TADODataSet *tMusteri;
    TDataSource *dsMusteri;
    TEInspector inspector;
};

// Keeps the inspector's row order, so rowsAreTheSystemsOwn can compare the list against a sorted
// copy.
QStringList paths(const QList<formtools::InspectorRow> &rows)
{
    QStringList out;
    for (const formtools::InspectorRow &r : rows)
        out << r.path;
    return out;
}

} // namespace

class TestTEInspector : public QObject
{
    Q_OBJECT

private slots:
    // The property table and what the system's classes declare, parts walked into as paths; the
    // editor each kind gets.
    void rowsOfAnEditor_data()
    {
        // Kind and button are kept as int, so rowsOfAnEditor casts the inspector's enum values to
        // int before comparing them.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        QTest::newRow("Name") << "Name" << int(InspectorKind::Text) << int(InspectorButton::None);
        QTest::newRow("Left") << "Left" << int(InspectorKind::Integer) << int(InspectorButton::None);
        QTest::newRow("Visible") << "Visible" << int(InspectorKind::Check) << int(InspectorButton::None);
        QTest::newRow("TabOrder") << "TabOrder" << int(InspectorKind::Integer) << int(InspectorButton::None);
        // A dotted path names a property of a part, here DataSource of the DataBinding part.
        QTest::newRow("data source") << "DataBinding.DataSource" << int(InspectorKind::Component) << int(InspectorButton::List);
        QTest::newRow("data field") << "DataBinding.DataField" << int(InspectorKind::Text) << int(InspectorButton::None);
        QTest::newRow("list source") << "Properties.ListSource" << int(InspectorKind::Component) << int(InspectorButton::List);
        QTest::newRow("list fields") << "Properties.ListFieldNames" << int(InspectorKind::Text) << int(InspectorButton::None);
        QTest::newRow("key fields") << "Properties.KeyFieldNames" << int(InspectorKind::Text) << int(InspectorButton::None);
        // Items is the only row in this table with an Ellipsis button; gridEditors clicks that
        // button to open the lines dialog.
        QTest::newRow("items") << "Properties.Items" << int(InspectorKind::Items) << int(InspectorButton::Ellipsis);
    }
    void rowsOfAnEditor()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, button);
        Inspected t;
        // Combo1 is used because it has both a DataBinding part and a Properties part, so every
        // row in the table applies to it.
        t.inspector.setComponents({t.Combo1});
        // The row is looked up by path and comes back empty if it is absent, so QVERIFY2 can
        // report the missing path instead of the test dereferencing an empty optional.
        const std::optional<formtools::InspectorRow> row = [&]() -> std::optional<formtools::InspectorRow> {
            for (const formtools::InspectorRow &r : t.inspector.rows())
                if (r.path == path)
                    return r;
            return std::nullopt;
        }();
        QVERIFY2(row, qPrintable(path));
        QCOMPARE(int(row->kind), kind);
        // The button type is asked for by path on its own, apart from the row's kind.
        QCOMPARE(int(t.inspector.getButtonType(path)), button);
    }

    // Sorted by path; Qt's own workings are not offered, nor a caption an edit does not have.
    void rowsAreTheSystemsOwn()
    {
        Inspected t;
        t.inspector.setComponents({t.Edit1});
        const QStringList shown = paths(t.inspector.rows());
        // The order must already be case-insensitive: sorting a copy with that comparison must
        // leave it unchanged.
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(shown, sorted);
        // These are the widgets' Qt property names and a caption; an edit must show none of them,
        // while Button1 below does get Caption.
        for (const char *absent : {"text", "readOnly", "objectName", "geometry", "Caption"})
            QVERIFY2(!shown.contains(QLatin1String(absent)), absent);
        t.inspector.setComponents({t.Button1});
        QVERIFY(paths(t.inspector.rows()).contains(QStringLiteral("Caption")));
        // A push button has no DataBinding part, so it gets no data-source row.
        QVERIFY(!paths(t.inspector.rows()).contains(QStringLiteral("DataBinding.DataSource")));
    }

    // Values as the components hold them.
    void valuesShown()
    {
        Inspected t;
        // The values are put on the component before it is selected, and the rows must show them.
        t.Combo1->DataBinding()->setDataSource(t.dsMusteri);
        t.Combo1->Properties()->setItems({"Nakit", "Kart"});
        t.Combo1->setGeometry(7, 8, 100, 21);
        t.inspector.setComponents({t.Combo1});
        QCOMPARE(t.shown("Left"), QStringLiteral("7"));
        // Booleans are shown as "True"/"False", not in Qt's lowercase spelling.
        QCOMPARE(t.shown("Visible"), QStringLiteral("True"));
        QCOMPARE(t.shown("DataBinding.DataSource"), QStringLiteral("dsMusteri"));
        QCOMPARE(t.shown("Properties.ListSource"), QString());
        // Items are shown as lines, each ended by CR LF, the last one included.
        QCOMPARE(t.shown("Properties.Items"), QStringLiteral("Nakit\r\nKart\r\n"));
        t.inspector.setComponents({t.Meter1});
        QCOMPARE(t.shown("Style"), QStringLiteral("msNeedle"));
        QCOMPARE(t.inspector.getValuesList("Style"), (QStringList{"msNeedle", "msBar", "msDigits"}));
        // Meter1 is selected at this point and has no DataBinding part, so the list is empty; with
        // Edit1 selected, dsMusteri is the only source offered.
        QCOMPARE(t.inspector.getValuesList("DataBinding.DataSource"), QStringList());
        t.inspector.setComponents({t.Edit1});
        QCOMPARE(t.inspector.getValuesList("DataBinding.DataSource"), QStringList{"dsMusteri"});
    }

    // A typed text becomes the property's value.
    void valuesSet_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Surrounding blanks are tolerated: " 120" stores 120.
        QTest::newRow("number") << "Edit1" << "Left" << " 120" << "120";
        QTest::newRow("check, any case") << "Edit1" << "Visible" << "false" << "false";
        QTest::newRow("hint") << "Edit1" << "Hint" << "Adı" << "Adı";
        QTest::newRow("tag") << "Edit1" << "Tag" << "7" << "7";
        // A component is found by name regardless of case and stored as the object, whose own
        // spelling value() then reports.
        QTest::newRow("source by name, any case") << "Edit1" << "DataBinding.DataSource" << "dsmusteri" << "dsMusteri";
        QTest::newRow("field") << "Edit1" << "DataBinding.DataField" << "UNVAN" << "UNVAN";
        // The typed CR LF text is split into lines; value() joins the stored list with '|'.
        QTest::newRow("lines") << "Combo1" << "Properties.Items" << "Nakit\r\nKart" << "Nakit|Kart";
        QTest::newRow("enumeration") << "Meter1" << "Style" << "msdigits" << "msDigits";
        QTest::newRow("decimal comma") << "Meter1" << "Ratio" << "1,5" << "1.5";
        QTest::newRow("caption") << "Button1" << "Caption" << "Kaydet" << "Kaydet";
        QTest::newRow("name") << "Edit1" << "Name" << "edtUnvan" << "edtUnvan";
    }
    void valuesSet()
    {
        QFETCH(QString, component);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Inspected t;
        // findChild searches the whole tree below form, so it reaches both Panel3's controls and
        // the components that sit directly on the form.
        QObject *c = t.form.findChild<QObject *>(component);
        t.inspector.setComponents({c});
        QVERIFY(t.inspector.setValue(path, text));
        QCOMPARE(t.value(c, path), stored);
        // A value that is accepted raises no message at all.
        QVERIFY(t.st.dialogs().texts().isEmpty());
    }

    // Refused with a message; the old value stays.
    void valuesRefused_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << "Edit1" << "Left" << "abc" << "'abc' is not a valid integer value";
        QTest::newRow("not a check") << "Edit1" << "Visible" << "belki" << "Invalid property value";
        QTest::newRow("no such source") << "Edit1" << "DataBinding.DataSource" << "dsYok" << "Invalid property value";
        QTest::newRow("not a source") << "Edit1" << "DataBinding.DataSource" << "Button1" << "Invalid property value";
        QTest::newRow("unknown property") << "Edit1" << "Renk" << "1" << "Property Renk does not exist";
        QTest::newRow("no such name") << "Meter1" << "Style" << "msRound" << "Invalid property value";
        QTest::newRow("not a fraction") << "Meter1" << "Ratio" << "x" << "'x' is not a valid floating point value";
        QTest::newRow("read-only") << "Meter1" << "Serial" << "M-2" << "Cannot assign to a read-only property";
        QTest::newRow("name no identifier") << "Edit1" << "Name" << "1edt" << "'1edt' is not a valid component name";
        QTest::newRow("name with a blank") << "Edit1" << "Name" << "edt Ad" << "'edt Ad' is not a valid component name";
        QTest::newRow("name taken") << "Edit1" << "Name" << "Button1" << "A component named Button1 already exists";
        QTest::newRow("name taken, other case") << "Edit1" << "Name" << "dsmusteri" << "A component named dsmusteri already exists";
        QTest::newRow("name of the form") << "Edit1" << "Name" << "FMusteri" << "A component named FMusteri already exists";
    }
    void valuesRefused()
    {
        QFETCH(QString, component);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Inspected t;
        QObject *c = t.form.findChild<QObject *>(component);
        // Edit1 is bound first so that the refused DataSource cases have a non-empty old value;
        // the last comparison then really shows that the value was kept.
        t.Edit1->DataBinding()->setDataSource(t.dsMusteri);
        t.inspector.setComponents({c});
        // The value is read before the attempt and must match afterwards, including for the
        // unknown property "Renk", where both reads give the same text.
        const QString before = t.value(c, path);
        QVERIFY(!t.inspector.setValue(path, text));
        // Exactly one message is expected, worded exactly as in the table, with the typed spelling
        // repeated in it.
        QCOMPARE(t.st.dialogs().texts(), QStringList{message});
        QCOMPARE(t.value(c, path), before);
    }

    // A name may keep its own spelling in another case.
    void nameInAnotherCase()
    {
        Inspected t;
        t.inspector.setComponents({t.Edit1});
        // Only other components' names conflict, so Edit1 may take "EDIT1" although "edit1" would
        // match itself ignoring case.
        QVERIFY(t.inspector.setValue(QStringLiteral("Name"), QStringLiteral("EDIT1")));
        QCOMPARE(t.Edit1->objectName(), QStringLiteral("EDIT1"));
    }

    // Several components: the rows they share, a value only where they agree, no name; a value
    // set goes to all.
    void severalComponents()
    {
        Inspected t;
        t.inspector.setComponents({t.Edit1, t.Edit2});
        // With several components selected, no Name row is offered.
        QVERIFY(!paths(t.inspector.rows()).contains(QStringLiteral("Name")));
        QCOMPARE(t.shown("Left"), QString());
        QCOMPARE(t.shown("Top"), QStringLiteral("5"));
        // A value set on a multiple selection is written to each selected component.
        QVERIFY(t.inspector.setValue(QStringLiteral("Left"), QStringLiteral("30")));
        QCOMPARE(t.Edit1->x(), 30);
        QCOMPARE(t.Edit2->x(), 30);
        QVERIFY(t.inspector.setValue(QStringLiteral("DataBinding.DataSource"), QStringLiteral("dsMusteri")));
        QCOMPARE(t.Edit1->DataBinding()->DataSource(), t.dsMusteri);
        QCOMPARE(t.Edit2->DataBinding()->DataSource(), t.dsMusteri);

        // The rows are the intersection: Left is common to both, while DataBinding (edit only) and
        // Caption (button only) drop out.
        t.inspector.setComponents({t.Edit1, t.Button1});
        const QStringList shared = paths(t.inspector.rows());
        QVERIFY(shared.contains(QStringLiteral("Left")));
        QVERIFY(!shared.contains(QStringLiteral("DataBinding.DataSource")));
        QVERIFY(!shared.contains(QStringLiteral("Caption")));
    }

    // The events tab: the event table's names with the routines bound by the form scripter.
    void eventRows()
    {
        Inspected t;
        TEScripter scripter(&t.form);
        // Two routines are compiled before binding, so P1 exists when the broker binds it.
        scripter.setSource(QStringLiteral("procedure P1; begin end;\nprocedure P2; begin end;"));
        scripter.compile();
        scripter.broker().bind(t.Button1, QStringLiteral("OnClick"), QStringLiteral("P1"), &scripter,
                               script::BindMode::Replace);
        t.inspector.setScripter(&scripter);
        t.inspector.setComponents({t.Button1});
        // Mode 1 is the events tab; Mode() reads back what setMode stored.
        t.inspector.setMode(1);
        QCOMPARE(t.inspector.Mode(), 1);
        QVERIFY(paths(t.inspector.rows()).contains(QStringLiteral("OnEnter")));
        QCOMPARE(t.shown("OnClick"), QStringLiteral("P1"));
        // An event with nothing bound shows empty text.
        QCOMPARE(t.shown("OnEnter"), QString());
        QCOMPARE(t.inspector.getButtonType(QStringLiteral("OnClick")), InspectorButton::List);
        // The event's list offers the compiled routine names in source order.
        QCOMPARE(t.inspector.getValuesList(QStringLiteral("OnClick")), (QStringList{"P1", "P2"}));
    }

    // A routine of the script binds after the compiled handler; a new name is declared in the
    // script window's memo first; an empty value unbinds and the handler runs alone again.
    void bindingEvents()
    {
        Inspected t;
        QStringList ran;
        // A compiled handler is set before any script binding; the expected order "handler",
        // "eski" shows the script routine runs after it.
        script::setEvent(t.Button1, QStringLiteral("OnClick"), [&ran] { ran << QStringLiteral("handler"); });
        TEScripter scripter(&t.form);
        // Log takes one argument and records it, so each script run is visible in ran.
        scripter.registerProcedure(QStringLiteral("Log"), 1, [&ran](const script::Args &a) { ran << a.at(0).toString(); });
        TFDebugForm window;
        window.setScripter(&scripter);
        // compile() is never called in this test, yet the next check expects Eski, the memo's
        // routine, to be offered.
        window.setMemoText(QStringLiteral("procedure Eski;\nbegin\n  Log('eski');\nend;\n"));
        t.inspector.setScripter(&scripter);
        t.inspector.setEditor(&window);
        t.inspector.setComponents({t.Button1});
        t.inspector.setMode(1);

        QCOMPARE(t.inspector.getValuesList(QStringLiteral("OnClick")), QStringList{"Eski"});
        // The routine is typed in lower case; the row then shows the script's spelling "Eski".
        QVERIFY(t.inspector.setValue(QStringLiteral("OnClick"), QStringLiteral("eski")));
        t.Button1->click();
        QCOMPARE(ran, (QStringList{"handler", "eski"}));
        QCOMPARE(t.shown("OnClick"), QStringLiteral("Eski"));

        // Button1Enter does not exist yet: the expectations are a new procedure in the memo, the
        // old Eski text still there, and the routine known to the scripter afterwards.
        QVERIFY(t.inspector.setValue(QStringLiteral("OnEnter"), QStringLiteral("Button1Enter")));
        QVERIFY(window.memoText().contains(QStringLiteral("procedure Button1Enter;")));
        QVERIFY(window.memoText().contains(QStringLiteral("Log('eski');")));
        QVERIFY(scripter.hasRoutine(QStringLiteral("Button1Enter")));
        QCOMPARE(t.shown("OnEnter"), QStringLiteral("Button1Enter"));

        ran.clear();
        // An empty value removes OnClick's binding, so only the compiled handler runs; the single
        // binding left is OnEnter's.
        QVERIFY(t.inspector.setValue(QStringLiteral("OnClick"), QString()));
        t.Button1->click();
        QCOMPARE(ran, QStringList{"handler"});
        QCOMPARE(t.shown("OnClick"), QString());
        QCOMPARE(scripter.broker().bindings().size(), 1);
    }

    // A name that is no identifier, or a script that does not compile, binds nothing.
    void eventsRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("message");
        QTest::newRow("no identifier") << "procedure P1; begin end;" << "1P" << "'1P' is not a valid identifier";
        QTest::newRow("with a blank") << "procedure P1; begin end;" << "P 1" << "'P 1' is not a valid identifier";
        // A broken script raises a message whose text is not fixed here; the empty message column
        // means only the message count is checked.
        QTest::newRow("script broken") << "procedure P1; begin" << "P1" << "";
    }
    void eventsRefused()
    {
        QFETCH(QString, script);
        QFETCH(QString, routine);
        QFETCH(QString, message);
        Inspected t;
        TEScripter scripter(&t.form);
        TFDebugForm window;
        window.setScripter(&scripter);
        window.setMemoText(script);
        t.inspector.setScripter(&scripter);
        t.inspector.setEditor(&window);
        t.inspector.setComponents({t.Button1});
        t.inspector.setMode(1);
        // On refusal nothing is bound and the memo keeps exactly the text it started with.
        QVERIFY(!t.inspector.setValue(QStringLiteral("OnClick"), routine));
        QCOMPARE(t.st.dialogs().texts().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(t.st.dialogs().lastText(), message);
        QVERIFY(scripter.broker().bindings().isEmpty());
        QCOMPARE(window.memoText(), script);
    }

    // The mode changes inside the update bracket rebuild the grid once, at its end.
    void modeInsideTheUpdateBracket()
    {
        Inspected t;
        t.inspector.setComponents({t.Button1});
        // The row count in properties mode, taken before the update bracket opens.
        const int properties = t.inspector.rowCount();
        QVERIFY(properties > 0);
        t.inspector.beginUpdate();
        t.inspector.setMode(1);
        // Inside the bracket the mode change leaves the grid as it was.
        QCOMPARE(t.inspector.rowCount(), properties);
        t.inspector.endUpdate();
        // After endUpdate the grid holds the events rows: OnClick is present and Left is gone,
        // reported by rowOf as -1.
        QCOMPARE(t.inspector.rowCount(), int(t.inspector.rows().size()));
        QVERIFY(t.inspector.rowOf(QStringLiteral("OnClick")) >= 0);
        QCOMPARE(t.inspector.rowOf(QStringLiteral("Left")), -1);
    }

    // The grid's editors: a line, a check box, a list and the lines dialog each set the value.
    void gridEditors()
    {
        Inspected t;
        t.inspector.setComponents({t.Meter1});
        // Column 1 holds the values; editing a cell's text writes it to the component immediately.
        t.inspector.item(t.inspector.rowOf(QStringLiteral("Left")), 1)->setText(QStringLiteral("44"));
        QCOMPARE(t.Meter1->x(), 44);
        // Queued events are let through between edits; the refused Top text below is checked only
        // after such a pass.
        QCoreApplication::processEvents();
        // Unchecking Visible hides the meter.
        t.inspector.item(t.inspector.rowOf(QStringLiteral("Visible")), 1)->setCheckState(Qt::Unchecked);
        QVERIFY(t.Meter1->isHidden());
        QCoreApplication::processEvents();
        // An enumeration gets a non-editable combo box as its cell widget.
        auto *style = qobject_cast<QComboBox *>(t.inspector.cellWidget(t.inspector.rowOf(QStringLiteral("Style")), 1));
        QVERIFY(style);
        QVERIFY(!style->isEditable());
        style->setCurrentIndex(2);
        // QComboBox emits activated only on user interaction, so setCurrentIndex alone would not
        // reach the inspector; the signal is emitted by hand with index 2, msDigits.
        emit style->activated(2);
        QCOMPARE(t.Meter1->style(), TMeter::msDigits);
        // A refused text goes back to what the component holds.
        QCoreApplication::processEvents();
        // "yok" is no number, so the cell must show the meter's current y again once events have
        // run.
        t.inspector.item(t.inspector.rowOf(QStringLiteral("Top")), 1)->setText(QStringLiteral("yok"));
        QCoreApplication::processEvents();
        QCOMPARE(t.inspector.item(t.inspector.rowOf(QStringLiteral("Top")), 1)->text(), QString::number(t.Meter1->y()));

        t.inspector.setComponents({t.Combo1});
        // The modal hook answers only the lines dialog: it fills the memo with three lines and
        // presses BtnTamam; any other modal widget gets 0.
        t.st.onModal = [](QWidget *w) {
            auto *editor = qobject_cast<formtools::ItemsEditor *>(w);
            if (!editor)
                return 0;
            editor->Memo->setPlainText(QStringLiteral("Nakit\nKart\nÇek"));
            editor->BtnTamam->click();
            return editor->result();
        };
        auto *cell = t.inspector.cellWidget(t.inspector.rowOf(QStringLiteral("Properties.Items")), 1);
        QVERIFY(cell);
        // The dialog is opened through the tool button named "Ellipsis" inside the Items cell.
        cell->findChild<QToolButton *>(QStringLiteral("Ellipsis"))->click();
        // The memo's lines, split at '\n', become the combo's items, "Çek" included.
        QCOMPARE(t.Combo1->Properties()->Items(), (QStringList{"Nakit", "Kart", "Çek"}));
    }
};

NUVREX_TEST(TestTEInspector)
#include "tst_teinspector.moc"
