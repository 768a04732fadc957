// Account pick lists: the view chosen by the parameter, the SELECTs of both lists, the pop-up
// handlers and the lookup combo over them.
#include "coretest.h"
#include "serverwithconfig.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/dataset/lookupcombo.h"
#include "core/fsdm/accountlookup.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"

#include <QAbstractItemView>
#include <QTest>

using namespace coretest;
using core::RecordingBackend;

namespace {

// Expected text of the by-code list's SELECT over the given view, ordered by KODU; it must match
// the recorded statement exactly, trailing space included.
QString kodSelect(const QString &view)
{
    return QStringLiteral("SELECT HESAPID,KODU,KODU2,ACIKLAMA,KODU+' '+ACIKLAMA AS KODAD,DOVTURU FROM [") + view
        + QStringLiteral("] ORDER BY KODU ");
}

// Expected text of the by-name list's SELECT: ACIKLAMA leads the combined column ADKOD and the
// order, and KODU2 is not read.
QString adSelect(const QString &view)
{
    return QStringLiteral("SELECT HESAPID,KODU,ACIKLAMA,ACIKLAMA+' '+KODU AS ADKOD,DOVTURU FROM [") + view
        + QStringLiteral("] ORDER BY ACIKLAMA ");
}

struct ServerModule {
    // Builds the module without its start-up, then writes the server-mode ini, installs the
    // recording server and loads the settings, in that order.
    explicit ServerModule(Station &st)
        : module(nullptr, false)
    {
        st.folder.writeFile(QStringLiteral("Database.ini"), kServerIni);
        server = installServer(module, st.dbPath);
        LoadDatabaseSettings();
    }
    // Recorded statements that name a QKVT_ view, meaning the reads of the two account lists, in
    // the order they were sent.
    QStringList selects() const
    {
        QStringList out;
        for (const QString &s : server->others())
            if (s.contains(QLatin1String("QKVT_")))
                out << s;
        return out;
    }
    TFSDM module;
    ServerWithConfig *server = nullptr;
};

// Rows for the combo's scripted answer, in the column order HESAPID, KODU, ACIKLAMA given with the
// table.
const QList<QVariantList> kAccounts{{1, "100", "KASA"}, {2, "102", "BANKALAR"}};

} // namespace

class TestAccountLookup : public QObject
{
    Q_OBJECT

private slots:
    void theParameterChoosesTheView_data()
    {
        // An empty setting leaves the parameter unset and must give QKVT_UCHESAP; 0 gives
        // QKVT_HESAP.
        QTest::addColumn<QString>("setting"); // empty: the default
        QTest::addColumn<bool>("byNameFirst");
        QTest::addColumn<QString>("view");
        QTest::newRow("default") << QString() << false << "QKVT_UCHESAP";
        QTest::newRow("every account") << "0" << false << "QKVT_HESAP";
        QTest::newRow("every account, by name first") << "0" << true << "QKVT_HESAP";
    }
    void theParameterChoosesTheView()
    {
        QFETCH(QString, setting);
        QFETCH(bool, byNameFirst);
        QFETCH(QString, view);
        Station st;
        ServerModule m(st);
        if (!setting.isEmpty())
            SetParam(QStringLiteral("Fis"), QStringLiteral("Fis Girisinde Sadece Uc Hesaplar Gorunsun"), setting);
        // The opening order is swapped so the view choice is shown not to depend on which list
        // opens first; selects() then lists the two SELECTs in that order.
        if (byNameFirst) {
            m.module.tHESAPAD->Open();
            m.module.tHESAPKod->Open();
            QCOMPARE(m.selects(), (QStringList{adSelect(view), kodSelect(view)}));
        } else {
            m.module.tHESAPKod->Open();
            m.module.tHESAPAD->Open();
            QCOMPARE(m.selects(), (QStringList{kodSelect(view), adSelect(view)}));
        }
    }

    void popupsOpenTheirListOnce()
    {
        Station st;
        ServerModule m(st);
        // Called twice, the handler must open tHESAPKod only once and leave tHESAPAD closed; the
        // other handler then opens its own list, two SELECTs in all.
        LCBHesapKodAdPropertiesInitPopup();
        LCBHesapKodAdPropertiesInitPopup();
        QVERIFY(m.module.tHESAPKod->Active());
        QVERIFY(!m.module.tHESAPAD->Active());
        LCBHesapAdKodPropertiesInitPopup();
        QVERIFY(m.module.tHESAPAD->Active());
        QCOMPARE(m.selects().size(), 2);
    }

    void theItemsDescribeTheirLists()
    {
        Station st;
        TFSDM module(nullptr, false);
        // Each item must name its own list as ListSource, key on HESAPID, clear with Delete and
        // show two columns; the code-first item has widths 100 and 200, the name-first item the
        // same columns swapped.
        const struct {
            TLookupComboProperties *item;
            TDDSet *list;
            QStringList columns;
            QList<int> widths;
        } cases[] = {{module.LCBHesapKodAd, module.tHESAPKod, {"KODU", "ACIKLAMA"}, {100, 200}},
                     {module.LCBHesapAdKod, module.tHESAPAD, {"ACIKLAMA", "KODU"}, {200, 100}}};
        for (const auto &c : cases) {
            QVERIFY(c.item);
            QCOMPARE(c.item->ListSource, c.list);
            QCOMPARE(c.item->KeyFieldNames, QStringLiteral("HESAPID"));
            QCOMPARE(c.item->ClearKey, int(Qt::Key_Delete));
            QVERIFY(c.item->DropDownAutoSize);
            QCOMPARE(c.item->ListColumns.size(), 2);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(c.item->ListColumns.at(i).FieldName, c.columns.at(i));
                QCOMPARE(c.item->ListColumns.at(i).Width, c.widths.at(i));
            }
        }
    }

    void theComboPicksByKeyAndClearsWithDelete()
    {
        Station st;
        ServerModule m(st);
        // Only the by-code SELECT on the default view is answered, with the two rows of kAccounts.
        m.server->answer(kodSelect(QStringLiteral("QKVT_UCHESAP")),
                         RecordingBackend::table({QStringLiteral("HESAPID"), QStringLiteral("KODU"), QStringLiteral("ACIKLAMA")},
                                                 kAccounts));
        TLookupComboBox combo(m.module.LCBHesapKodAd);
        combo.show();
        combo.showPopup(); // the pop-up handler opens the list
        combo.hidePopup();
        QVERIFY(m.module.tHESAPKod->Active());
        QCOMPARE(combo.count(), 2);
        // The two column widths add up to 100 + 200 = 300, so the drop-down view must be at least
        // that wide.
        QVERIFY(combo.view()->minimumWidth() >= 300);
        // The edit value is the key, HESAPID 2, and the text shown is that row's KODU, 102.
        combo.setEditValue(2);
        QCOMPARE(combo.currentText(), QStringLiteral("102"));
        QCOMPARE(combo.EditValue().toInt(), 2);
        // Delete is the ClearKey set on the item: it nulls the value and leaves no current row,
        // index -1.
        QTest::keyClick(&combo, Qt::Key_Delete);
        QVERIFY(combo.EditValue().isNull());
        QCOMPARE(combo.currentIndex(), -1);
    }
};

NUVREX_TEST(TestAccountLookup)
#include "tst_accountlookup.moc"
