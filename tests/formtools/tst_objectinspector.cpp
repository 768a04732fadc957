// The inspector window FObjectInspector in design mode of the stand-in form "FMusteri": the window
// and its life, its buttons and lists for binding editors to data, the two entries that create a
// data source and a field (with their dialogs answered by the modal runner), and the whole path
// from selecting a control to what the save stores.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/textedits.h"
#include "core/formdesign/scriptevents.h"
#include "core/grid/gridview.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/inspector/tfobjectinspector.h"
#include "formtools/inspector/tfrmnewdatasource.h"
#include "formtools/inspector/tfrmnewfield.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QComboBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTabBar>

using namespace designwin;
using formtools::InspectorButton;

namespace {

const QString kNewSource = QStringLiteral("<Yeni Veri Kaynağı>");
const QString kNewField = QStringLiteral("<Yeni Alan>");

// FMusteri in design mode with its customers open and a text edit made on Panel3, selected.
struct InDesign {
    InDesign()
        : f(&st.db())
    {
        st.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI) VALUES ('FMusteri')"));
        st.db().ExecSQL(QStringLiteral("INSERT INTO MUSTERI (KODU, UNVAN, KARTNO) VALUES ('M1', 'Ali', 'K1')"));
        f.tMusteri->Open();
        f.show();
        tool = f.startDesign();
        window = FObjectInspector;
        inspector = window ? window->Inspector : nullptr;
        edit = qobject_cast<TcxDBTextEdit *>(f.formDesigner()->insertControl(QStringLiteral("TcxDBTextEdit"), f.Panel3, {10, 250}));
    }
    int detailRows(const QString &name)
    {
        return coretest::scalar(st.db(), QStringLiteral("SELECT COUNT(*) FROM FORMDETAY WHERE OBJEADI=?"), {name}).toInt();
    }
    QVariant stored(const QString &name, const QString &column)
    {
        return coretest::scalar(st.db(), QStringLiteral("SELECT %1 FROM FORMDETAY WHERE OBJEADI=?").arg(column), {name});
    }
    bool changed(QWidget *w) const { return tool->ChangedControls.contains(w); }

    Station st;
    Form f;
    QPointer<TFToolForm> tool;
    QPointer<TFObjectInspector> window;
    QPointer<TEInspector> inspector;
    QPointer<TcxDBTextEdit> edit;
};

// Answers the new data source dialog: its statement, then "Tamam" or "İptal".
std::function<int(QWidget *)> newSourceAnswer(const QString &sql, bool ok, int *shown = nullptr)
{
    return [sql, ok, shown](QWidget *w) {
        auto *dialog = qobject_cast<TfrmNewDataSource *>(w);
        if (!dialog)
            return 0;
        if (shown)
            ++*shown;
        dialog->cxMemo1->setPlainText(sql);
        (ok ? dialog->cxButton2 : dialog->cxButton3)->click();
        return dialog->result();
    };
}

} // namespace

