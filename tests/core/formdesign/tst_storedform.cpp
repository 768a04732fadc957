// Stored forms applied and written: the two SELECTs on a recording connection, no connection,
// existing controls moved, hidden and re-parented, broken rows shown while the others load, a
// control made its own parent, the row writer's edit-or-insert and children, and the round trip
// of every plain designable class.
#include "storedformtest.h"
#include "testcalls.h"
#include "testregistry.h"

#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/designwidgets.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/forms/captions.h"
#include "core/script/tescripter.h"

#include <QPlainTextEdit>
#include <QTest>

using storedformtest::controlRow;
using storedformtest::Form;
using storedformtest::storeRow;

namespace {

using testsupport::errorOf;

// Every control of the form with its parent, geometry and visibility.
QStringList layoutOf(const QWidget *form)
{
    // findChildren walks the whole tree, not just direct children, so nested controls count too.
    // Each entry reads like "E1<Panel3 1,2 30x20 shown". Comparing the list before and after a
    // load therefore catches any move, resize, re-parent or change of visibility. isHidden reports
    // an explicit hide, so the text is right even though the form is never shown.
    QStringList out;
    for (const QWidget *w : form->findChildren<QWidget *>())
        out << QStringLiteral("%1<%2 %3,%4 %5x%6 %7")
                   .arg(w->objectName(), w->parentWidget()->objectName())
                   .arg(w->x())
                   .arg(w->y())
                   .arg(w->width())
                   .arg(w->height())
                   .arg(w->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    return out;
}

// Counts the rows of every form, not only FMusteri's, so any insert or delete during a load
// changes the number.
int detailRows(TMoravinDB &db)
{
    return coretest::scalar(db, QStringLiteral("SELECT COUNT(*) FROM FORMDETAY")).toInt();
}

} // namespace

// Most slots store FORMDETAY rows in a file database, build a fresh Form over it and call
// ApplyStoredForm. They then check the controls and the dialogs the module recorded. Slots ending
// in _data feed rows to the slot of the same name.
class TestStoredForm : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a form name raw and as it must appear as a SQL literal: the apostrophe is
    // doubled, so F'X becomes 'F''X'.
    void selectsOfTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "FCari" << "'FCari'";
        QTest::newRow("apostrophe") << "F'X" << "'F''X'";
    }
    // On a server connection the loader sends literal SQL rather than binds. The recording backend
    // captures each statement's text.
    void selectsOfTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        coretest::ServerModule server;
        Form f(server.module->DB, name);
        const QStringList before = layoutOf(f.form.get());
        f.designer->ApplyStoredForm();
        // A list comparison, so the detail SELECT must come first and the form SELECT second, with
        // nothing else sent.
        QCOMPARE(server.rec->texts(),
                 QStringList({QStringLiteral("SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = ") + quoted,
                              QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=") + quoted}));
        // No rows are answered here, so the layout must come back exactly as it was and no dialog
        // may appear.
        QCOMPARE(layoutOf(f.form.get()), before);
        QVERIFY(server.st.dialogs->shown.isEmpty());
    }

    void noConnection()
    {
        coretest::FileModule module;
        // The row sits in the database, but the form below gets no connection, so it must never be
        // read.
        storeRow(module.db(), controlRow(QStringLiteral("TBitBtn"), QStringLiteral("BitBtn1"), QStringLiteral("Panel3"), {1, 2, 3, 4}));
        Form f(nullptr);
        const QStringList before = layoutOf(f.form.get());
        f.designer->ApplyStoredForm();
        // Exactly one dialog, with the connection message ending in a period.
        QCOMPARE(module.st.dialogs->texts(), QStringList{QStringLiteral("Connection not defined.")});
        // Compared as ints so a failure prints the two kind values.
        QCOMPARE(int(module.st.dialogs->shown.first().kind), int(nvx::MsgKind::Info));
        QCOMPARE(layoutOf(f.form.get()), before);
    }

    // Controls the form has are moved, sized, shown or hidden, re-parented and ordered; a parent
    // the form lacks puts the control on the form.
    void existingControls()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        // Stored hidden with tab order 0 on PanelB; row 1 of the stored order.
        storeRow(db, controlRow(QStringLiteral("TcxDBTextEdit"), QStringLiteral("E2"), QStringLiteral("PanelB"),
                                {5, 6, 70, 21}, false, 0));
        storeRow(db, controlRow(QStringLiteral("TButton"), QStringLiteral("Button1"), QStringLiteral("PanelB"),
                                {7, 8, 90, 30}, true, 1));
        // Row 3 names a parent "Yok" that the form does not have. E1 must land on the form itself,
        // and this is the only row reported.
        storeRow(db, controlRow(QStringLiteral("TLineEdit"), QStringLiteral("E1"), QStringLiteral("Yok"), {200, 210, 50, 20}));
        // This row points at dsDiger.UNVAN, while the existing editor is bound to dsMusteri.KODU.
        QVariantMap bound = controlRow(QStringLiteral("TcxDBTextEdit"), QStringLiteral("cxDBTextEdit9"), QStringLiteral("Panel3"),
                                       {30, 31, 80, 21});
        bound.insert(QStringLiteral("TABLOADI"), QStringLiteral("dsDiger"));
        bound.insert(QStringLiteral("ALANADI"), QStringLiteral("UNVAN"));
        storeRow(db, bound);
        Form f(&db);
        // Made on PanelB before loading; the row moves it to Panel3.
        auto *boundEdit = Form::named(new TcxDBTextEdit(f.PanelB), "cxDBTextEdit9");
        boundEdit->DataBinding()->setDataSource(f.dsMusteri);
        boundEdit->DataBinding()->setDataField(QStringLiteral("KODU"));
        // dsDiger really exists, so the editor keeping its old binding cannot be put down to a
        // missing source.
        Form::named(new TDataSource(f.form.get(), f.tMusteri), "dsDiger");
        // An existing label whose text the row's CAPTION must replace.
        auto *oldLabel = Form::named(new TcxLabel(f.PanelB), "cxLabel1");
        oldLabel->setText(QStringLiteral("Eski"));
        QVariantMap label = controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel1"), QStringLiteral("PanelB"), {1, 1, 60, 15});
        label.insert(QStringLiteral("CAPTION"), QStringLiteral("Ünvanı"));
        storeRow(db, label);
        // Applied only after every row is stored and every extra control made, so all are seen in
        // one load.
        f.designer->ApplyStoredForm();

        QCOMPARE(f.E2->geometry(), QRect(5, 6, 70, 21));
        QVERIFY(f.E2->isHidden());
        QCOMPARE(f.E2->parentWidget(), f.PanelB);
        QCOMPARE(f.Button1->parentWidget(), f.PanelB); // re-parented, still shown
        QVERIFY(!f.Button1->isHidden());
        QCOMPARE(f.Button1->geometry(), QRect(7, 8, 90, 30));
        // Tab order 1 comes from the row.
        QCOMPARE(core::tabOrderOf(f.Button1), 1);
        QCOMPARE(f.E1->parentWidget(), f.form.get());
        QCOMPARE(f.E1->geometry(), QRect(200, 210, 50, 20));
        QCOMPARE(oldLabel->text(), QStringLiteral("Ünvanı"));
        // An editor the form has keeps its own binding and only moves.
        QCOMPARE(boundEdit->geometry(), QRect(30, 31, 80, 21));
        QCOMPARE(boundEdit->parentWidget(), f.Panel3);
        QCOMPARE(boundEdit->DataBinding()->DataSource(), f.dsMusteri);
        QCOMPARE(boundEdit->DataBinding()->DataField(), QStringLiteral("KODU"));
        // Only direct children of the form are counted. The single QLineEdit is E1, moved there by
        // row 3, so rows naming existing controls built nothing new.
        QCOMPARE(f.form->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly).size(), 1); // nothing made
        // The parent the form lacks is said.
        QCOMPARE(module.st.dialogs->texts(),
                 QStringList{QStringLiteral("FMusteri formunun saklı tasarımında kullanılamayan satırlar atlandı:\n"
                                            "satır 3 (E1): üst denetim 'Yok' formda yok; denetim forma kondu")});
    }

    // Broken rows are left out and named in one message; the others load; loading writes nothing.
    void brokenRows()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        // Row 1, valid: it must load onto PanelB.
        storeRow(db, controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel5"), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        // Rows 2 and 3 name classes the loader does not know, so no control is built for them.
        storeRow(db, controlRow(QStringLiteral("TFooBar"), QStringLiteral("Foo1"), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        storeRow(db, controlRow(QStringLiteral("TWideMemoField"), QStringLiteral("Memo1"), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        // Row 4 has an empty name.
        storeRow(db, controlRow(QStringLiteral("TBitBtn"), QString(), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        // Row 5's name starts with a digit and holds a space.
        storeRow(db, controlRow(QStringLiteral("TBitBtn"), QStringLiteral("2nci Buton"), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        QVariantMap textInNumber = controlRow(QStringLiteral("TBitBtn"), QStringLiteral("E1"), QStringLiteral("Panel3"), {0, 0, 50, 15});
        // Overwrites the numeric UST from controlRow with text, so row 6 fails on a number.
        textInNumber.insert(QStringLiteral("UST"), QStringLiteral("on"));
        storeRow(db, textInNumber);
        // Row 7 spells the class in lower case, yet it loads and is missing from the message. The
        // class name is matched regardless of case.
        storeRow(db, controlRow(QStringLiteral("tbitbtn"), QStringLiteral("BitBtn1"), QStringLiteral("Panel3"), {20, 30, 75, 25}));
        // Row 8's parent is missing. That is reported, but the control is still made on the form.
        storeRow(db, controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel6"), QStringLiteral("YokPanel"), {5, 6, 50, 15}));
        QVariantMap fraction = controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel7"), QStringLiteral("Panel3"), {0, 0, 50, 15});
        // Row 9: a fraction is rejected, not rounded.
        fraction.insert(QStringLiteral("GENISLIK"), 12.5);
        storeRow(db, fraction);
        QVariantMap farRight = controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel8"), QStringLiteral("Panel3"), {0, 0, 50, 15});
        // Row 10: the largest int, far outside the allowed ±16777215.
        farRight.insert(QStringLiteral("SOL"), 2147483647);
        storeRow(db, farRight);
        QVariantMap tooHigh = controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel9"), QStringLiteral("Panel3"), {0, 0, 50, 15});
        // Row 11: one below -16777215, showing that the bound itself is allowed and one past it is
        // not.
        tooHigh.insert(QStringLiteral("YUKSEKLIK"), -16777216);
        storeRow(db, tooHigh);
        const int rows = detailRows(db);
        QStringList sent;
        db.OnWillExecute = [&](TMoravinDB &, const QString &sql) { sent << sql; };
        Form f(&db);
        f.E1->setGeometry(1, 2, 30, 20);
        f.designer->ApplyStoredForm();

        const QStringList shown = module.st.dialogs->texts();
        // All failures share one dialog instead of one per row.
        QCOMPARE(shown.size(), 1);
        // Split by line so a mismatch points at the differing row. Rows 1 and 7 load and are
        // absent.
        QCOMPARE(shown[0].split(QLatin1Char('\n')),
                 (QStringList{"FMusteri formunun saklı tasarımında kullanılamayan satırlar atlandı:",
                              "satır 2 (Foo1): 'TFooBar' sınıfı tanınmıyor",
                              "satır 3 (Memo1): 'TWideMemoField' sınıfı tanınmıyor",
                              "satır 4 (): '' is not a valid component name",
                              "satır 5 (2nci Buton): '2nci Buton' is not a valid component name",
                              "satır 6 (E1): UST sayı değil: 'on'",
                              "satır 8 (cxLabel6): üst denetim 'YokPanel' formda yok; denetim forma kondu",
                              "satır 9 (cxLabel7): GENISLIK sayı değil: '12.5'",
                              "satır 10 (cxLabel8): SOL -16777215 ile 16777215 arasında olmalı: '2147483647'",
                              "satır 11 (cxLabel9): YUKSEKLIK -16777215 ile 16777215 arasında olmalı: '-16777216'"}));
        // A row that fails on a number changes nothing of its control; re-parenting is the
        // second pass, which still takes it.
        QCOMPARE(f.E1->geometry(), QRect(1, 2, 30, 20));
        QCOMPARE(f.E1->parentWidget(), f.Panel3);
        // cxLabel5 from row 1 was built on PanelB despite the broken rows around it.
        auto *label = f.find<TcxLabel>(QStringLiteral("cxLabel5"));
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), f.PanelB);
        // BitBtn1 from the lower-case row 7 exists with that row's geometry.
        auto *button = f.find<TBitBtn>(QStringLiteral("BitBtn1"));
        QVERIFY(button);
        QCOMPARE(button->geometry(), QRect(20, 30, 75, 25));
        // No control exists under the names of the unknown-class rows.
        QVERIFY(!f.find(QStringLiteral("Foo1")));
        QVERIFY(!f.find(QStringLiteral("Memo1")));
        // A missing parent still gives the control: on the form.
        auto *orphan = f.find<TcxLabel>(QStringLiteral("cxLabel6"));
        QVERIFY(orphan);
        QCOMPARE(orphan->parentWidget(), f.form.get());
        QCOMPARE(orphan->geometry(), QRect(5, 6, 50, 15));
        QCOMPARE(detailRows(db), rows);
        // QVERIFY2 prints the offending statement if a non-SELECT was sent.
        for (const QString &sql : sent)
            QVERIFY2(sql.startsWith(QLatin1String("SELECT ")), qPrintable(sql));
    }

    // Controls each on the one before, 100 and 10,000 rows deep (a million rows would be a
    // million controls: what is bounded here is the depth, which Qt walks in most of what it
    // does). No control ends deeper than 64 below the form; each that would is named and stays
    // on the form, and the chain goes on from it.
    void deepParents_data()
    {
        // Depth is the number of stored rows, each nested on the one before.
        QTest::addColumn<int>("depth");
        QTest::newRow("100") << 100;
        QTest::newRow("10,000") << 10000;
    }
    void deepParents()
    {
        QFETCH(int, depth);
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        // The recursive CTE numbers rows 1..depth. B%05d gives B00001 … B10000. Row 1 sits on
        // Panel3 and row i on B(i-1), all with GORUNUR 1.
        db.ExecSQL(QStringLiteral(
            "INSERT INTO FORMDETAY (FORMADI, OBJEADI, CLASSNAME, PARENT, SOL, UST, GENISLIK, YUKSEKLIK, GORUNUR) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT 'FMusteri', printf('B%05d', i), 'TBitBtn', CASE WHEN i = 1 THEN 'Panel3' ELSE printf('B%05d', i - 1) END, "
            "1, 1, 20, 20, 1 FROM n")
                       .arg(depth));
        Form f(&db);
        f.designer->ApplyStoredForm();
        int deepest = 0;
        // The deepest control is measured from every control of the form.
        for (const QWidget *w : f.form->findChildren<QWidget *>()) {
            int d = 0;
            // Counts the steps up to the form, so a control directly on the form is 1 deep.
            for (const QWidget *p = w; p != f.form.get(); p = p->parentWidget())
                ++d;
            deepest = qMax(deepest, d);
        }
        // Bk on Panel3's chain is k+1 deep, so B63 reaches 64. B64 stays on the form at depth 1,
        // and B127 reaches 64 again; nothing goes deeper.
        QCOMPARE(deepest, 64);
        // B1 is 2 deep (on Panel3): B64 would be 65; it stays on the form and B65 goes on it,
        // so every 64th is named.
        const QStringList lines = module.st.dialogs->lastText().split(QLatin1Char('\n'));
        // One line per 64th row plus the header. For depth 100 that is 1+1=2 lines. For 10000 it
        // is 1+156=157 lines, since 156×64=9984.
        QCOMPARE(lines.size(), 1 + depth / 64);
        QCOMPARE(lines.at(1), QStringLiteral("satır 64 (B00064): denetimler en çok 64 düzey iç içe olabilir; denetim yerinde kaldı"));
        QCOMPARE(f.find<QWidget>(QStringLiteral("B00064"))->parentWidget(), f.form.get());
        // The chain restarts from the held-back control rather than skipping it.
        QCOMPARE(f.find<QWidget>(QStringLiteral("B00065"))->parentWidget(), f.find<QWidget>(QStringLiteral("B00064")));
    }

    void ownParent_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        // PanelB named as its own parent.
        QTest::newRow("itself") << "PanelB" << "PanelB";
        QTest::newRow("its own child") << "Panel3" << "PanelB";
    }
    void ownParent()
    {
        QFETCH(QString, control);
        QFETCH(QString, parent);
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        storeRow(db, controlRow(QStringLiteral("TBitBtn"), QStringLiteral("BitBtn1"), QStringLiteral("Panel3"), {20, 30, 75, 25}));
        // Row 2, the bad row, names an existing control whatever class it gives; rows 1 and 3 are
        // good.
        storeRow(db, controlRow(QStringLiteral("TFrame"), control, parent, {1, 2, 250, 150}));
        storeRow(db, controlRow(QStringLiteral("TcxLabel"), QStringLiteral("cxLabel1"), QStringLiteral("PanelB"), {3, 4, 50, 15}));
        db.ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT) VALUES ('FMusteri', 'procedure P; begin end;')"));
        Form f(&db);
        // errorOf returns an empty string when nothing escapes, so the loop is reported, not
        // thrown.
        QCOMPARE(errorOf([&] { f.designer->ApplyStoredForm(); }), QString());
        // One dialog naming only row 2, with the control's name filled into the message.
        QCOMPARE(module.st.dialogs->texts(),
                 QStringList{QStringLiteral("FMusteri formunun saklı tasarımında kullanılamayan satırlar atlandı:\n"
                                            "satır 2 (%1): Control '%1' cannot be its own parent")
                                 .arg(control)});
        // The bad row keeps its control where it was; the rows after it and the script apply.
        QCOMPARE(f.find<QWidget>(control)->geometry(), QRect(1, 2, 250, 150));
        // The parents of PanelB and Panel3 are checked to show the loop was not made.
        QCOMPARE(f.find<QWidget>(QStringLiteral("BitBtn1"))->parentWidget(), f.Panel3);
        QCOMPARE(f.PanelB->parentWidget(), f.Panel3);
        QCOMPARE(f.Panel3->parentWidget(), f.form.get());
        QCOMPARE(f.find<QWidget>(QStringLiteral("cxLabel1"))->parentWidget(), f.PanelB);
        // Shows the stored script was compiled after the bad row.
        QVERIFY(f.designer->Scripter()->isCompiled());
    }

    // Two lookups whose list source the form lacks each get a list of their own, owned by the
    // designer and numbered among its children.
    void twoLookupRowsMakeTwoLists()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        // One customer row, so the made list dataset opens with a record count of 1.
        db.ExecSQL(QStringLiteral("INSERT INTO MUSTERI (KODU, UNVAN) VALUES ('M1', 'Birinci')"));
        for (const char *name : {"cxDBLookupComboBox1", "cxDBLookupComboBox2"}) {
            QVariantMap row = controlRow(QStringLiteral("TcxDBLookupComboBox"), QLatin1String(name), QStringLiteral("Panel3"),
                                         {5, 5, 120, 21});
            // dsListe is not on the form, so each row's list comes from its own SQL.
            row.insert(QStringLiteral("LVERIKAYNAGI"), QStringLiteral("dsListe"));
            row.insert(QStringLiteral("LTABLOSQL"), QStringLiteral("SELECT KODU,UNVAN FROM MUSTERI"));
            row.insert(QStringLiteral("LLISTEALANI"), QStringLiteral("UNVAN"));
            row.insert(QStringLiteral("LKEYALANI"), QStringLiteral("KODU"));
            storeRow(db, row);
        }
        // Row 3 gives list fields but neither source nor SQL.
        QVariantMap bare = controlRow(QStringLiteral("TcxDBLookupComboBox"), QStringLiteral("cxDBLookupComboBox3"),
                                      QStringLiteral("Panel3"), {5, 5, 120, 21});
        bare.insert(QStringLiteral("LLISTEALANI"), QStringLiteral("UNVAN"));
        storeRow(db, bare);
        Form f(&db);
        f.designer->ApplyStoredForm();
        QStringList lists;
        for (int i = 1; i <= 3; ++i) {
            auto *c = f.find<TcxDBLookupComboBox>(QStringLiteral("cxDBLookupComboBox%1").arg(i));
            QVERIFY(c);
            core::DataSource *list = c->CxParts::Properties()->ListSource();
            // Builds "source/dataset fields", or "- fields" when there is no list source.
            lists << (list ? list->objectName() + QLatin1Char('/') + list->dataSet()->objectName() : QStringLiteral("-"))
                         + QLatin1Char(' ') + c->CxParts::Properties()->ListFieldNames();
        }
        // A lookup without a list source and without SQL gets no list fields.
        QCOMPARE(lists, QStringList({"DataSource1/ADODataSet1 UNVAN", "DataSource2/ADODataSet2 UNVAN", "- "}));
        // Searched under the designer, so these counts prove the designer owns exactly the two
        // made lists.
        QCOMPARE(f.designer->findChildren<TADODataSet *>().size(), 2);
        QCOMPARE(f.designer->findChildren<TDataSource *>().size(), 2);
        // The list dataset is open and holds the one customer inserted above.
        QCOMPARE(f.designer->findChildren<TADODataSet *>().first()->RecordCount(), 1);
        QVERIFY(module.st.dialogs->shown.isEmpty());
        // The form frees its designer before the editors the rows made: they let go of the
        // lists first.
        auto *first = f.find<TcxDBLookupComboBox>(QStringLiteral("cxDBLookupComboBox1"));
        // Checked through both of the lookup's property accessors before and after the designer is
        // freed.
        QVERIFY(first->TLookupComboBox::Properties()->ListSource);
        // Deleting the designer destroys the lists it owns; both accessors must then report none.
        delete f.designer;
        QVERIFY(!first->CxParts::Properties()->ListSource());
        QVERIFY(!first->TLookupComboBox::Properties()->ListSource);
    }

    // A new editor bound to a field its dataset lacks: with persistent fields the field is added
    // (class, size, label from the row); without them, or of a class not registered, none is.
    void storedFields_data()
    {
        // Whether the customer dataset has persistent fields before loading.
        QTest::addColumn<bool>("persistent");
        // The class stored in ALANTIPI.
        QTest::addColumn<QString>("fieldClass");
        // The field class expected to be made; empty when none is.
        QTest::addColumn<QString>("made");
        QTest::newRow("persistent fields") << true << "TStringField" << "TStringField";
        QTest::newRow("integer field") << true << "TIntegerField" << "TIntegerField";
        QTest::newRow("no persistent fields") << false << "TStringField" << "";
        QTest::newRow("class not registered") << true << "TWideMemoField" << "";
    }
    void storedFields()
    {
        QFETCH(bool, persistent);
        QFETCH(QString, fieldClass);
        QFETCH(QString, made);
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        QVariantMap row = controlRow(QStringLiteral("TcxDBMemo"), QStringLiteral("cxDBMemo1"), QStringLiteral("Panel3"), {5, 50, 200, 60});
        row.insert(QStringLiteral("TABLOADI"), QStringLiteral("dsMusteri"));
        row.insert(QStringLiteral("ALANADI"), QStringLiteral("NOTLAR"));
        row.insert(QStringLiteral("ALANTIPI"), fieldClass);
        row.insert(QStringLiteral("ALANUZUNLUK"), 200);
        row.insert(QStringLiteral("ALANETIKETI"), QStringLiteral("Notlar"));
        storeRow(db, row);
        Form f(&db);
        if (persistent) {
            f.tMusteri->AddField(QStringLiteral("KODU"), core::FieldKind::String, 20);
            f.tMusteri->AddField(QStringLiteral("UNVAN"), core::FieldKind::String, 100);
        }
        f.designer->ApplyStoredForm();
        auto *memo = f.find<TcxDBMemo>(QStringLiteral("cxDBMemo1"));
        QVERIFY(memo);
        QCOMPARE(memo->DataBinding()->DataSource(), f.dsMusteri);
        QCOMPARE(memo->DataBinding()->DataField(), QStringLiteral("NOTLAR"));
        // The made field is looked for as a child of the dataset named dataset name + field name.
        QObject *component = f.tMusteri->findChild<QObject *>(QStringLiteral("tMusteriNOTLAR"));
        const core::Field *field = f.tMusteri->FindField(QStringLiteral("NOTLAR"));
        if (made.isEmpty()) {
            QVERIFY(!component);
            QVERIFY(!field);
        } else {
            QVERIFY(component);
            // The made component's class is exactly the stored ALANTIPI.
            QCOMPARE(QString::fromLatin1(component->metaObject()->className()), made);
            QVERIFY(field);
            // Size comes from ALANUZUNLUK (200) and label from ALANETIKETI.
            QCOMPARE(field->Size, 200);
            QCOMPARE(field->DisplayLabel, QStringLiteral("Notlar"));
            QCOMPARE(core::FieldClassName(field->DataType), made);
            QCOMPARE(f.tMusteri->FieldCount(), 3);
        }
        // No case, not even an unregistered class, raises a dialog; the field is simply not made.
        QVERIFY(module.st.dialogs->shown.isEmpty());
    }

    // An editor whose data source the form lacks is made unbound; one whose open dataset lacks
    // the field is shown as an error and the rows after it load.
    void editorsWithoutTheirData()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        QVariantMap noSource = controlRow(QStringLiteral("TDBEdit"), QStringLiteral("DBEdit1"), QStringLiteral("Panel3"), {1, 2, 80, 21});
        // dsYok is not on the form.
        noSource.insert(QStringLiteral("TABLOADI"), QStringLiteral("dsYok"));
        noSource.insert(QStringLiteral("ALANADI"), QStringLiteral("UNVAN"));
        storeRow(db, noSource);
        QVariantMap noField = controlRow(QStringLiteral("TcxDBTextEdit"), QStringLiteral("cxDBTextEdit2"), QStringLiteral("Panel3"), {1, 30, 80, 21});
        noField.insert(QStringLiteral("TABLOADI"), QStringLiteral("dsMusteri"));
        // Binds to a field the customer dataset lacks.
        noField.insert(QStringLiteral("ALANADI"), QStringLiteral("YOK"));
        storeRow(db, noField);
        // Row 3, after the failing row, must still load with its geometry.
        storeRow(db, controlRow(QStringLiteral("TBitBtn"), QStringLiteral("BitBtn1"), QStringLiteral("Panel3"), {1, 60, 75, 25}));
        Form f(&db);
        // Opened so the missing field is detected when the binding is set, which the dialog then
        // reports.
        f.tMusteri->Open();
        f.designer->ApplyStoredForm();
        auto *edit = f.find<TDBEdit>(QStringLiteral("DBEdit1"));
        QVERIFY(edit);
        // The editor is made unbound but keeps its field name and geometry.
        QVERIFY(!edit->DataSource());
        QCOMPARE(edit->DataField(), QStringLiteral("UNVAN"));
        QCOMPARE(edit->geometry(), QRect(1, 2, 80, 21));
        QCOMPARE(module.st.dialogs->texts(),
                 QStringList{QStringLiteral("FMusteri formunun saklı tasarımında kullanılamayan satırlar atlandı:\n"
                                            "satır 2 (cxDBTextEdit2): cxDBTextEdit2: Field 'YOK' not found")});
        // The failing row still left its control, unbound.
        QVERIFY(!f.find<TcxDBTextEdit>(QStringLiteral("cxDBTextEdit2"))->DataBinding()->DataSource());
        QCOMPARE(f.find<QWidget>(QStringLiteral("BitBtn1"))->geometry(), QRect(1, 60, 75, 25));
    }

    void writerEditsOrInserts()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        Form f(&db);
        auto *label = Form::named(new TcxLabel(f.PanelB), "cxLabel1");
        label->setText(QStringLiteral("Adı"));
        label->setGeometry(4, 5, 60, 16);
        // First write: no row exists for cxLabel1, so one is inserted.
        f.designer->WriteComponentRow(label);
        const qint64 id = coretest::scalar(db, QStringLiteral("SELECT FORMDETAYID FROM FORMDETAY")).toLongLong();
        // Set directly in the table, to show a later write edits the row in place and leaves these
        // columns alone.
        db.ExecSQL(QStringLiteral("UPDATE FORMDETAY SET SAHIBI='X', ETIKETUZAKLIGI=9"));
        label->setGeometry(14, 15, 61, 17);
        label->setText(QStringLiteral("Soyadı"));
        label->hide();
        // Second write after moving, renaming and hiding the label.
        f.designer->WriteComponentRow(label);
        const core::ResultSet rs = db.OpenQuery(QStringLiteral(
            "SELECT FORMDETAYID, FORMADI, OBJEADI, CLASSNAME, PARENT, UST, SOL, YUKSEKLIK, GENISLIK, GORUNUR, SIRALAMA, "
            "CAPTION, SAHIBI, ETIKETUZAKLIGI FROM FORMDETAY"));
        // Still one row with the same FORMDETAYID, so the second write was an update, not an
        // insert.
        QCOMPARE(rs.rows.size(), 1);
        const QVariantList row = rs.rows.first();
        QCOMPARE(row[0].toLongLong(), id);
        QCOMPARE(row[1].toString(), QStringLiteral("FMusteri"));
        QCOMPARE(row[2].toString(), QStringLiteral("cxLabel1"));
        QCOMPARE(row[3].toString(), QStringLiteral("TcxLabel"));
        QCOMPARE(row[4].toString(), QStringLiteral("PanelB"));
        // setGeometry(14,15,61,17) is stored as UST=y 15, SOL=x 14, YUKSEKLIK=height 17,
        // GENISLIK=width 61.
        QCOMPARE(row[5].toInt(), 15);
        QCOMPARE(row[6].toInt(), 14);
        QCOMPARE(row[7].toInt(), 17);
        QCOMPARE(row[8].toInt(), 61);
        // GORUNUR is 0 after hide().
        QCOMPARE(row[9].toInt(), 0);
        QCOMPARE(row[10].toInt(), -1); // a label takes no focus
        QCOMPARE(row[11].toString(), QStringLiteral("Soyadı"));
        // The columns set by hand survive the edit.
        QCOMPARE(row[12].toString(), QStringLiteral("X"));
        QCOMPARE(row[13].toInt(), 9);
    }

    // A windowed control's children follow it, in order; the filter decides for each, and the
    // class library's inner parts are never rows.
    void writerWritesChildren()
    {
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        Form f(&db);
        // A QPlainTextEdit whose own inner widgets must not become rows.
        Form::named(new QPlainTextEdit(f.PanelB), "Memo1");
        // The filter turns down E2, so neither it nor anything under it is written.
        f.designer->WriteComponentRow(f.PanelB, [](QObject *o) { return o->objectName() != QLatin1String("E2"); });
        const core::ResultSet rs =
            db.OpenQuery(QStringLiteral("SELECT OBJEADI, PARENT, SIRALAMA FROM FORMDETAY ORDER BY FORMDETAYID"));
        QStringList written;
        for (const QVariantList &r : rs.rows)
            written << r[0].toString() + QLatin1Char('<') + r[1].toString() + QLatin1Char(' ') + r[2].toString();
        // Each entry is "name<parent order".
        QCOMPARE(written, QStringList({"PanelB<Panel3 -1", "E1<PanelB 0", "Memo1<PanelB 2"}));
        // Without a connection the writer throws, with no trailing period; errorOf returns that
        // message.
        QCOMPARE(errorOf([&] {
                     f.designer->setConnection(nullptr);
                     f.designer->WriteComponentRow(f.E1);
                 }),
                 QStringLiteral("Connection not defined"));
    }

    void writerOnTheServer()
    {
        // Recording server backend; statements carry SQL and bound values.
        coretest::ServerModule server;
        Form f(server.module->DB);
        QStringList columns;
        for (const char *c : {"FORMDETAYID", "FORMADI", "OBJEADI", "CLASSNAME", "PARENT", "UST", "SOL", "YUKSEKLIK",
                              "GENISLIK", "GORUNUR", "SIRALAMA", "CAPTION", "ALANADI", "TABLOADI", "ALANTIPI",
                              "ALANUZUNLUK", "ALANETIKETI", "SECIMLISTESI", "LVERIKAYNAGI", "LTABLOSQL", "LLISTEALANI",
                              "LKEYALANI", "SAHIBI", "ETIKETUZAKLIGI"})
            columns << QString::fromLatin1(c);
        // The edit-or-insert lookup is answered with an empty table with every FORMDETAY column,
        // so the writer finds no row and inserts.
        server.rec->answer(QStringLiteral("SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = ? AND FORMDETAY.OBJEADI = ?"),
                           core::RecordingBackend::table(columns, {}));
        f.designer->WriteComponentRow(f.Button1);
        const core::RecordingBackend::Statement first = server.rec->statements.first();
        QCOMPARE(first.sql, QStringLiteral("SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = ? AND FORMDETAY.OBJEADI = ?"));
        // On the server, the lookup binds the form and object names instead of quoting them.
        QCOMPARE(first.binds, QVariantList({QStringLiteral("FMusteri"), QStringLiteral("Button1")}));
        QVERIFY(server.rec->statements.last().sql.startsWith(QLatin1String("INSERT INTO [FORMDETAY]")));
        // Button1's parent, Panel3, is among the insert's bound values.
        QVERIFY(server.rec->statements.last().binds.contains(QStringLiteral("Panel3")));
    }

    // Rows written from one form make the same controls on a new instance of it: class, name,
    // parent, geometry, visibility, tab order, binding, combo items and the lookup's list.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("visible");
        // Alternates across the 21 classes, so both shown and hidden controls are covered,
        // starting with shown.
        bool visible = true;
        for (const char *c : {"TcxLabel", "TcxDBLabel", "TcxDBTextEdit", "TcxDBDateEdit", "TcxDBMemo", "TcxDBCheckBox",
                              "TcxDBRadioGroup", "TcxDBMaskEdit", "TcxDBComboBox", "TcxDBCurrencyEdit",
                              "TcxDBLookupComboBox", "TSpeedButton", "TBitBtn", "TcxDBSpinEdit", "TMaskEdit", "TImage",
                              "TShape", "TBevel", "TStaticText", "TDBEdit", "TDBMemo"}) {
            QTest::newRow(c) << QString::fromLatin1(c) << visible;
            visible = !visible;
        }
    }
    void roundTrip()
    {
        QFETCH(QString, className);
        QFETCH(bool, visible);
        coretest::FileModule module;
        TMoravinDB &db = module.db();
        const QString listSql = QStringLiteral("SELECT KODU,UNVAN FROM MUSTERI");
        // Registers the designable classes before CreateDesignComponent is called by name.
        core::RegisterDesignClasses();
        int order = -1;
        QString fieldClass;
        {
            Form a(&db);
            a.tMusteri->Open();
            // tListe and dsListe exist only on form a. On b the lookup must get a made list with
            // the same SQL.
            auto *tListe = Form::named(new TADODataSet(a.form.get()), "tListe");
            tListe->setConnection(&db);
            tListe->CommandText = listSql;
            auto *dsListe = Form::named(new TDataSource(a.form.get(), tListe), "dsListe");
            QWidget *c = qobject_cast<QWidget *>(core::CreateDesignComponent(className, a.PanelB));
            QVERIFY(c);
            c->setObjectName(QStringLiteral("X1"));
            c->setGeometry(11, 22, 133, 44);
            c->setVisible(visible);
            core::setCaption(c, QStringLiteral("Ünvanı"));
            core::setTabOrderOf(c, 1);
            order = core::tabOrderOf(c);
            if (QObject *binding = core::dataBindingOf(c)) {
                core::setBindingSource(binding, a.dsMusteri);
                core::setBindingField(binding, QStringLiteral("UNVAN"));
                // Set only for bound controls; for the rest it stays empty.
                fieldClass = core::FieldClassName(a.tMusteri->FieldByName(QStringLiteral("UNVAN"))->DataType);
            }
            // Items must be settable on combo boxes; for other classes either result passes.
            QVERIFY(core::setDesignProperty(c, QStringLiteral("Properties.Items"), QStringList{"A", "B"})
                    || !core::isComboBox(c));
            if (core::isLookupComboBox(c)) {
                QVERIFY(core::setDesignProperty(c, QStringLiteral("Properties.ListSource"), QVariant::fromValue<QObject *>(dsListe)));
                QVERIFY(core::setDesignProperty(c, QStringLiteral("Properties.ListFieldNames"), QStringLiteral("UNVAN")));
                QVERIFY(core::setDesignProperty(c, QStringLiteral("Properties.KeyFieldNames"), QStringLiteral("KODU")));
            }
            a.designer->WriteComponentRow(c);
        }
        // Exactly one row, so only X1 was written.
        const core::ResultSet rs = db.OpenQuery(QStringLiteral("SELECT ALANADI, TABLOADI, ALANTIPI FROM FORMDETAY"));
        QCOMPARE(rs.rows.size(), 1);
        // ALANTIPI holds the bound field's class; an unbound control stores nothing, which reads
        // back as an empty string.
        QCOMPARE(rs.rows[0][2].toString(), fieldClass);

        Form b(&db);
        b.designer->ApplyStoredForm();
        auto *c = b.find<QWidget>(QStringLiteral("X1"));
        QVERIFY(c);
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()), className);
        QCOMPARE(c->parentWidget(), b.PanelB);
        QCOMPARE(c->geometry(), QRect(11, 22, 133, 44));
        QCOMPARE(c->isHidden(), !visible);
        QCOMPARE(core::tabOrderOf(c), order);
        // The caption is checked only for TcxLabel.
        if (className == QLatin1String("TcxLabel"))
            QCOMPARE(core::captionOf(c), QStringLiteral("Ünvanı"));
        if (QObject *binding = core::dataBindingOf(c)) {
            QCOMPARE(core::bindingSource(binding), b.dsMusteri);
            QCOMPARE(core::bindingField(binding), QStringLiteral("UNVAN"));
        } else {
            // A control that has no binding on b must have had none on a either.
            QVERIFY(fieldClass.isEmpty());
        }
        QVariant v;
        if (core::isComboBox(c)) {
            QVERIFY(core::designProperty(c, QStringLiteral("Properties.Items"), v));
            QCOMPARE(v.toStringList(), QStringList({"A", "B"}));
        }
        if (core::isLookupComboBox(c)) {
            QVERIFY(core::designProperty(c, QStringLiteral("Properties.ListSource"), v));
            auto *list = qobject_cast<TDataSource *>(v.value<QObject *>());
            QVERIFY(list);
            // Named DataSource1 and ADODataSet1 because the designer made them, owned by b's
            // designer.
            QCOMPARE(list->objectName(), QStringLiteral("DataSource1"));
            QCOMPARE(list->parent(), b.designer);
            QCOMPARE(list->dataSet()->objectName(), QStringLiteral("ADODataSet1"));
            QCOMPARE(list->dataSet()->CommandText, listSql);
            // The made list dataset is already active after loading.
            QVERIFY(list->dataSet()->Active());
            QVERIFY(core::designProperty(c, QStringLiteral("Properties.ListFieldNames"), v));
            QCOMPARE(v.toString(), QStringLiteral("UNVAN"));
            QVERIFY(core::designProperty(c, QStringLiteral("Properties.KeyFieldNames"), v));
            QCOMPARE(v.toString(), QStringLiteral("KODU"));
        }
        // A clean round trip shows no dialog for any class.
        QVERIFY(module.st.dialogs->shown.isEmpty());
    }
};

NUVREX_TEST(TestStoredForm)
#include "tst_storedform.moc"
