// The field list FFieldList in design mode of the stand-in form "FMusteri": its groups and items,
// the search, and a field dropped on the designer's root (with and without a caption, with Ctrl
// choosing the class in "Kontrol Özellikleri"), down to what the save writes.
#include "designwintest.h"
#include "testregistry.h"

#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "core/formdesign/designclasses.h"
#include "core/forms/captions.h"
#include "formtools/inspector/fieldnavbar.h"
#include "formtools/inspector/tffieldlist.h"
#include "formtools/inspector/tffieldproperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

using namespace designwin;

namespace {

// FMusteri in design mode with its customers open (UNVAN labelled "Adı") and the field list open.
struct Listed {
    Listed()
        : f(&st.db())
    {
        st.db().ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI) VALUES ('FMusteri')"));
        f.tMusteri->Open();
        f.tMusteri->FieldByName(QStringLiteral("UNVAN"))->DisplayLabel = QStringLiteral("Adı");
        rootAcceptedDrops = f.Panel3->acceptDrops();
        f.show();
        tool = f.startDesign();
        tool->button(QStringLiteral("Shows Field List"))->click();
        list = FFieldList;
    }
    // A drag of the field arriving at the point of the root; whether the root took it.
    bool drop(const QString &group, const QString &item, QPoint at)
    {
        std::unique_ptr<QMimeData> mime(formtools::FieldNavBar::dragData(group, item));
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Panel3, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Panel3, &drop);
        return drop.isAccepted();
    }
    QStringList visibleItems() const
    {
        QStringList out;
        for (QTreeWidgetItem *i : list->NBar->fieldItems())
            if (!i->isHidden())
                out << i->text(0);
        return out;
    }
    QStringList changed() const
    {
        QStringList out;
        for (const QPointer<QWidget> &w : tool->ChangedControls)
            if (w)
                out << w->objectName();
        return out;
    }

    Station st;
    Form f;
    bool rootAcceptedDrops = false;
    QPointer<TFToolForm> tool;
    QPointer<TFFieldList> list;
};

} // namespace

class TestFieldList : public QObject
{
    Q_OBJECT

private slots:
    // The tool window's button opens it once; while open the root takes drops.
    void window()
    {
        Listed t;
        QVERIFY(t.list);
        QCOMPARE(t.list->windowTitle(), QStringLiteral("Alan Listesi"));
        QVERIFY(t.list->isVisible());
        QCOMPARE(t.list->windowType(), Qt::Tool);
        QVERIFY(t.list->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(t.list->txtSearch->objectName(), QStringLiteral("txtSearch"));
        QCOMPARE(t.list->NBar->objectName(), QStringLiteral("NBar"));
        QCOMPARE(t.list->chkBaslik->text(), QStringLiteral("Başlıkları Oluştur"));
        QCOMPARE(t.list->designer(), t.f.designer.data());
        QCOMPARE(t.list->designedForm(), t.f.form.get());
        QVERIFY(t.f.Panel3->acceptDrops());
        t.tool->button(QStringLiteral("Shows Field List"))->click();
        QCOMPARE(FFieldList.data(), t.list.data());
        QCOMPARE(QApplication::topLevelWidgets().count(static_cast<QWidget *>(t.list.data())), 1);
    }

    // A group per data source of the form that has a dataset, in component order, an item per
    // field; sources without a dataset or a name are left out.
    void groups()
    {
        Station st;
        Form f(&st.db());
        f.tMusteri->Open();
        new core::DataSource(f.form.get(), f.tMusteri); // no name
        Form::named(new core::DataSource(f.form.get()), "dsBos");
        auto *urun = Form::named(new TDDSet(f.form.get()), "tUrun");
        urun->AddField(QStringLiteral("STOKKODU"), core::FieldKind::String, 20);
        Form::named(new core::DataSource(f.form.get(), urun), "dsUrun");
        f.show();
        TFToolForm *tool = f.startDesign();
        tool->button(QStringLiteral("Shows Field List"))->click();
        QVERIFY(FFieldList);
        QStringList groups;
        for (QTreeWidgetItem *g : FFieldList->NBar->groups()) {
            QStringList items;
            for (int i = 0; i < g->childCount(); ++i)
                items << g->child(i)->text(0);
            groups << g->text(0) + ": " + items.join(',');
        }
        QCOMPARE(groups, (QStringList{"dsMusteri: KODU,UNVAN,KARTNO", "dsUrun: STOKKODU"}));
    }

    // The search compares upper-cased texts; an empty one shows every field again.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("two lower-case letters") << "nv" << QStringList{"UNVAN"};
        QTest::newRow("in several") << "o" << QStringList{"KODU", "KARTNO"};
        QTest::newRow("none") << "x" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"KODU", "UNVAN", "KARTNO"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        Listed t;
        t.list->txtSearch->setText(QStringLiteral("a"));
        t.list->txtSearch->setText(text);
        QCOMPARE(t.visibleItems(), visible);
    }