class TestObjectInspector : public QObject
{
    Q_OBJECT

private slots:
    // StartDesign makes the window with its inspector in tbc1 and the handlers wired.
    void window()
    {
        InDesign t;
        QVERIFY(t.window);
        QCOMPARE(t.window->windowTitle(), QStringLiteral("Object Inspector"));
        QVERIFY(t.window->isVisible());
        QCOMPARE(t.window->windowType(), Qt::Tool);
        QVERIFY(t.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(t.window->minimumSize() != t.window->maximumSize());
        QCOMPARE(t.window->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
        QCOMPARE(t.window->tbc1->objectName(), QStringLiteral("tbc1"));
        QCOMPARE(t.window->tbc1Tabs->count(), 2);
        QCOMPARE(t.window->tbc1Tabs->tabText(0), QStringLiteral("Propertys"));
        QCOMPARE(t.window->tbc1Tabs->tabText(1), QStringLiteral("Events"));
        QVERIFY(t.window->tbc1->isAncestorOf(t.inspector));
        QCOMPARE(t.f.designer->Inspector(), t.inspector.data());
        QCOMPARE(t.f.designer->InspectorForm(), t.window.data());
        QCOMPARE(t.window->Connection.data(), &t.st.db());
        QCOMPARE(t.inspector->Designer(), t.f.formDesigner());
        QCOMPARE(t.inspector->Scripter(), t.f.designer->Scripter());
        QCOMPARE(t.inspector->Editor(), t.f.designer->ScriptForm());
        QCOMPARE(t.inspector->Root(), t.f.Panel3);
        QVERIFY(t.inspector->OnSetValue && t.inspector->OnGetValuesList && t.inspector->OnGetButtonType && t.inspector->OnUpdate);
        // It shows what the designer selects.
        QCOMPARE(t.inspector->components(), QList<QObject *>{t.edit});
        click(t.f.Button1, {3, 3});
        QCOMPARE(t.inspector->components(), QList<QObject *>{t.f.Button1});
        click(t.f.E1, {3, 3}, Qt::ShiftModifier);
        QCOMPARE(t.inspector->components(), (QList<QObject *>{t.f.Button1, t.f.E1}));
    }

    // Closing frees the window; so does the end of design mode, which also forgets the inspector.
    void lifetime_data()
    {
        QTest::addColumn<bool>("closeTool");
        QTest::newRow("window closed") << false;
        QTest::newRow("design mode ended") << true;
    }
    void lifetime()
    {
        QFETCH(bool, closeTool);
        InDesign t;
        t.tool->SaveDesign();
        if (closeTool)
            t.tool->close();
        else
            t.window->close();
        // The tool window closes the inspector window as it goes.
        for (int i = 0; i < 2; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t.window);
        QVERIFY(!FObjectInspector);
        QVERIFY(!t.f.designer->Inspector());
        QCOMPARE(t.f.designer->IsDesigning(), !closeTool);
    }

    // The tabs set the mode.
    void tabsSetTheMode()
    {
        InDesign t;
        t.window->tbc1Tabs->setCurrentIndex(1);
        QCOMPARE(t.inspector->Mode(), 1);
        QVERIFY(t.inspector->rowOf(QStringLiteral("OnChange")) >= 0);
        t.window->tbc1Tabs->setCurrentIndex(0);
        QCOMPARE(t.inspector->Mode(), 0);
        QVERIFY(t.inspector->rowOf(QStringLiteral("DataBinding.DataField")) >= 0);
    }

    // The data-binding paths get a list; the rest keep the inspector's own choice.
    void buttonTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("button");
        for (const char *path : {"DataBinding.DataField", "Properties.ListFieldNames", "Properties.KeyFieldNames"})
            QTest::newRow(path) << path << int(InspectorButton::List);
        QTest::newRow("DataField") << "DataField" << int(InspectorButton::List);
        QTest::newRow("DataSource") << "DataSource" << int(InspectorButton::List);
        QTest::newRow("Hint") << "Hint" << int(InspectorButton::None);
        QTest::newRow("Properties.Items") << "Properties.Items" << int(InspectorButton::Ellipsis);
    }
    void buttonTypes()
    {
        QFETCH(QString, path);
        QFETCH(int, button);
        InDesign t;
        auto *dbEdit = t.f.formDesigner()->insertControl(QStringLiteral("TDBEdit"), t.f.Panel3, {200, 250});
        t.inspector->setComponents({path.contains('.') || path == "Hint" ? static_cast<QWidget *>(t.edit) : dbEdit});
        QCOMPARE(int(t.inspector->getButtonType(path)), button);
    }

    // The lists: the form's data sources after the creating entry, the fields of the bound
    // dataset after theirs, the list fields of the list source.
    void valuesLists()
    {
        InDesign t;
        auto *ds = Form::named(new TADODataSet(t.f.form.get()), "ADODataSet1");
        ds->setConnection(&t.st.db());
        ds->CommandText = QStringLiteral("SELECT KODU, UNVAN FROM MUSTERI");
        ds->Open();
        Form::named(new TDataSource(t.f.form.get(), ds), "DataSource1");
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("DataBinding.DataSource")),
                 (QStringList{kNewSource, "dsMusteri", "DataSource1"}));
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("Properties.ListSource")),
                 (QStringList{kNewSource, "dsMusteri", "DataSource1"}));
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("DataBinding.DataField")), QStringList());
        QVERIFY(t.inspector->setValue(QStringLiteral("DataBinding.DataSource"), QStringLiteral("dsMusteri")));
        QCOMPARE(t.edit->DataBinding()->DataSource(), t.f.dsMusteri);
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("DataBinding.DataField")),
                 (QStringList{kNewField, "KODU", "UNVAN", "KARTNO"}));

        auto *lookup = t.f.formDesigner()->insertControl(QStringLiteral("TcxDBLookupComboBox"), t.f.Panel3, {200, 250});
        QCOMPARE(t.inspector->components(), QList<QObject *>{lookup});
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("Properties.ListFieldNames")), QStringList());
        QVERIFY(t.inspector->setValue(QStringLiteral("Properties.ListSource"), QStringLiteral("DataSource1")));
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("Properties.KeyFieldNames")), (QStringList{"KODU", "UNVAN"}));
        // A control changed in the inspector is saved.
        QVERIFY(t.changed(lookup));
    }

    // "<Yeni Veri Kaynağı>": the statement typed makes a dataset and a data source of the form,
    // and the property takes it. A statement that does not open makes nothing; a cancelled
    // dialog leaves the property as it was.
    void newDataSource_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("error");
        QTest::newRow("made") << "SELECT KODU,UNVAN FROM MUSTERI" << true << "DataSource1" << "";
        QTest::newRow("wrong statement") << "SELECT KODU FROM YOKTABLO" << true << "dsMusteri" << "no such table: YOKTABLO";
        QTest::newRow("cancelled") << "SELECT KODU,UNVAN FROM MUSTERI" << false << "dsMusteri" << "";
    }
    void newDataSource()
    {
        QFETCH(QString, sql);
        QFETCH(bool, ok);
        QFETCH(QString, source);
        QFETCH(QString, error);
        InDesign t;
        t.edit->DataBinding()->setDataSource(t.f.dsMusteri);
        int shown = 0;
        t.st.onModal = newSourceAnswer(sql, ok, &shown);
        const int children = int(t.f.form->children().size());
        t.inspector->setValue(QStringLiteral("DataBinding.DataSource"), kNewSource);
        QCOMPARE(shown, 1);
        QCOMPARE(t.edit->DataBinding()->DataSource()->objectName(), source);
        if (error.isEmpty())
            QVERIFY(t.st.dialogs().texts().isEmpty());
        else
            QVERIFY2(t.st.dialogs().lastText().contains(error), qPrintable(t.st.dialogs().lastText()));
        if (source != QLatin1String("DataSource1")) {
            QCOMPARE(int(t.f.form->children().size()), children);
            return;
        }
        auto *ds = t.f.find<TADODataSet>(QStringLiteral("ADODataSet1"));
        QVERIFY(ds && ds->Active());
        QCOMPARE(ds->CommandText, sql);
        QCOMPARE(t.edit->DataBinding()->DataSource()->dataSet(), ds);
        QCOMPARE(t.inspector->getValuesList(QStringLiteral("DataBinding.DataField")), (QStringList{kNewField, "KODU", "UNVAN"}));
    }

    // A lookup's list made in the inspector is stored with its statement, and made again when the
    // form opens next.
    void lookupListIsStored()
    {
        InDesign t;
        auto *lookup = t.f.formDesigner()->insertControl(QStringLiteral("TcxDBLookupComboBox"), t.f.Panel3, {200, 250});
        t.st.onModal = newSourceAnswer(QStringLiteral("SELECT KODU,UNVAN FROM MUSTERI"), true);
        QVERIFY(t.inspector->setValue(QStringLiteral("Properties.ListSource"), kNewSource));
        QVERIFY(t.inspector->setValue(QStringLiteral("Properties.KeyFieldNames"), QStringLiteral("KODU")));
        QVERIFY(t.inspector->setValue(QStringLiteral("Properties.ListFieldNames"), QStringLiteral("UNVAN")));
        QVERIFY(t.tool->SaveDesign());
        const QString name = lookup->objectName();
        QCOMPARE(t.stored(name, QStringLiteral("LTABLOSQL")).toString(), QStringLiteral("SELECT KODU,UNVAN FROM MUSTERI"));
        QCOMPARE(t.stored(name, QStringLiteral("LVERIKAYNAGI")).toString(), QStringLiteral("DataSource1"));
        QCOMPARE(t.stored(name, QStringLiteral("LKEYALANI")).toString(), QStringLiteral("KODU"));

        Form again(&t.st.db(), QStringLiteral("FMusteri"));
        again.designer->ApplyStoredForm();
        auto *made = again.find<TcxDBLookupComboBox>(name);
        QVERIFY(made);
        auto *list = made->Properties()->ListSource();
        QVERIFY(list && list->dataSet() && list->dataSet()->Active());
        QCOMPARE(list->dataSet()->FieldNames(), (QStringList{"KODU", "UNVAN"}));
    }

    // The preview: a wrong statement says so and the dialog stays; a right one fills the grid,
    // its columns made from the fields.
    void preview()
    {
        InDesign t;
        int errors = -1;
        int columns = -1;
        int rows = -1;
        t.st.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<TfrmNewDataSource *>(w);
            if (!dialog)
                return 0;
            dialog->cxMemo1->setPlainText(QStringLiteral("SELECT * FROM YOKTABLO"));
            dialog->cxButton1->click();
            errors = int(t.st.dialogs().texts().size());
            dialog->cxMemo1->setPlainText(QStringLiteral("SELECT KODU, UNVAN FROM MUSTERI"));
            dialog->cxButton1->click();
            columns = dialog->Grid->model()->columnCount();
            rows = dialog->Grid->model()->rowCount();
            dialog->cxMemo1->setPlainText(QStringLiteral("SELECT * FROM YOKTABLO"));
            dialog->cxButton1->click();
            // The rows shown before stay.
            if (dialog->Grid->model()->rowCount() != rows)
                rows = -2;
            dialog->cxButton3->click();
            return dialog->result();
        };
        t.inspector->setValue(QStringLiteral("DataBinding.DataSource"), kNewSource);
        QCOMPARE(errors, 1);
        QCOMPARE(columns, 2);
        QCOMPARE(rows, 1);
        QVERIFY(t.st.dialogs().lastText().contains(QStringLiteral("YOKTABLO")));
    }

    // "<Yeni Alan>": after the system password, the dialog's field is added to the bound dataset
    // and its table, and the editor takes it; cancelled, the field is emptied; refused password
    // or name, nothing runs and the field stays.
    void newField_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("added") << true << "NOTLAR" << true << "NOTLAR" << "";
        QTest::newRow("cancelled") << true << "NOTLAR" << false << "" << "";
        QTest::newRow("password refused") << false << "NOTLAR" << true << "UNVAN" << "Bu İşlemi Yapmak İçin Yetkiniz Yok !";
        QTest::newRow("name refused") << true << "NOT]LAR" << true << "UNVAN" << "Geçersiz alan adı: NOT]LAR";
    }
    void newField()
    {
        QFETCH(bool, password);
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QString, field);
        QFETCH(QString, message);
        InDesign t;
        QVERIFY(t.inspector->setValue(QStringLiteral("DataBinding.DataSource"), QStringLiteral("dsMusteri")));
        QVERIFY(t.inspector->setValue(QStringLiteral("DataBinding.DataField"), QStringLiteral("UNVAN")));
        t.st.passwordRight = password;
        const int asked = t.st.passwordAsks;
        int dialogs = 0;
        t.st.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<TfrmNewField *>(w);
            if (!dialog)
                return 0;
            ++dialogs;
            dialog->txtName->setText(name);
            dialog->txtFieldType->setCurrentIndex(0);
            (ok ? dialog->cxButton1 : dialog->cxButton2)->click();
            return dialog->result();
        };
        t.inspector->setValue(QStringLiteral("DataBinding.DataField"), kNewField);
        QCOMPARE(t.st.passwordAsks, asked + 1);
        QCOMPARE(dialogs, password ? 1 : 0);
        QCOMPARE(t.edit->DataBinding()->DataField(), field);
        QCOMPARE(t.st.dialogs().lastText(), message);
        const bool added = field == QLatin1String("NOTLAR");
        QCOMPARE(t.f.tMusteri->FindField(QStringLiteral("NOTLAR")) != nullptr, added);
        QVERIFY(t.f.tMusteri->Active());
        QCOMPARE(t.f.tMusteri->CommandText, QStringLiteral("SELECT * FROM MUSTERI"));
        if (added)
            QVERIFY(t.edit->DataBinding()->Field());
    }

    // Without a data source, "<Yeni Alan>" has nothing to add to.
    void newFieldWithoutADataSource()
    {
        InDesign t;
        t.st.onModal = [](QWidget *) { return 1; };
        const int asked = t.st.passwordAsks;
        QVERIFY(t.inspector->setValue(QStringLiteral("DataBinding.DataField"), kNewField));
        QCOMPARE(t.st.passwordAsks, asked);
        QCOMPARE(t.edit->DataBinding()->DataField(), QString());
    }

    // A control renamed in the inspector is saved under its new name only.
    void renamed()
    {
        InDesign t;
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.detailRows(QStringLiteral("cxDBTextEdit1")), 1);
        QVERIFY(t.inspector->setValue(QStringLiteral("Name"), QStringLiteral("edtUnvan")));
        QVERIFY(t.changed(t.edit));
        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.detailRows(QStringLiteral("cxDBTextEdit1")), 0);
        QCOMPARE(t.detailRows(QStringLiteral("edtUnvan")), 1);
    }

    // The path of a user: select the edit, type its Left; on "Events", bind Button1's click to a
    // new routine. The save stores both.
    void scenario()
    {
        InDesign t;
        QVERIFY(t.tool->SaveDesign());
        QVERIFY(!t.changed(t.edit));
        click(t.f.Button1, {3, 3});
        click(t.edit, {3, 3});
        QCOMPARE(t.inspector->components(), QList<QObject *>{t.edit});
        QCoreApplication::processEvents();
        const int left = t.inspector->rowOf(QStringLiteral("Left"));
        QVERIFY(left >= 0);
        t.inspector->item(left, 1)->setText(QStringLiteral("120"));
        QCOMPARE(t.edit->x(), 120);
        QVERIFY(t.changed(t.edit));

        t.window->tbc1Tabs->setCurrentIndex(1);
        click(t.f.Button1, {3, 3});
        QCoreApplication::processEvents();
        const int onClick = t.inspector->rowOf(QStringLiteral("OnClick"));
        auto *box = qobject_cast<QComboBox *>(t.inspector->cellWidget(onClick, 1));
        QVERIFY(box && box->isEditable());
        box->setEditText(QStringLiteral("P1"));
        emit box->lineEdit()->editingFinished();
        QCOMPARE(BuildScriptEventsText(t.f.designer), QStringLiteral("Button1,OnClick,P1\r\n"));
        auto *script = qobject_cast<TFDebugForm *>(t.f.designer->ScriptForm());
        QVERIFY(script->memoText().contains(QStringLiteral("procedure P1;")));
        QVERIFY(t.tool->hasUnsavedChanges());

        QVERIFY(t.tool->SaveDesign());
        QCOMPARE(t.stored(QStringLiteral("cxDBTextEdit1"), QStringLiteral("SOL")).toInt(), 120);
        QCOMPARE(coretest::scalar(t.st.db(), QStringLiteral("SELECT SCRIPTEVENTS FROM FORMLAR WHERE FORMADI='FMusteri'")).toString(),
                 QStringLiteral("Button1,OnClick,P1\r\n"));
        QVERIFY(coretest::scalar(t.st.db(), QStringLiteral("SELECT FSCRIPT FROM FORMLAR WHERE FORMADI='FMusteri'"))
                    .toString()
                    .contains(QStringLiteral("procedure P1;")));
        QVERIFY(!t.tool->hasUnsavedChanges());
    }

    // A binding made in the inspector leads to the closing question like any other change.
    void bindingAsksBeforeClosing()
    {
        InDesign t;
        QVERIFY(t.tool->SaveDesign());
        QVERIFY(!t.tool->hasUnsavedChanges());
        t.window->tbc1Tabs->setCurrentIndex(1);
        t.inspector->setComponents({t.f.Button1});
        auto *script = qobject_cast<TFDebugForm *>(t.f.designer->ScriptForm());
        script->setMemoText(QStringLiteral("procedure Var1; begin end;"));
        QVERIFY(t.tool->SaveDesign());
        QVERIFY(t.inspector->setValue(QStringLiteral("OnClick"), QStringLiteral("Var1")));
        QCOMPARE(script->memoText(), QStringLiteral("procedure Var1; begin end;"));
        QVERIFY(t.tool->hasUnsavedChanges());
    }
};

NUVREX_TEST(TestObjectInspector)
#include "tst_objectinspector.moc"
