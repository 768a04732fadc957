// The property table of designed forms: geometry, own visibility, caption, hint, name, enabled
// state, tag and Qt properties by name, paths into sub-objects, values refused without a raise,
// the tab order among a parent's tab stops, and which controls may hold others.
#include "testregistry.h"

#include "core/formdesign/designproperties.h"
#include "core/formdesign/designwidgets.h"
#include "core/formdesign/moravindesigner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using core::designProperty;
using core::setDesignProperty;

namespace {

// "Frm" with Panel1 holding Edit1, Edit2, a caption label and Button1.
struct Form {
    // Panel1 is the form's only direct child. Its four children are created in the order Edit1,
    // cxLabel1, Edit2, Button1, and the tab-order test below relies on that order: Edit1 gets
    // index 0, Edit2 1, Button1 2, and the label is skipped.
    Form()
    {
        form.setObjectName(QStringLiteral("Frm"));
        panel = named(new QWidget(&form), "Panel1");
        edit1 = named(new QLineEdit(panel), "Edit1");
        label = named(new TcxLabel(panel), "cxLabel1");
        edit2 = named(new QLineEdit(panel), "Edit2");
        button = named(new QPushButton(panel), "Button1");
    }
    // Sets the object name and returns the same pointer with its own type, so creating, naming and
    // storing in a typed member fit in one expression.
    template <typename W>
    static W *named(W *w, const char *name)
    {
        w->setObjectName(QLatin1String(name));
        return w;
    }
    // The form owns the panel, and through Qt parenting every other widget, so the raw pointer
    // members below need no cleanup of their own.
    QWidget form;
    QWidget *panel;
    QLineEdit *edit1;
    TcxLabel *label;
    QLineEdit *edit2;
    QPushButton *button;
};

// Maps widgets to their object names in list order, so a tab-stop list can be compared with a
// QStringList; an empty list gives an empty QStringList.
QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << w->objectName();
    return out;
}

} // namespace

