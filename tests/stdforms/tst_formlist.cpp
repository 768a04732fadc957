// The form settings editor: a new row is a plain list form with the standard record count (so a
// name defined here opens as a generic list form), the designed components shown are always the
// current form's, the list shows its six columns, and the window size is stored as 1 or 2.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/textedits.h"
#include "core/grid/stdgrid.h"
#include "stdforms/formlist/tfformlist.h"
#include "stdforms/stdforms.h"

#include <QAction>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

std::unique_ptr<TFFormList> shownFormList()
{
    auto f = std::make_unique<TFFormList>();
    f->show();
    return f;
}

QStringList detailForms(TDDSet *detail)
{
    QStringList names;
    for (int r = 0; r < detail->rowCount(); ++r)
        names << detail->valueAt(r, detail->FieldByName("FORMADI")->Index()).toString() + "."
                     + detail->valueAt(r, detail->FieldByName("OBJEADI")->Index()).toString();
    return names;
}

} // namespace

class TestFormList : public QObject
{
    Q_OBJECT

private slots:
    void newRowIsAPlainListForm_data()
    {
        QTest::addColumn<QString>("listRecordCount");
        QTest::addColumn<int>("maxKayit");
        QTest::newRow("standard") << "1000" << 1000;
        QTest::newRow("site's count") << "250" << 250;
        QTest::newRow("not a number") << "çok" << 1000;
    }
    void newRowIsAPlainListForm()
    {
        QFETCH(QString, listRecordCount);
        QFETCH(int, maxKayit);
        FileStation fx;
        ListRecordCount = listRecordCount;
        auto f = shownFormList();
        f->AEkle->trigger();
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(ds->State(), core::DataSetState::Insert);
        QCOMPARE(ds->FieldByName("CLASSNAME")->AsString(), QStringLiteral("TFStdDev"));
        QCOMPARE(ds->FieldByName("MAXKAYIT")->AsInteger(), maxKayit);
        ds->FieldByName("FORMADI")->setAsString("FYENI");
        f->AKaydet->trigger();
        QCOMPARE(fx.scalar("SELECT CLASSNAME || '|' || MAXKAYIT FROM FORMLAR WHERE FORMADI='FYENI'").toString(),
                 QStringLiteral("TFStdDev|%1").arg(maxKayit));
    }

    // A menu opens a name FORMLAR does not define: the editor opens on a new row for it; saved
    // with a table, the name then opens as a plain list form over that table.
    void aNameDefinedHereOpensAsAGenericListForm()
    {
        FileStation fx;
        stdforms::registerStdForms();
        QString state, className;
        core::SetModalRunner([&](QWidget *w) {
            auto *f = qobject_cast<TFFormList *>(w);
            if (!f)
                return 0;
            w->show();
            TDDSet *ds = f->ListDataSet();
            state = ds->State() == core::DataSetState::Insert ? "insert" : "other";
            className = ds->FieldByName("CLASSNAME")->AsString();
            ds->FieldByName("FORMADI")->setAsString("KARTLAR");
            ds->FieldByName("ETABLENAME")->setAsString("CARI");
            f->AKaydet->trigger();
            return w->property("ModalResult").toInt();
        });
        OpenDefinedForm("KARTLAR", 0);
        core::SetModalRunner({});
        QCOMPARE(state, QStringLiteral("insert"));
        QCOMPARE(className, QStringLiteral("TFStdDev"));
        QVERIFY(fx.st.dialogs->texts().contains("Form Adını KARTLAR Olarak Tanımlamayı Unutmayınız!"));
        QCOMPARE(fx.scalar("SELECT ETABLENAME FROM FORMLAR WHERE FORMADI='KARTLAR'").toString(), QStringLiteral("CARI"));

        OpenDefinedForm("KARTLAR", 0);
        auto *list = dynamic_cast<core::ListFormAccess *>(core::FindOpenForm("KARTLAR"));
        QVERIFY(list);
        QCOMPARE(QString::fromLatin1(dynamic_cast<QObject *>(list)->metaObject()->className()), QStringLiteral("TFStdDev"));
        QCOMPARE(list->ListDataSet()->RecordCount(), 4);
        delete dynamic_cast<QWidget *>(list);
    }