    // With "Başlıkları Oluştur": a label of the display label ending at the drop point and an
    // editor starting there, bound; both are saved.
    void dropWithCaption()
    {
        Listed t;
        t.list->chkBaslik->setChecked(true);
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("UNVAN"), {200, 50}));
        auto *label = t.f.find<QLabel>(QStringLiteral("cxLabel1"));
        auto *edit = t.f.find<TcxDBTextEdit>(QStringLiteral("cxDBTextEdit1"));
        QVERIFY(label && edit);
        QCOMPARE(core::captionOf(label), QStringLiteral("Adı"));
        QCOMPARE(label->parentWidget(), t.f.Panel3);
        QCOMPARE(label->x() + label->width(), 200);
        QCOMPARE(label->y(), 50);
        QCOMPARE(edit->parentWidget(), t.f.Panel3);
        QCOMPARE(edit->pos(), QPoint(200, 50));
        QCOMPARE(edit->DataBinding()->DataSource(), t.f.dsMusteri);
        QCOMPARE(edit->DataBinding()->DataField(), QStringLiteral("UNVAN"));
        QCOMPARE(t.changed(), (QStringList{"cxLabel1", "cxDBTextEdit1"}));

        QVERIFY(t.tool->SaveDesign());
        const QVariantList row = t.st.db()
                                     .OpenQuery(QStringLiteral("SELECT CLASSNAME, PARENT, TABLOADI, ALANADI, ALANETIKETI, SOL, UST "
                                                               "FROM FORMDETAY WHERE OBJEADI='cxDBTextEdit1'"))
                                     .rows.value(0);
        QCOMPARE(row, (QVariantList{"TcxDBTextEdit", "Panel3", "dsMusteri", "UNVAN", "Adı", 200, 50}));
        QCOMPARE(coretest::scalar(t.st.db(), QStringLiteral("SELECT CAPTION FROM FORMDETAY WHERE OBJEADI='cxLabel1'")).toString(),
                 QStringLiteral("Adı"));
    }

    // Without a caption only the editor, of the class the field's type asks for.
    void dropWithoutCaption()
    {
        Listed t;
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("KODU"), {30, 300}));
        QVERIFY(!t.f.find<QLabel>(QStringLiteral("cxLabel1")));
        QCOMPARE(t.changed(), QStringList{"cxDBTextEdit1"});
        // A field or a source the form does not have makes nothing.
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("YOK"), {30, 330}));
        QVERIFY(t.drop(QStringLiteral("dsYok"), QStringLiteral("KODU"), {30, 330}));
        QCOMPARE(t.changed(), QStringList{"cxDBTextEdit1"});
    }

    void editorClasses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("editor");
        using K = core::FieldKind;
        const QList<std::pair<K, const char *>> table = {
            {K::String, "TcxDBTextEdit"},      {K::WideString, "TcxDBTextEdit"},   {K::SmallInt, "TcxDBSpinEdit"},
            {K::Integer, "TcxDBSpinEdit"},     {K::AutoInc, "TcxDBSpinEdit"},      {K::Word, "TcxDBSpinEdit"},
            {K::LargeInt, "TcxDBSpinEdit"},    {K::Boolean, "TcxDBCheckBox"},      {K::Float, "TcxDBCurrencyEdit"},
            {K::Currency, "TcxDBCurrencyEdit"}, {K::BCD, "TcxDBCurrencyEdit"},     {K::Date, "TcxDBDateEdit"},
            {K::Time, "TcxDBDateEdit"},        {K::DateTime, "TcxDBDateEdit"},     {K::Blob, "TcxDBMemo"},
            {K::Memo, "TcxDBMemo"},            {K::Unknown, "TcxDBTextEdit"},
        };
        for (const auto &[kind, editor] : table)
            QTest::newRow(qPrintable(core::FieldClassName(kind))) << int(kind) << QString::fromLatin1(editor);
    }
    void editorClasses()
    {
        QFETCH(int, kind);
        QFETCH(QString, editor);
        QCOMPARE(TFFieldList::editorClassFor(core::FieldKind(kind)), editor);
    }

    // Ctrl at the press: "Kontrol Özellikleri" starts at TcxDBTextEdit with the list's caption
    // choice; "Vazgeç" makes nothing, "Tamam" makes the class and caption chosen.
    void ctrlChoosesTheClass()
    {
        Listed t;
        t.list->chkBaslik->setChecked(true);
        QString startedAt, title;
        bool captionOffered = false;
        bool ok = false;
        t.st.onModal = [&](QWidget *w) {
            auto *dialog = qobject_cast<TFFieldProperty *>(w);
            if (!dialog)
                return 0;
            title = dialog->windowTitle();
            startedAt = dialog->txtTipi->currentText();
            captionOffered = dialog->chkBaslik->isChecked();
            dialog->txtTipi->setCurrentIndex(2);
            dialog->chkBaslik->setChecked(false);
            (ok ? dialog->cxButton1 : dialog->cxButton2)->click();
            return dialog->result();
        };
        QTreeWidgetItem *item = t.list->NBar->fieldItems().value(1);
        QTest::mousePress(t.list->NBar->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          t.list->NBar->visualItemRect(item).center());
        QTest::mouseRelease(t.list->NBar->viewport(), Qt::LeftButton, Qt::ControlModifier,
                            t.list->NBar->visualItemRect(item).center());
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("UNVAN"), {200, 50}));
        QCOMPARE(title, QStringLiteral("Kontrol Özellikleri"));
        QCOMPARE(startedAt, QStringLiteral("TcxDBTextEdit"));
        QVERIFY(captionOffered);
        QCOMPARE(t.changed(), QStringList());

        ok = true;
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("UNVAN"), {200, 50}));
        auto *memo = t.f.find<TcxDBMemo>(QStringLiteral("cxDBMemo1"));
        QVERIFY(memo);
        QCOMPARE(memo->DataBinding()->DataField(), QStringLiteral("UNVAN"));
        QCOMPARE(t.changed(), QStringList{"cxDBMemo1"});

        // A press without Ctrl drops as the list says.
        t.list->NBarMouseDown(Qt::NoModifier);
        QVERIFY(t.drop(QStringLiteral("dsMusteri"), QStringLiteral("KODU"), {200, 100}));
        QCOMPARE(t.changed(), (QStringList{"cxDBMemo1", "cxLabel1", "cxDBTextEdit1"}));
    }

    // Drops are taken only while the form is designed and only of this list's fields.
    void dragOver_data()
    {
        QTest::addColumn<bool>("designing");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a field while designing") << true << formtools::FieldNavBar::MimeType << true;
        QTest::newRow("designer inactive") << false << formtools::FieldNavBar::MimeType << false;
        QTest::newRow("text") << true << "text/plain" << false;
    }
    void dragOver()
    {
        QFETCH(bool, designing);
        QFETCH(QString, format);
        QFETCH(bool, accepted);
        Listed t;
        t.f.formDesigner()->setActive(designing);
        QMimeData mime;
        mime.setData(format, QByteArray("dsMusteri\nUNVAN"));
        QCOMPARE(t.list->RootDragOver(&mime), accepted);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.f.Panel3, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    // Closing the list gives the root its own drop handling back.
    void closingRestoresTheRoot()
    {
        Listed t;
        t.list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!t.list);
        QVERIFY(!FFieldList);
        QCOMPARE(t.f.Panel3->acceptDrops(), t.rootAcceptedDrops);
        QVERIFY(!t.drop(QStringLiteral("dsMusteri"), QStringLiteral("UNVAN"), {200, 50}));
        QVERIFY(!t.f.find(QStringLiteral("cxDBTextEdit1")));
    }

    // The bar drags a field's group and name; a group is not dragged.
    void dragData()
    {
        formtools::FieldNavBar bar;
        QTreeWidgetItem *group = bar.addGroup(QStringLiteral("dsMusteri"));
        QTreeWidgetItem *item = bar.addItem(group, QStringLiteral("UNVAN"));
        QVERIFY(!(group->flags() & Qt::ItemIsDragEnabled));
        QVERIFY(item->flags() & Qt::ItemIsDragEnabled);
        std::unique_ptr<QMimeData> data(formtools::FieldNavBar::dragData(QStringLiteral("dsMusteri"), QStringLiteral("UNVAN")));
        QString g, i;
        QVERIFY(formtools::FieldNavBar::dragged(data.get(), g, i));
        QCOMPARE(g + '.' + i, QStringLiteral("dsMusteri.UNVAN"));
        QMimeData other;
        other.setText(QStringLiteral("dsMusteri\nUNVAN"));
        QVERIFY(!formtools::FieldNavBar::dragged(&other, g, i));
    }
};

NUVREX_TEST(TestFieldList)
#include "tst_fieldlist.moc"