class TestDesignProperties : public QObject
{
    Q_OBJECT

private slots:
    // Each row writes one value through the property table and reads it back. Rows cover the fixed
    // names, lookup in any case ("tOP", and "ReadOnly" for Qt's readOnly), and conversion: the int
    // 42 written to text reads back as "42".
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("left") << "Edit1" << "Left" << QVariant(12);
        QTest::newRow("top, any case") << "Edit1" << "tOP" << QVariant(34);
        QTest::newRow("width") << "Edit1" << "Width" << QVariant(150);
        QTest::newRow("height") << "Edit1" << "Height" << QVariant(27);
        QTest::newRow("hidden") << "Edit1" << "Visible" << QVariant(false);
        QTest::newRow("disabled") << "Button1" << "Enabled" << QVariant(false);
        QTest::newRow("caption of a label") << "cxLabel1" << "Caption" << QVariant(QStringLiteral("Ünvan"));
        QTest::newRow("caption of a button") << "Button1" << "Caption" << QVariant(QStringLiteral("Kaydet"));
        QTest::newRow("hint") << "Button1" << "Hint" << QVariant(QStringLiteral("İpucu"));
        QTest::newRow("tag") << "Edit2" << "Tag" << QVariant(7);
        QTest::newRow("name") << "Edit2" << "Name" << QVariant(QStringLiteral("EUNVAN"));
        QTest::newRow("Qt property by its name in any case") << "Edit1" << "ReadOnly" << QVariant(true);
        QTest::newRow("text from a number") << "Edit1" << "text" << QVariant(42);
    }
    // Both sides are compared through toString, so an int written and a string read back, as in
    // the text row, still match.
    void writtenValuesReadBack()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        Form f;
        QObject *o = f.form.findChild<QObject *>(object);
        QVERIFY(setDesignProperty(o, property, value));
        QVariant read;
        QVERIFY(designProperty(o, property, read));
        QCOMPARE(read.toString(), value.toString());
    }

    // The values land on the control itself: Left moves geometry().left(), and Width resizes. Tag
    // given as the string "12" is stored as the dynamic property "Tag" holding 12. Reading Tag on
    // a control that never got one answers true with 0.
    void geometryAndTagOfTheControlItself()
    {
        Form f;
        QVERIFY(setDesignProperty(f.edit1, QStringLiteral("Left"), 5));
        QVERIFY(setDesignProperty(f.edit1, QStringLiteral("Width"), 90));
        QCOMPARE(f.edit1->geometry().left(), 5);
        QCOMPARE(f.edit1->width(), 90);
        QVERIFY(setDesignProperty(f.edit2, QStringLiteral("Tag"), QStringLiteral("12")));
        QCOMPARE(f.edit2->property("Tag").toInt(), 12); // where scripts read Tag
        QVariant tag;
        QVERIFY(designProperty(f.edit1, QStringLiteral("Tag"), tag));
        QCOMPARE(tag.toInt(), 0);
    }

    // A control on a hidden page, or of a form not shown yet, is still visible in its own right.
    void visibleAndEnabledAreTheControlsOwn()
    {
        // Qt's isVisible() and isEnabled() on edit1 would both be false once its parent is hidden
        // and disabled, so the true results show the table reports the control's own flags.
        Form f;
        f.panel->hide();
        f.panel->setEnabled(false);
        QVariant v;
        QVERIFY(designProperty(f.edit1, QStringLiteral("Visible"), v));
        QVERIFY(v.toBool());
        QVERIFY(designProperty(f.edit1, QStringLiteral("Enabled"), v));
        QVERIFY(v.toBool());
        // Only an explicit hide of the control itself turns its own Visible false.
        f.edit2->hide();
        QVERIFY(designProperty(f.edit2, QStringLiteral("Visible"), v));
        QVERIFY(!v.toBool());
    }

    // A dotted path resolves each segment on the object the previous one gave, in any case:
    // Root.Name reads Root(), then that object's Name. Once Root is null there is nothing to walk
    // into, and the read answers false.
    void pathsWalkIntoSubObjects()
    {
        Form f;
        TMoravinDesigner designer(&f.form);
        designer.setRoot(f.panel);
        QVariant v;
        QVERIFY(designProperty(&designer, QStringLiteral("Root.Name"), v));
        QCOMPARE(v.toString(), QStringLiteral("Panel1"));
        QVERIFY(setDesignProperty(&designer, QStringLiteral("root.Width"), 333));
        QCOMPARE(f.panel->width(), 333);
        designer.setRoot(nullptr);
        QVERIFY(!designProperty(&designer, QStringLiteral("Root.Name"), v));
    }

    // "readable" says whether the same name can still be read. An unknown name and a path through
    // a missing object fail both ways, while Left, Tag and the read-only acceptableInput exist but
    // refuse these particular values.
    void refusedValuesAnswerFalse_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("unknown property") << "DataBinding" << QVariant(1) << false;
        QTest::newRow("path through nothing") << "Nothing.Name" << QVariant(QStringLiteral("x")) << false;
        QTest::newRow("text for a number") << "Left" << QVariant(QStringLiteral("on")) << true;
        QTest::newRow("text for the tag") << "Tag" << QVariant(QStringLiteral("x")) << true;
        QTest::newRow("read-only Qt property") << "acceptableInput" << QVariant(false) << true;
    }
    // A refusal must return false without raising and leave the control as it was. The geometry
    // stays (3,4,50,20), and no Tag dynamic property appears. A null object is refused for every
    // name, and a failed read leaves the out value "untouched".
    void refusedValuesAnswerFalse()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, readable);
        Form f;
        // Known geometry to compare with after the refused write.
        f.edit1->setGeometry(3, 4, 50, 20);
        QVERIFY(!setDesignProperty(f.edit1, property, value));
        QCOMPARE(f.edit1->geometry(), QRect(3, 4, 50, 20));
        QVERIFY(!f.edit1->property("Tag").isValid());
        QVERIFY(!setDesignProperty(nullptr, property, value));
        QVariant read(QStringLiteral("untouched"));
        QCOMPARE(designProperty(f.edit1, property, read), readable);
        if (!readable)
            QCOMPARE(read.toString(), QStringLiteral("untouched"));
    }

    // An object property takes only an object of its class.
    void objectPropertiesCheckTheClass()
    {
        // A plain QObject is refused for Connection even though the variant holds an object
        // pointer. A TMoravinDB passed as QObject* is accepted, so the check is on the object's
        // class and not on the variant's type. A null QObject* is accepted and clears the
        // connection.
        Form f;
        TMoravinDesigner designer(&f.form);
        QObject stranger;
        QVERIFY(!setDesignProperty(&designer, QStringLiteral("Connection"), QVariant::fromValue(&stranger)));
        TMoravinDB db;
        QVERIFY(setDesignProperty(&designer, QStringLiteral("Connection"), QVariant::fromValue<QObject *>(&db)));
        QCOMPARE(designer.Connection(), &db);
        QVERIFY(setDesignProperty(&designer, QStringLiteral("Connection"), QVariant::fromValue<QObject *>(nullptr)));
        QVERIFY(!designer.Connection());
    }

    // A control's tab order is its index among its parent's tab stops, starting in creation order.
    // The label and the panel give -1. Setting Button1 to 0 moves it to the front. Then
    // setTabOrderOf(Edit1, 99), past the end, puts Edit1 last, and reading it back gives 2, its
    // actual index, not 99.
    void tabOrderIsTheIndexAmongTabStops()
    {
        Form f;
        QCOMPARE(core::tabOrderOf(f.edit1), 0);
        QCOMPARE(core::tabOrderOf(f.edit2), 1);
        QCOMPARE(core::tabOrderOf(f.button), 2);
        QCOMPARE(core::tabOrderOf(f.label), -1); // a label takes no focus
        QCOMPARE(core::tabOrderOf(f.panel), -1);
        QVERIFY(setDesignProperty(f.button, QStringLiteral("TabOrder"), 0));
        QCOMPARE(names(core::tabStopsOf(f.panel)), QStringList({"Button1", "Edit1", "Edit2"}));
        core::setTabOrderOf(f.edit1, 99);
        QCOMPARE(names(core::tabStopsOf(f.panel)), QStringList({"Button1", "Edit2", "Edit1"}));
        QVariant v;
        QVERIFY(designProperty(f.edit1, QStringLiteral("TabOrder"), v));
        QCOMPARE(v.toInt(), 2);
        // Tab follows the order set.
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.button->setFocus();
        QCOMPARE(f.button->nextInFocusChain(), f.edit2);
    }

    // Places asked for by stored rows are kept whatever order the controls came in; controls
    // without a place keep their order around them.
    void arrangedTabOrder_data()
    {
        // "created" is the order in which the line edits are made, and "placed" holds name:index
        // pairs.
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QStringList>("placed"); // name:index
        QTest::addColumn<QStringList>("expected");
        // C, B and A are created in that order, and B asks for 1 and C for 2. A has no place and
        // takes the remaining front slot, giving A, B, C.
        QTest::newRow("reverse creation") << QStringList{"C", "B", "A"} << QStringList{"B:1", "C:2"}
                                          << QStringList{"A", "B", "C"};
        QTest::newRow("all placed") << QStringList{"C", "A", "B"} << QStringList{"A:0", "B:1", "C:2"}
                                    << QStringList{"A", "B", "C"};
        // A asks for 9, beyond the end, so it goes last and B, C keep their order: B, C, A.
        QTest::newRow("beyond the end") << QStringList{"A", "B", "C"} << QStringList{"A:9"}
                                        << QStringList{"B", "C", "A"};
        // With no places given, creation order is the tab order.
        QTest::newRow("nothing placed") << QStringList{"B", "A"} << QStringList{} << QStringList{"B", "A"};
    }
    // Each "name:index" is split at the colon. The part before it finds the edit by object name,
    // and the part after it is converted with toInt as the index asked for.
    void arrangedTabOrder()
    {
        QFETCH(QStringList, created);
        QFETCH(QStringList, placed);
        QFETCH(QStringList, expected);
        QWidget form;
        auto *panel = new QWidget(&form);
        for (const QString &n : created)
            (new QLineEdit(panel))->setObjectName(n);
        QList<std::pair<QWidget *, int>> places;
        for (const QString &p : placed)
            places.append({panel->findChild<QWidget *>(p.section(QLatin1Char(':'), 0, 0)),
                           p.section(QLatin1Char(':'), 1).toInt()});
        core::arrangeTabOrder(panel, places);
        QCOMPARE(names(core::tabStopsOf(panel)), expected);
    }

    // Plain widgets, line edits, TcxLabel and TStaticText may hold other controls. QLabel,
    // TSpeedButton, TImage, TShape, TBevel and an object that is no widget may not.
    void windowedControlsHoldOthers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("windowed");
        QTest::newRow("panel") << "QWidget" << true;
        QTest::newRow("edit") << "QLineEdit" << true;
        QTest::newRow("designed label") << "TcxLabel" << true;
        QTest::newRow("static text") << "TStaticText" << true;
        QTest::newRow("plain label") << "QLabel" << false;
        QTest::newRow("speed button") << "TSpeedButton" << false;
        QTest::newRow("image") << "TImage" << false;
        QTest::newRow("shape") << "TShape" << false;
        QTest::newRow("bevel") << "TBevel" << false;
        QTest::newRow("not a control") << "QObject" << false;
    }
    // The object is built from the class name in "kind", and any other name falls back to a plain
    // QObject. The unique_ptr<QObject> deletes it through QObject's virtual destructor.
    void windowedControlsHoldOthers()
    {
        QFETCH(QString, kind);
        QFETCH(bool, windowed);
        std::unique_ptr<QObject> o;
        if (kind == QLatin1String("QWidget"))
            o = std::make_unique<QWidget>();
        else if (kind == QLatin1String("QLineEdit"))
            o = std::make_unique<QLineEdit>();
        else if (kind == QLatin1String("TcxLabel"))
            o = std::make_unique<TcxLabel>();
        else if (kind == QLatin1String("TStaticText"))
            o = std::make_unique<TStaticText>();
        else if (kind == QLatin1String("QLabel"))
            o = std::make_unique<QLabel>();
        else if (kind == QLatin1String("TSpeedButton"))
            o = std::make_unique<TSpeedButton>();
        else if (kind == QLatin1String("TImage"))
            o = std::make_unique<TImage>();
        else if (kind == QLatin1String("TShape"))
            o = std::make_unique<TShape>();
        else if (kind == QLatin1String("TBevel"))
            o = std::make_unique<TBevel>();
        else
            o = std::make_unique<QObject>();
        QCOMPARE(core::isWindowed(o.get()), windowed);
    }
};

NUVREX_TEST(TestDesignProperties)
#include "tst_designproperties.moc"
