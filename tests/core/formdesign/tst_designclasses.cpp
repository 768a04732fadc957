// The classes stored forms create by name: the plain controls, the persistent field classes and
// their spelling, names that are not registered, and fresh names for what the designer makes.
#include "coretest.h"
#include "testregistry.h"

#include "core/formdesign/designclasses.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/designwidgets.h"
#include "core/formdesign/moravindesigner.h"

#include <QTest>

class TestDesignClasses : public QObject
{
    Q_OBJECT

private slots:
    // Registration runs once, before any lookup by name in this class.
    void initTestCase() { core::RegisterDesignClasses(); }

    // Each registered control name makes a control of that exact class. Case and surrounding
    // blanks in the request are ignored, while the created class keeps its canonical spelling.
    void controlsByNameInAnyCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("made");
        for (const char *c : {"TcxLabel", "TcxDBLabel", "TcxDBTextEdit", "TcxDBDateEdit", "TcxDBMemo", "TcxDBCheckBox",
                              "TcxDBRadioGroup", "TcxDBMaskEdit", "TcxDBComboBox", "TcxDBCurrencyEdit",
                              "TcxDBLookupComboBox", "TSpeedButton", "TBitBtn", "TcxDBSpinEdit", "TMaskEdit", "TImage",
                              "TShape", "TBevel", "TStaticText", "TDBEdit", "TDBMemo"})
            QTest::newRow(c) << QString::fromLatin1(c) << QString::fromLatin1(c);
        QTest::newRow("lower case") << "tcxlabel" << "TcxLabel";
        QTest::newRow("blanks around") << " TBitBtn " << "TBitBtn";
        QTest::newRow("upper case") << "TCXDBTEXTEDIT" << "TcxDBTextEdit";
    }
    void controlsByNameInAnyCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, made);
        QWidget form;
        QObject *c = core::CreateDesignComponent(asked, &form);
        QVERIFY(c);
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()), made);
        // The new control is parented to the form it was asked for.
        QCOMPARE(c->parent(), &form);
        // IsDesignClass accepts the same loose spellings as CreateDesignComponent.
        QVERIFY(core::IsDesignClass(asked));
    }

    // The mask is kept in the class library's letters and typing follows it.
    void maskEditTakesItsMask()
    {
        TMaskEdit edit;
        edit.setEditMask(QStringLiteral("!99/99/0000;1;_"));
        // The EditMask property returns the mask exactly as given, while the widget's own
        // inputMask holds a translated, non-empty form.
        QCOMPARE(edit.property("EditMask").toString(), QStringLiteral("!99/99/0000;1;_"));
        QVERIFY(!edit.inputMask().isEmpty());
        // The x falls on a digit position and is not taken, so only the eight digits land.
        QTest::keyClicks(&edit, QStringLiteral("01x022024"));
        QCOMPARE(edit.text(), QStringLiteral("01.02.2024")); // "/" is the date separator
    }

    void namesThatMakeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("registered");
        QTest::newRow("unknown class") << "TFooBar" << false;
        QTest::newRow("field class the loader does not make") << "TWideMemoField" << false;
        QTest::newRow("empty") << "" << false;
        // TStringField is registered but is not a control, so creation gives null while
        // IsDesignClass still answers true.
        QTest::newRow("a field class is no control") << "TStringField" << true;
    }
    void namesThatMakeNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, registered);
        QWidget form;
        QVERIFY(!core::CreateDesignComponent(name, &form));
        // A refused name leaves no half-made child on the form.
        QVERIFY(form.children().isEmpty());
        QCOMPARE(core::IsDesignClass(name), registered);
    }

    // A control asked for without a form comes back on its own, not as a window of the owner.
    void controlWithoutAFormOwner()
    {
        // The owner is a plain QObject, not a widget. The control comes back without a parent, so
        // the unique_ptr owns and deletes it.
        QObject owner;
        std::unique_ptr<QObject> c(core::CreateDesignComponent(QStringLiteral("TBevel"), &owner));
        QVERIFY(c);
        QVERIFY(!c->parent());
        QVERIFY(owner.children().isEmpty());
    }

    void fieldClassesAddFieldsOfTheirKind_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::newRow("string") << "TStringField" << int(core::FieldKind::String);
        QTest::newRow("integer") << "TIntegerField" << int(core::FieldKind::Integer);
        QTest::newRow("float") << "TFloatField" << int(core::FieldKind::Float);
        QTest::newRow("blob") << "TBlobField" << int(core::FieldKind::Blob);
        // The class name is matched without regard to case.
        QTest::newRow("date and time") << "tdatetimefield" << int(core::FieldKind::DateTime);
    }
    void fieldClassesAddFieldsOfTheirKind()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        TDDSet ds;
        ds.setObjectName(QStringLiteral("tMusteri"));
        ds.AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
        core::DesignField *c = core::CreateDesignField(className, &ds, QStringLiteral("NOTLAR"), 40, QStringLiteral("Notlar"));
        QVERIFY(c);
        // The component's object name is the dataset's name followed by the field name: tMusteri +
        // NOTLAR.
        QCOMPARE(c->objectName(), QStringLiteral("tMusteriNOTLAR"));
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()).toUpper(), className.toUpper());
        QCOMPARE(c->parent(), &ds);
        const core::Field *f = ds.FindField(QStringLiteral("NOTLAR"));
        QVERIFY(f);
        QCOMPARE(int(f->DataType), kind);
        QCOMPARE(f->Size, 40);
        QCOMPARE(f->DisplayLabel, QStringLiteral("Notlar"));
        // KODU plus the one new field makes two.
        QCOMPARE(ds.FieldCount(), 2);
        // The component reads through to the field.
        QCOMPARE(c->property("Size").toInt(), 40);
        QCOMPARE(c->property("DisplayLabel").toString(), QStringLiteral("Notlar"));
        // FieldClassName maps the kind back to the same class name, compared here without case.
        QCOMPARE(core::FieldClassName(f->DataType).toUpper(), className.toUpper());
    }

    // Before Open, an unsupported class gives null. After Open, adding a field throws. Neither
    // path leaves a DesignField child on the dataset.
    void fieldsTheDatasetRefuses()
    {
        coretest::Station station;
        auto db = station.fileDb();
        TDDSet ds;
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT * FROM MUSTERI");
        QVERIFY(!core::CreateDesignField(QStringLiteral("TWideMemoField"), &ds, QStringLiteral("X"), 0, QString()));
        ds.Open();
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 core::CreateDesignField(QStringLiteral("TStringField"), &ds, QStringLiteral("X"), 10, QString()));
        QVERIFY(ds.findChildren<core::DesignField *>().isEmpty());
    }

    // Bound fields are stored under the class library's names of their kinds.
    void fieldClassNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("small") << int(core::FieldKind::SmallInt) << "TSmallintField";
        QTest::newRow("large") << int(core::FieldKind::LargeInt) << "TLargeintField";
        QTest::newRow("boolean") << int(core::FieldKind::Boolean) << "TBooleanField";
        QTest::newRow("wide") << int(core::FieldKind::WideString) << "TWideStringField";
        QTest::newRow("memo") << int(core::FieldKind::Memo) << "TMemoField";
        QTest::newRow("autoinc") << int(core::FieldKind::AutoInc) << "TAutoIncField";
        QTest::newRow("bcd") << int(core::FieldKind::BCD) << "TBCDField";
    }
    void fieldClassNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QCOMPARE(core::FieldClassName(core::FieldKind(kind)), name);
    }

    // A fresh name is the class name without its leading T followed by the first unused number.
    // TADODataSet gives ADODataSet1, then ADODataSet2 once the first name is taken.
    void uniqueNamesPerOwner()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("FMusteri"));
        auto *panel = new QWidget(&form);
        auto *existing = new TcxLabel(panel);
        existing->setObjectName(QStringLiteral("cxLabel1"));
        auto *designer = new TMoravinDesigner(&form);

        // The designer's own datasets and sources count among its children only.
        auto *ds1 = new TADODataSet(designer);
        auto *ds2 = new TADODataSet(designer);
        auto *src = new TDataSource(designer);
        QVERIFY(designer->MakeUniqueName(ds1));
        QVERIFY(designer->MakeUniqueName(ds2));
        QVERIFY(designer->MakeUniqueName(src));
        QCOMPARE(ds1->objectName(), QStringLiteral("ADODataSet1"));
        QCOMPARE(ds2->objectName(), QStringLiteral("ADODataSet2"));
        QCOMPARE(src->objectName(), QStringLiteral("DataSource1"));

        // A control belongs to the form, whatever panel holds it.
        auto *label = new TcxLabel(panel);
        // cxLabel1 already exists, so the next free number is 2.
        QVERIFY(designer->MakeUniqueName(label));
        QCOMPARE(label->objectName(), QStringLiteral("cxLabel2"));

        // A null component is refused.
        QVERIFY(!designer->MakeUniqueName(nullptr));
        // A named component its owner does not hold keeps its name.
        TBitBtn loose;
        loose.setObjectName(QStringLiteral("Tamam"));
        // A component that already has a name and no owning parent is left alone and the call
        // returns false. The unnamed fresh one still gets BitBtn1.
        QVERIFY(!designer->MakeUniqueName(&loose));
        QCOMPARE(loose.objectName(), QStringLiteral("Tamam"));
        TBitBtn fresh;
        QVERIFY(designer->MakeUniqueName(&fresh));
        QCOMPARE(fresh.objectName(), QStringLiteral("BitBtn1"));
    }

    void uniqueNamesRunOut()
    {
        QObject owner;
        TMoravinDesigner designer;
        // src's parent is owner, so the names taken among owner's children are DataSource1 to
        // DataSource32768.
        for (int n = 1; n <= 0x8000; ++n)
            (new QObject(&owner))->setObjectName(QStringLiteral("DataSource%1").arg(n));
        auto *src = new TDataSource(&owner);
        // With every number up to 32768 in use, naming fails and leaves the name empty.
        QVERIFY(!designer.MakeUniqueName(src));
        QVERIFY(src->objectName().isEmpty());
        // Freeing the last number lets the search succeed at exactly 32768, the highest number it
        // tries.
        delete owner.findChild<QObject *>(QStringLiteral("DataSource32768"));
        QVERIFY(designer.MakeUniqueName(src));
        QCOMPARE(src->objectName(), QStringLiteral("DataSource32768"));
    }
};

NUVREX_TEST(TestDesignClasses)
#include "tst_designclasses.moc"