    // The record grid holds the current form's designed components only, also after moving on;
    // a new component belongs to the current form.
    void designedComponentsOfTheCurrentForm()
    {
        FileStation fx;
        fx.exec("INSERT INTO FORMLAR (FORMADI,CAPTION) VALUES ('FA','A'),('FB','B')");
        fx.exec("INSERT INTO FORMDETAY (FORMADI,OBJEADI) VALUES ('FA','E1'),('FB','E9'),('FA','E2')");
        auto f = shownFormList();
        TDDSet *ds = f->ListDataSet();
        QVERIFY(ds->Locate("FORMADI", "FA"));
        f->AYenile->trigger();
        QCOMPARE(f->PC->currentWidget(), f->TSR.data());
        QVERIFY(f->cxStdRGrid->isVisible());
        QCOMPARE(detailForms(f->tFormDetay), (QStringList{"FA.E1", "FA.E2"}));
        f->ASonraki->trigger();
        QCOMPARE(ds->FieldByName("FORMADI")->AsString(), QStringLiteral("FB"));
        QCOMPARE(detailForms(f->tFormDetay), QStringList{"FB.E9"});

        f->tFormDetay->Append();
        f->tFormDetay->FieldByName("OBJEADI")->setAsString("E10");
        f->tFormDetay->Post();
        QCOMPARE(fx.scalar("SELECT FORMADI FROM FORMDETAY WHERE OBJEADI='E10'").toString(), QStringLiteral("FB"));

        // The thin panel under the record page opens them when they are closed.
        f->tFormDetay->Close();
        QTest::mouseClick(f->Panel5, Qt::LeftButton);
        QVERIFY(f->tFormDetay->Active());
        QCOMPARE(detailForms(f->tFormDetay), (QStringList{"FB.E9", "FB.E10"}));
    }

    void listColumnsAndRecordPage()
    {
        FileStation fx;
        fx.exec("INSERT INTO FORMLAR (FORMADI,WSTATE) VALUES ('FA',1)");
        auto f = shownFormList();
        QCOMPARE(f->windowTitle(), QStringLiteral("Form Listesi"));
        QStringList shown;
        for (const auto &c : f->DBG->shownColumns())
            if (c.Visible)
                shown << c.FieldName;
        QCOMPARE(shown, (QStringList{"FORMADI", "CAPTION", "MAXKAYIT", "TARIHALANI", "TABALAN", "ETABLENAME"}));
        QVERIFY(f->DBG->modelColumn("FSCRIPT") >= 0); // there, hidden
        // A refresh opens the list again: its columns stay as they are.
        Reopen(f->ListDataSet());
        QCOMPARE(f->DBG->shownColumns().size(), 28);
        QCOMPARE(f->DBG->isColumnVisible("FSCRIPT"), false);
        QCOMPARE(f->DBG->isColumnVisible("ETABLENAME"), true);
        QCOMPARE(f->tFormDetay->FieldByName("LTABLOSQL")->DisplayLabel, QStringLiteral("Lookup Tablo SQL"));
        QStringList tabs;
        for (int i = 0; i < f->PageControl1->count(); ++i)
            tabs << f->PageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Genel", "Kodlar", "Metodlar"}));

        // "Form Büyüklüğü": Normal is 1, Maximum 2.
        TDDSet *ds = f->ListDataSet();
        QVERIFY(ds->Locate("FORMADI", "FA"));
        f->AYenile->trigger();
        QCOMPARE(f->DBWSTATE->ItemIndex(), 0);
        const auto buttons = f->DBWSTATE->findChildren<QRadioButton *>();
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("Maximum"));
        buttons.at(1)->click();
        f->AKaydet->trigger();
        QCOMPARE(fx.scalar("SELECT WSTATE FROM FORMLAR WHERE FORMADI='FA'").toInt(), 2);
    }
};

NUVREX_TEST(TestFormList)
#include "tst_formlist.moc"
