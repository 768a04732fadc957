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

    // "Filtresi" is a condition typed into the settings: one that would end or widen the list's
    // statement is refused when the row is saved, and a stored one when its form opens; the
    // accounts survive either way.
    void filterIsACheckedCondition_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("reason"); // empty: a condition
        QTest::newRow("a condition") << "AKTIF=1" << QString();
        QTest::newRow("closing the list's parentheses") << "1=1)); DELETE FROM CARI; SELECT ((1"
                                                        << "koşulun parantezleri kendi içinde kapanmalıdır";
        QTest::newRow("a second statement") << "AKTIF=1; DROP TABLE CARI" << "koşulda komut ayırıcı (;) olamaz";
        QTest::newRow("cutting the rest") << "AKTIF=1 OR 1=1 --" << "koşulda açıklama (-- ya da /* */) olamaz";
    }
    void filterIsACheckedCondition()
    {
        QFETCH(QString, filter);
        QFETCH(QString, reason);
        FileStation fx;
        stdforms::registerStdForms();
        {
            auto f = shownFormList();
            f->AEkle->trigger();
            TDDSet *ds = f->ListDataSet();
            ds->FieldByName("FORMADI")->setAsString("KARTLAR");
            ds->FieldByName("ETABLENAME")->setAsString("CARI");
            ds->FieldByName("EFILTER")->setAsString(filter);
            f->AKaydet->trigger();
            if (!reason.isEmpty()) {
                QCOMPARE(fx.st.dialogs->texts(),
                         QStringList{"Filtresi alanına yazılan koşul kullanılamaz: " + reason + "."});
                QCOMPARE(fx.scalar("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='KARTLAR'").toInt(), 0);
                QCOMPARE(ds->State(), core::DataSetState::Insert);
                ds->Cancel();
                // Stored some other way, it does not open its form.
                fx.exec("INSERT INTO FORMLAR (FORMADI,ETABLENAME,EFILTER) VALUES ('KARTLAR','CARI',?)", {filter});
                fx.st.dialogs->clear();
            }
        }
        nvx::guarded([] { OpenDefinedForm("KARTLAR", 0); });
        QWidget *opened = core::FindOpenForm("KARTLAR");
        if (reason.isEmpty()) {
            QVERIFY(fx.st.dialogs->shown.isEmpty());
            auto *list = dynamic_cast<core::ListFormAccess *>(opened);
            QVERIFY(list);
            QCOMPARE(list->ListDataSet()->RecordCount(), 3);
            delete opened;
        } else {
            QCOMPARE(fx.st.dialogs->texts(),
                     QStringList{"KARTLAR formunun Filtresi alanına yazılan koşul kullanılamaz: " + reason + "."});
            QVERIFY(!opened);
        }
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI").toInt(), 4);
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
