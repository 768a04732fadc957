// The data-aware editors: each shows its field (NULL as empty), starts editing only while the data
// source's AutoEdit is on, writes a changed value back (an emptied text as NULL) when the dataset
// posts, and is read-only when its field or dataset is.
#include "coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/dateedit.h"
#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/numberedits.h"
#include "core/dbcontrols/textedits.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>

using namespace coretest;

namespace {

// Table E with one row of every kind the editors take, a second row of NULLs, and a list of
// groups the lookup combo offers; the editors sit on a shown panel.
struct EditorFixture {
    // Members are built in declaration order, so `st` exists before `db(st.fileDb())` runs. The
    // body then makes both tables, fills them, and opens both datasets before any editor is bound.
    EditorFixture()
        : db(st.fileDb())
    {
        db->KeepConnection = true;
        db->ExecSQL(QStringLiteral("CREATE TABLE E (ID INTEGER PRIMARY KEY AUTOINCREMENT, AD VARCHAR(10), ADET INTEGER, "
                                   "TUTAR REAL, TARIH DATETIME, AKTIF BIT, NOTLAR MEMO, TEL VARCHAR(12), GRUP INTEGER, "
                                   "RESIM BLOB)"));
        // Row 1 (ID 1) gives every column but RESIM a value, so the image starts empty while the
        // memo gets a two-line text.
        db->ExecSQL(QStringLiteral("INSERT INTO E (AD,ADET,TUTAR,TARIH,AKTIF,NOTLAR,TEL,GRUP) "
                                   "VALUES ('Çay',3,1234.5,46387,1,'iki\nsatır','5321112233',2)"));
        // Row 2 (ID 2) is NULL in every column but ID; the tests reach it with `ds.Next()` to see
        // how the editors show NULLs.
        db->ExecSQL(QStringLiteral("INSERT INTO E (AD) VALUES (NULL)"));
        db->ExecSQL(QStringLiteral("CREATE TABLE G (GRUPID INTEGER PRIMARY KEY, GRUPADI VARCHAR(20))"));
        // Row 1 has GRUP 2, so a lookup keyed on GRUPID shows 'Yemek' for it.
        db->ExecSQL(QStringLiteral("INSERT INTO G VALUES (1,'İçecek'),(2,'Yemek')"));
        ds.setConnection(db.get());
        ds.CommandText = QStringLiteral("SELECT * FROM E ORDER BY ID");
        ds.eNotClrCT = true;
        ds.eNotSetNumFZero = true; // an emptied number stays NULL
        groups.setConnection(db.get());
        groups.CommandText = QStringLiteral("SELECT * FROM G ORDER BY GRUPID");
        groups.eNotClrCT = true;
        // Because of ORDER BY ID, the open dataset stands on row 1, which the tests compare
        // against right after binding an editor.
        ds.Open();
        groups.Open();
        // Each editor is a child of this panel and calls `show()` on itself in `editor()`.
        panel.show();
    }
    // Makes an editor of class E owned by the panel and binds it to `source` and the named field.
    // A field the table lacks, such as YOK, is still accepted here.
    template <typename E>
    E *editor(const QString &field)
    {
        auto *e = new E(&panel);
        e->DataBinding()->setDataSource(&source);
        e->DataBinding()->setDataField(field);
        e->show();
        return e;
    }
    // Reads the committed value from the table, not from the dataset, so a match proves a post
    // reached the database. Id 1 is the full row and id 2 the NULL row.
    QVariant stored(const QString &column, int id = 1)
    {
        // A date column reads as its day serial.
        const QString expr = column == QLatin1String("TARIH") ? QStringLiteral("TARIH*1") : column;
        // The column name goes into the SQL text, and the id is bound as a parameter.
        return scalar(*db, QStringLiteral("SELECT ") + expr + QStringLiteral(" FROM E WHERE ID=?"), {id});
    }
    // The declaration order also fixes destruction: `panel` and its editors go first, then the
    // sources, then the datasets, then `db`, then `st`.
    Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
    TDDSet groups;
    // `source` wraps `ds` and is declared after it, so `ds` exists when `source` is built. Every
    // editor made by `editor()` binds here.
    core::DataSource source{nullptr, &ds};
    core::DataSource groupSource{nullptr, &groups};
    QWidget panel;
};

// Empty, or only the literals of a mask.
bool shownNothing(const QLineEdit *e)
{
    // Returns true when the text holds no word character (a letter, digit or underscore).
    return !e->text().contains(QRegularExpression(QStringLiteral("\\w")));
}

// Typing replaces the selected text. An empty text is typed as a single Backspace, which deletes
// the selection and leaves the editor empty.
void retype(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

} // namespace

// Each slot builds its own EditorFixture, so it starts from the two rows the fixture inserts, with
// the cursor on row 1.
class TestDbEditors : public QObject
{
    Q_OBJECT

private slots:
    // `kind` picks the editor class and `shown` is row 1's text in it. For example, TUTAR 1234.5
    // is expected as "1.234,50", and TEL '5321112233' goes through the mask as "(532) 111 22 33".
    void lineEditorsShowTheirField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "text" << "AD" << "Çay";
        QTest::newRow("currency") << "currency" << "TUTAR" << "1.234,50";
        QTest::newRow("spin") << "spin" << "ADET" << "3";
        QTest::newRow("date") << "date" << "TARIH" << "31.12.2026";
        QTest::newRow("mask with literals") << "mask" << "TEL" << "(532) 111 22 33";
        QTest::newRow("class library edit") << "edit" << "AD" << "Çay";
    }
    // The editor must follow every cursor move: it shows row 1, shows nothing on the NULL row, and
    // shows row 1 again. Once the dataset closes it empties and turns read-only.
    void lineEditorsShowTheirField()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        EditorFixture fx;
        QLineEdit *e = nullptr;
        if (kind == "text")
            e = fx.editor<TcxDBTextEdit>(field);
        else if (kind == "currency")
            e = fx.editor<TcxDBCurrencyEdit>(field);
        else if (kind == "spin")
            e = fx.editor<TcxDBSpinEdit>(field);
        else if (kind == "date")
            e = fx.editor<TcxDBDateEdit>(field);
        else if (kind == "mask") {
            // The mask is set after binding, yet the expected text carries its literals, so the
            // editor shows the field through the new mask.
            auto *m = fx.editor<TcxDBMaskEdit>(field);
            // The ";0;" part means the literals are not saved; the edit-mask test maps this mask
            // to saveLiterals false.
            m->Properties()->setEditMask("(999) 000 00 00;0;_");
            e = m;
        } else {
            // The class-library editor binds through its own setters instead of `DataBinding()`.
            auto *d = new TDBEdit(&fx.panel);
            d->setDataSource(&fx.source);
            d->setDataField(field);
            e = d;
        }
        QCOMPARE(e->displayText(), shown);
        fx.ds.Next(); // the row of NULLs
        QVERIFY(shownNothing(e));
        fx.ds.First();
        QCOMPARE(e->displayText(), shown);
        // With the dataset closed there is no record, so the editor both clears and refuses input.
        fx.ds.Close();
        QVERIFY(shownNothing(e));
        QVERIFY(e->isReadOnly());
    }

    // `typed` is sent as key clicks and `stored` is what the table must hold afterwards. An
    // emptied number stays NULL only because the fixture sets `eNotSetNumFZero`. The masked row
    // types ten digits and expects them back without the parentheses and spaces.
    void typedValuesReachTheTableOnPost_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << "text" << "AD" << "Su" << QVariant("Su");
        QTest::newRow("emptied text is NULL") << "text" << "AD" << "" << QVariant();
        QTest::newRow("amount") << "currency" << "TUTAR" << "2.500,25" << QVariant(2500.25);
        QTest::newRow("whole number") << "spin" << "ADET" << "12" << QVariant(12);
        QTest::newRow("emptied number is NULL") << "spin" << "ADET" << "" << QVariant();
        QTest::newRow("date") << "date" << "TARIH" << "01.02.2026" << QVariant(46054);
        QTest::newRow("masked, literals dropped") << "mask" << "TEL" << "5324445566" << QVariant("5324445566");
    }
    // Each row starts from row 1 in Browse; the keys alone must move the dataset into Edit, with
    // no explicit Edit call.
    void typedValuesReachTheTableOnPost()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        EditorFixture fx;
        QLineEdit *e = nullptr;
        if (kind == "text")
            e = fx.editor<TcxDBTextEdit>(field);
        else if (kind == "currency")
            e = fx.editor<TcxDBCurrencyEdit>(field);
        else if (kind == "spin")
            e = fx.editor<TcxDBSpinEdit>(field);
        else if (kind == "date")
            e = fx.editor<TcxDBDateEdit>(field);
        else {
            auto *m = fx.editor<TcxDBMaskEdit>(field);
            m->Properties()->setEditMask("(999) 000 00 00;0;_");
            e = m;
        }
        // The old value is selected first, so the typed text replaces it instead of being
        // appended.
        retype(e, typed);
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit); // typing started editing (AutoEdit on)
        fx.ds.Post(); // the editor still holds the text: the post takes it
        const QVariant now = fx.stored(field);
        // NULL is checked with `isNull`. TARIH is compared as a number, since `stored()` reads it
        // multiplied by 1. Every other column is compared as text, so INTEGER 12 and "12" both
        // give "12".
        if (stored.isNull())
            QVERIFY(now.isNull());
        else if (field == "TARIH")
            QCOMPARE(now.toDouble(), stored.toDouble());
        else
            QCOMPARE(now.toString(), stored.toString());
    }

    // AutoEdit is read at the moment of each key or click, not when the editor is bound.
    void autoEditDecidesWhetherTypingStartsEditing()
    {
        EditorFixture fx;
        auto *e = fx.editor<TcxDBTextEdit>("AD");
        auto *box = fx.editor<TcxDBCheckBox>("AKTIF");
        // Turned off after both editors are bound; they must still honour the change.
        fx.source.AutoEdit = false;
        QTest::keyClicks(e, "x");
        QCOMPARE(e->text(), QStringLiteral("Çay")); // typing undone
        // AKTIF is 1 on row 1, so the box starts checked. With AutoEdit off the click is undone,
        // the box stays checked, and the dataset stays in Browse.
        box->click();
        QVERIFY(box->isChecked());
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        // Once the record is being edited the editors change it whatever AutoEdit says.
        fx.ds.Edit();
        // Already in Edit, the click writes the unchecked state to the field at once, before any
        // post.
        box->click();
        QVERIFY(!fx.ds.FieldByName("AKTIF")->AsBoolean());
        // Cancel drops the unchecked AKTIF, so the record is back to its stored values before
        // AutoEdit is turned on again.
        fx.ds.Cancel();
        fx.source.AutoEdit = true;
        // The key is appended at the end of the existing text, giving "Çayx".
        QTest::keyClicks(e, "x");
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
        QCOMPARE(e->text(), QStringLiteral("Çayx"));
        fx.ds.Cancel(); // the typed text goes with the cancel
        QCOMPARE(e->text(), QStringLiteral("Çay"));
        // The table still holds the original name, so nothing was written before the cancel.
        QCOMPARE(fx.stored("AD").toString(), QStringLiteral("Çay"));
    }

    // On an empty dataset the first key must start an Insert, and that key must not be lost while
    // the state changes.
    void typingIntoAnEmptyListKeepsTheFirstCharacter()
    {
        EditorFixture fx;
        fx.db->ExecSQL("DELETE FROM E");
        // Close and Open make the dataset reread the table, so it sees no rows.
        fx.ds.Close();
        fx.ds.Open();
        auto *e = fx.editor<TcxDBTextEdit>("AD");
        QTest::keyClicks(e, "Su");
        QCOMPARE(fx.ds.State(), core::DataSetState::Insert);
        QCOMPARE(e->text(), QStringLiteral("Su"));
        fx.ds.Post();
        // There is no WHERE clause: after the delete, the table holds only the inserted row.
        QCOMPARE(scalar(*fx.db, "SELECT AD FROM E").toString(), QStringLiteral("Su"));
    }

    // Read-only comes from three places: a read-only field, a read-only dataset, and a field the
    // dataset lacks.
    void readOnlyWhenFieldOrDatasetIs()
    {
        EditorFixture fx;
        auto *e = fx.editor<TcxDBTextEdit>("AD");
        QVERIFY(!e->isReadOnly());
        // The flag is set straight on the field; the editor only picks it up on the next state
        // change.
        fx.ds.FieldByName("AD")->ReadOnly = true;
        fx.ds.Edit(); // the editors look again when the dataset changes state
        QVERIFY(e->isReadOnly());
        QTest::keyClicks(e, "x");
        // The keys did not reach the field, so the record is unchanged even though the dataset is
        // in Edit.
        QVERIFY(!fx.ds.Modified());
        fx.ds.Cancel();
        // The lock type is changed only while the dataset is closed, then the dataset is reopened.
        fx.ds.Close();
        fx.ds.setLockType(core::LockType::ReadOnly);
        fx.ds.Open();
        // An editor bound to a read-only dataset is read-only from the start, and its keys do not
        // start an edit.
        auto *other = fx.editor<TcxDBTextEdit>("ADET");
        QVERIFY(other->isReadOnly());
        QTest::keyClicks(other, "9");
        QCOMPARE(fx.ds.State(), core::DataSetState::Browse);
        // YOK is no column of E, so there is no field for the editor to take.
        auto *unknown = fx.editor<TcxDBTextEdit>("YOK");
        QVERIFY(unknown->isReadOnly());
    }

    // A day and month out of range make the field refuse the value on post. The post throws, the
    // record stays in Edit, and the typed text stays so it can be corrected and posted again.
    void valueTheFieldRefusesStopsThePost()
    {
        EditorFixture fx;
        auto *e = fx.editor<TcxDBDateEdit>("TARIH");
        retype(e, "32.13.2026");
        QVERIFY_THROWS_EXCEPTION(core::DbError, fx.ds.Post());
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
        QCOMPARE(e->text(), QStringLiteral("32.13.2026")); // kept for mending
        retype(e, "15.01.2026");
        fx.ds.Post();
        // The accepted date reaches the table as the day serial the test expects.
        QCOMPARE(fx.stored("TARIH").toDouble(), 46037.0);
    }

    // Choice editors write to the field on the click itself, so one post stores all four columns.
    void choicesWriteAtOnce()
    {
        EditorFixture fx;
        // On the NULL row each choice editor must show no selection.
        fx.ds.Next(); // NULLs: nothing chosen
        auto *box = fx.editor<TcxDBCheckBox>("AKTIF");
        // ADET is an integer column: the radio group stores the chosen index.
        auto *radio = fx.editor<TcxDBRadioGroup>("ADET");
        radio->Properties()->setItems({"Yok", "Az", "Çok"});
        // AD is a text column: the radio group stores the chosen item's text.
        auto *textRadio = fx.editor<TcxDBRadioGroup>("AD");
        textRadio->Properties()->setItems({"Çay", "Su"});
        auto *combo = fx.editor<TcxDBComboBox>("TEL");
        combo->Properties()->setItems({"111", "222"});
        QVERIFY(!box->isChecked());
        QCOMPARE(radio->ItemIndex(), -1);
        QCOMPARE(combo->currentText(), QString());

        box->click();
        // The third button maps to index 2 in ADET, and the second button on the text radio maps
        // to "Su".
        radio->findChildren<QRadioButton *>().at(2)->click();
        textRadio->findChildren<QRadioButton *>().at(1)->click();
        // `setCurrentIndex` does not emit `activated`, which Qt sends only for user picks, so the
        // test emits it to stand in for a user choice.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
        fx.ds.Post();
        QCOMPARE(fx.stored("AKTIF", 2).toInt(), 1);
        QCOMPARE(fx.stored("ADET", 2).toInt(), 2); // a number field takes the index
        QCOMPARE(fx.stored("AD", 2).toString(), QStringLiteral("Su")); // a text field the item
        QCOMPARE(fx.stored("TEL", 2).toString(), QStringLiteral("222"));
        // Typed text that is no item is kept too.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "333");
        fx.ds.Post();
        QCOMPARE(fx.stored("TEL", 2).toString(), QStringLiteral("333"));
    }

    // Row 1's GRUP 2 is shown as GRUPADI 'Yemek'. Choosing key 1 stores 1 and shows 'İçecek'.
    void lookupShowsTheListAndDeleteClears()
    {
        EditorFixture fx;
        auto *lookup = fx.editor<TcxDBLookupComboBox>("GRUP");
        lookup->Properties()->setListSource(&fx.groupSource);
        lookup->Properties()->setKeyFieldNames("GRUPID");
        lookup->Properties()->setListFieldNames("GRUPADI");
        QCOMPARE(lookup->currentText(), QStringLiteral("Yemek"));
        // `choose` takes the key value, not a row index.
        lookup->choose(qint64(1));
        fx.ds.Post();
        QCOMPARE(fx.stored("GRUP").toInt(), 1);
        QCOMPARE(lookup->currentText(), QStringLiteral("İçecek"));
        // Delete empties the key, starting the edit even with AutoEdit off.
        fx.source.AutoEdit = false;
        lookup->setFocus();
        QTest::keyClick(lookup, Qt::Key_Delete);
        QCOMPARE(fx.ds.State(), core::DataSetState::Edit);
        QVERIFY(fx.ds.FieldByName("GRUP")->IsNull());
        // An index of -1 means no list row is selected for the NULL key.
        QCOMPARE(lookup->currentIndex(), -1);
        fx.ds.Post();
        QVERIFY(fx.stored("GRUP").isNull());
    }

    // The list is freed, or its data source, or the source takes another dataset: the combo lets
    // go of the rows it offered (nothing points at what went) and keeps showing its field.
    void lookupLetsGoOfItsList_data()
    {
        QTest::addColumn<QString>("goes");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("list dataset freed") << "dataset" << QStringList{};
        QTest::newRow("data source freed") << "source" << QStringList{};
        QTest::newRow("source takes another list") << "swap" << QStringList{"Yemek"};
    }

    // The list dataset and its source are on the heap so each case can delete one of them while
    // the combo still refers to it.
    void lookupLetsGoOfItsList()
    {
        QFETCH(QString, goes);
        QFETCH(QStringList, offered);
        EditorFixture fx;
        auto *list = new TDDSet;
        list->setConnection(fx.db.get());
        // Sorted descending, the list holds two rows, 'Yemek' then 'İçecek'.
        list->CommandText = QStringLiteral("SELECT * FROM G ORDER BY GRUPADI DESC");
        list->eNotClrCT = true;
        list->Open();
        auto *source = new core::DataSource(nullptr, list);
        auto *lookup = fx.editor<TcxDBLookupComboBox>("GRUP");
        lookup->Properties()->setKeyFieldNames("GRUPID");
        lookup->Properties()->setListFieldNames("GRUPADI");
        lookup->Properties()->setListSource(source);
        QCOMPARE(lookup->count(), 2);
        // The properties are reached through the base TLookupComboBox, whose ListSource converts
        // to a DataSet pointer for the checks.
        TLookupComboProperties *items = static_cast<TLookupComboBox *>(lookup)->Properties();
        QCOMPARE(static_cast<core::DataSet *>(items->ListSource), list);

        // `other` selects only GRUPID 2. After the swap the combo offers just "Yemek", which is
        // also row 1's group.
        TDDSet other;
        other.setConnection(fx.db.get());
        other.CommandText = QStringLiteral("SELECT * FROM G WHERE GRUPID=2");
        other.eNotClrCT = true;
        if (goes == "dataset") {
            delete list;
        } else if (goes == "source") {
            delete source;
        } else {
            other.Open();
            source->setDataSet(&other);
        }
        // After either deletion ListSource reads null; after a swap it follows the source's new
        // dataset.
        QVERIFY(static_cast<core::DataSet *>(items->ListSource) == (goes == "swap" ? &other : nullptr));
        // `reloadList` rebuilds the items from whatever list is left; an empty list is expected
        // after a deletion.
        lookup->reloadList();
        QStringList rows;
        for (int i = 0; i < lookup->count(); ++i)
            rows << lookup->itemText(i);
        QCOMPARE(rows, offered);
        QCOMPARE(lookup->currentText(), goes == "swap" ? QStringLiteral("Yemek") : QString());
        fx.ds.Next(); // the field shown again reads no freed list
        QCOMPARE(lookup->currentIndex(), -1);
        // Deletes whatever the chosen case left: the source first, then the list dataset.
        if (goes != "source")
            delete source;
        if (goes != "dataset")
            delete list;
    }

    // The memo and label show their fields, and a picture set on the image reaches the BLOB on
    // post. After a refresh the image reads the picture back from the table.
    void memoLabelAndPicture()
    {
        EditorFixture fx;
        auto *memo = fx.editor<TcxDBMemo>("NOTLAR");
        // The label shows TUTAR as "1234,5", with a decimal comma but no grouping or fixed
        // decimals, unlike the currency edit's "1.234,50".
        auto *label = fx.editor<TcxDBLabel>("TUTAR");
        auto *plain = new TDBMemo(&fx.panel);
        plain->setDataSource(&fx.source);
        plain->setDataField("AD");
        // RESIM is NULL on row 1, so the image starts with a null picture.
        auto *image = new TDBImage(&fx.panel);
        image->setDataSource(&fx.source);
        image->setDataField("RESIM");
        QCOMPARE(memo->toPlainText(), QStringLiteral("iki\nsatır"));
        QCOMPARE(plain->toPlainText(), QStringLiteral("Çay"));
        QCOMPARE(label->text(), QStringLiteral("1234,5"));
        QVERIFY(image->picture().isNull());

        memo->setFocus();
        // The cursor is moved to the end so Enter and "uc" add a third line: "iki\nsatır\nuc".
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return); // Enter stays in the memo
        QTest::keyClicks(memo, "uc");
        // A 2×2 red image is set through `setPicture`. The post stores it as bytes, and
        // `QImage::fromData` must decode a red pixel at (1,1).
        QImage dot(2, 2, QImage::Format_RGB32);
        dot.fill(Qt::red);
        image->setPicture(dot);
        fx.ds.Post();
        QCOMPARE(fx.stored("NOTLAR").toString(), QStringLiteral("iki\nsatır\nuc"));
        QCOMPARE(QImage::fromData(fx.stored("RESIM").toByteArray()).pixelColor(1, 1), QColor(Qt::red));
        // Refresh rereads the row, so the image's size now comes from the stored BLOB.
        fx.ds.Refresh();
        QCOMPARE(image->picture().size(), QSize(2, 2));
    }
};

NUVREX_TEST(TestDbEditors)
#include "tst_dbeditors.moc"
