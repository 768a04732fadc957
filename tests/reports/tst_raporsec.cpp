// The report catalogue TFRaporSec as a list form opens it: its folder and printers, the panel of
// actions by level, previews and prints per selected row, the fixed printer of the station, and
// the files it copies, removes and renames.
#include "runnertest.h"
#include "testregistry.h"
#include "testspooler.h"

#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "platform/paths.h"
#include "reports/catalogue/catalogueopen.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/preview/tfraporonizle.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace runnertest;
using namespace reports;

namespace {

const QString kForm = QStringLiteral("FStok");
const QString kFolder = QStringLiteral("RPRTSR/FStok/");

// A label of the current product: no data band, so each row prints itself.
void writeLabel(const QString &path)
{
    Report r;
    ReportPage *page = r.addPage(QStringLiteral("Page1"));
    Band *title = page->addBand(QStringLiteral("ReportTitle1"), BandKind::ReportTitle, 80);
    title->add<Memo>(QStringLiteral("Kod"), QRectF(0, 0, 300, 20))->text = QStringLiteral("Ürün [frDB.\"KODU\"]");
    title->add<Memo>(QStringLiteral("Baslik"), QRectF(0, 20, 300, 20))->text = QStringLiteral("başlık");
    title->add<Memo>(QStringLiteral("Unvan2"), QRectF(0, 40, 300, 20));
    title->add<Memo>(QStringLiteral("Kosullar"), QRectF(0, 60, 300, 20))->text = QStringLiteral("koşul");
    title->add<Picture>(QStringLiteral("LOGO"), QRectF(400, 0, 40, 40));
    QDir().mkpath(QFileInfo(path).absolutePath());
    saveReportFile(r, path);
}

// The framework with three products listed in a grid, the catalogue folder of FStok holding a
// label, and modal forms answered: the catalogue is shown and `act` runs on it; previews are kept.
struct Catalogue {
    Catalogue()
    {
        ComputerName = QStringLiteral("KASA1");
        for (const char *kodu : {"A1", "B2", "C3"})
            rs.module.DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI) VALUES (?,'x')"), {QString::fromLatin1(kodu)});
        list.CommandText = QStringLiteral("SELECT KODU,ADI FROM URUN ORDER BY KODU");
        list.Open();
        model.setDataSet(&list);
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        writeLabel(path(QStringLiteral("Etiket.FR3")));
        rs.onModal = [this](QWidget *form) {
            if (auto *p = qobject_cast<TFRaporOnizle *>(form))
                previews << p->report().texts(0, QStringLiteral("Kod")).join(QString());
            if (auto *c = qobject_cast<TFRaporSec *>(form)) {
                c->show();
                if (act)
                    act(*c);
                c->hide();
            }
            return 0;
        };
    }

    QString path(const QString &file) const { return rs.st.folder.filePath(kFolder + file); }
    void open(std::function<void(TFRaporSec &)> onShown)
    {
        act = std::move(onShown);
        OpenReportCatalogue(kForm, &view, [this](TFFastReport3 &host) { host.BindSlot(QStringLiteral("frDB"), &list); });
    }
    void select(const QList<int> &rows, int current)
    {
        view.selectionModel()->clear();
        view.selectionModel()->setCurrentIndex(model.index(current, 0), QItemSelectionModel::NoUpdate);
        for (int r : rows)
            view.selectionModel()->select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static void click(TFRaporSec &c, const char *button) { c.findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

    RunnerStation rs;
    TDDSet list;
    core::DDSetModel model;
    QTableView view;
    std::function<void(TFRaporSec &)> act;
    QStringList previews;
};

// The catalogue on its own over a host, as the tests of its files use it.
struct Standalone {
    explicit Standalone(Catalogue &c)
    {
        FFastReport3 = &host;
        form.SetUp(host, c.rs.st.folder.filePath(kFolder), nullptr);
    }
    ~Standalone() { FFastReport3 = nullptr; }
    void trigger(const char *action) { form.findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < form.RFLB->count(); ++i)
            out << form.RFLB->item(i)->text();
        return out;
    }
    TFFastReport3 host;
    TFRaporSec form;
};

} // namespace

class TestRaporSec : public QObject
{
    Q_OBJECT

private slots:
    // The folder is made, the first file chosen, the designer set to the folder; hidden files and
    // folders are not listed; the host is freed afterwards.
    void openerSetsUp()
    {
        Catalogue c;
        QDir(c.path(QString())).removeRecursively();
        QVERIFY(!c.rs.exists(kFolder));
        QStringList listed;
        QString designerDir;
        c.open([&](TFRaporSec &form) {
            listed << form.RFLB->Directory() << form.RFLB->FileName();
            designerDir = qobject_cast<TFFastReport3 *>(FFastReport3.data())->frxDesigner1->SaveDir;
        });
        QVERIFY(c.rs.exists(kFolder));
        QCOMPARE(listed, (QStringList{c.path(QString()).chopped(1), QString()}));
        QCOMPARE(nvx::resolvePath(designerDir), c.path(QString()).chopped(1));

        c.rs.st.folder.writeFile(kFolder + QStringLiteral("b.FR3"), "b");
        c.rs.st.folder.writeFile(kFolder + QStringLiteral("A.FR3"), "a");
        c.rs.st.folder.writeFile(kFolder + QStringLiteral(".gizli"), "h");
        c.rs.st.folder.writeFile(kFolder + QStringLiteral("SIL/X.FR3 Sil-1"), "x");
        c.open([&](TFRaporSec &form) {
            listed.clear();
            for (int i = 0; i < form.RFLB->count(); ++i)
                listed << form.RFLB->item(i)->text();
            listed << QFileInfo(form.RFLB->FileName()).fileName();
            QCOMPARE(form.windowTitle(), QStringLiteral("Rapor Seç"));
            QVERIFY(form.BitBtn1->isDefault());
            QVERIFY(form.BtnPost->isHidden());
        });
        QCOMPARE(listed, (QStringList{"A.FR3", "b.FR3", "A.FR3"}));
        QVERIFY(FFastReport3.isNull());
    }

    // Users below level 5 see only the list, the printer line and the two buttons.
    void levelHidesActions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("panel");
        QTest::newRow("level 4") << 4 << false;
        QTest::newRow("level 5") << 5 << true;
    }
    void levelHidesActions()
    {
        QFETCH(int, level);
        QFETCH(bool, panel);
        Catalogue c;
        UserLevel = level;
        const int full = TFRaporSec().height();
        bool shown = false;
        int height = 0, panelHeight = 0;
        c.open([&](TFRaporSec &form) {
            QFrame *tas = form.findChild<QFrame *>(QStringLiteral("TasPanel"));
            shown = tas->isVisible();
            panelHeight = tas->height();
            height = form.height();
        });
        QCOMPARE(shown, panel);
        QVERIFY(panelHeight > 0);
        QCOMPARE(height, panel ? full : full - panelHeight);
    }

    // Each selected row is previewed in turn with the list on it; at most one selected previews
    // the focused row. The named memos and the logo are filled.
    void previewPerRow_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("three selected") << QList<int>{2, 0, 1} << 0 << QStringList{"Ürün A1", "Ürün B2", "Ürün C3"};
        QTest::newRow("none selected") << QList<int>{} << 1 << QStringList{"Ürün B2"};
        QTest::newRow("one selected, another focused") << QList<int>{2} << 0 << QStringList{"Ürün A1"};
        // The list is on its third record.
        QTest::newRow("nothing focused") << QList<int>{} << -1 << QStringList{"Ürün C3"};
    }
    void previewPerRow()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, focused);
        QFETCH(QStringList, shown);
        Catalogue c;
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QDir().mkpath(c.rs.st.folder.filePath(QStringLiteral("LOGO")));
        QVERIFY(logo.save(c.rs.st.folder.filePath(QStringLiteral("LOGO/LOGO.JPG")), "PNG"));
        ReportTitle = QStringLiteral("Stok Etiketi");
        ReportSubtitle = QStringLiteral("Merkez");
        QStringList named;
        c.list.setRecNo(3);
        c.select(selected, focused);
        c.open([&](TFRaporSec &form) {
            Catalogue::click(form, "BitBtn1");
            const Report &r = qobject_cast<TFFastReport3 *>(FFastReport3.data())->fr->report;
            for (const char *name : {"Baslik", "Unvan2", "Kosullar"})
                named << static_cast<const Memo *>(r.findObject(QString::fromLatin1(name)))->text;
            QVERIFY(!static_cast<const Picture *>(r.findObject(QStringLiteral("LOGO")))->data.isEmpty());
        });
        QCOMPARE(c.previews, shown);
        // Conditions are empty, so the design's own text stays.
        QCOMPARE(named, (QStringList{"Stok Etiketi", "Merkez", "koşul"}));
        QCOMPARE(c.list.FieldByName(QStringLiteral("KODU"))->AsString(), shown.last().mid(5));
        QVERIFY(c.rs.st.dialogs->shown.isEmpty());
    }

    // Opened by class name (as a user menu opens it) the catalogue needs no list form: it lists
    // RPRTSR\FRaporSec\ and its reports read their rows through their detail SQL, without a
    // master and without asking for link fields; its host goes with it.
    void onItsOwnReadsTheDesignsSql_data()
    {
        QTest::addColumn<QStringList>("variables"); // name=value
        QTest::addColumn<QStringList>("shown");     // the rows of frDB2, then of frDB3
        QTest::newRow("detail SQL")
            << QStringList{"SQLD=SELECT KODU FROM URUN WHERE KODU <> 'B2' ORDER BY KODU"} << QStringList{"A1", "C3"};
        QTest::newRow("both detail SQLs")
            << QStringList{"SQLD=SELECT KODU FROM URUN WHERE KODU = 'C3'", "SQLD2=SELECT KODU FROM URUN WHERE KODU < 'C'"}
            << QStringList{"C3", "A1", "B2"};
        QTest::newRow("no SQL: no rows") << QStringList{} << QStringList{};
    }
    void onItsOwnReadsTheDesignsSql()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, shown);
        Catalogue c;
        Report r;
        for (const QString &v : variables)
            r.variables.append({v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1)});
        ReportPage *page = r.addPage(QStringLiteral("Page1"));
        for (const char *slot : {"frDB2", "frDB3"}) {
            Band *rows = page->addBand(QStringLiteral("Rows") + QLatin1String(slot), BandKind::MasterData, 20);
            rows->slot = QString::fromLatin1(slot);
            rows->add<Memo>(QStringLiteral("Kod"), QRectF(0, 0, 300, 20))->text =
                QStringLiteral("[%1.\"KODU\"]").arg(QLatin1String(slot));
        }
        const QString folder = c.rs.st.folder.filePath(QStringLiteral("RPRTSR/FRaporSec/"));
        QDir().mkpath(folder);
        saveReportFile(r, folder + QStringLiteral("Satış.FR3"));
        QStringList listed;
        QStringList previewed;
        c.rs.onModal = [&](QWidget *form) {
            if (auto *p = qobject_cast<TFRaporOnizle *>(form))
                previewed = p->report().texts(0, QStringLiteral("Kod"));
            if (auto *catalogue = qobject_cast<TFRaporSec *>(form)) {
                catalogue->show();
                listed << QDir(catalogue->RFLB->Directory()).canonicalPath() << catalogue->RFLB->FileName();
                Catalogue::click(*catalogue, "BitBtn1");
            }
            return 0;
        };
        OpenForm(QStringLiteral("TFRaporSec"), nullptr, 0, QString(), true);
        QCOMPARE(listed, (QStringList{QDir(folder).canonicalPath(), QDir(folder).filePath(QStringLiteral("Satış.FR3"))}));
        QCOMPARE(previewed, shown);
        QVERIFY2(c.rs.st.dialogs->shown.isEmpty(), qPrintable(c.rs.st.dialogs->texts().join(QLatin1Char('|'))));
        QVERIFY(!FFastReport3);
    }

    // A file that is not a report: the engine's load error; nothing is shown, printed or designed.
    void brokenReportFile()
    {
        Catalogue c;
        QFile::remove(c.path(QStringLiteral("Etiket.FR3")));
        c.rs.st.folder.writeFile(kFolder + QStringLiteral("Bozuk.FR3"), "<NuvrexReport version=\"9\"/>");
        bool designed = false;
        SetDesignerOpener([&](ReportHostForm &) { designed = true; });
        c.select({0, 1}, 0);
        c.open([&](TFRaporSec &form) {
            Catalogue::click(form, "BitBtn1");
            Catalogue::click(form, "SBYazdir");
            form.findChild<QAction *>(QStringLiteral("Tasarim"))->trigger();
        });
        SetDesignerOpener({});
        QVERIFY(c.previews.isEmpty());
        QVERIFY(!designed);
        const QStringList texts = c.rs.st.dialogs->texts();
        QCOMPARE(texts.size(), 3);
        for (const QString &t : texts)
            QVERIFY2(t.startsWith(c.path(QStringLiteral("Bozuk.FR3")) + QStringLiteral(" satır 1: ")), qPrintable(t));
    }

    // "&Tasarla" opens the designer on the chosen report; "Yeni Rapor" on an empty one that it
    // saves in the catalogue folder, which is listed afterwards.
    void designAndNewReport()
    {
        Catalogue c;
        UserLevel = 5;
        QStringList seen;
        SetDesignerOpener([&](ReportHostForm &host) {
            auto &h = static_cast<TFFastReport3 &>(host);
            seen << QString::number(h.fr->report.pages.size()) + (h.HasObject(QStringLiteral("Kod")) ? " Kod" : "");
            if (h.fr->report.pages.empty()) {
                h.fr->report.addPage(QStringLiteral("Page1"));
                h.SaveToFile(QDir(h.frxDesigner1->SaveDir).filePath(QStringLiteral("Yeni.FR3")));
            }
        });
        QStringList listed;
        c.open([&](TFRaporSec &form) {
            form.findChild<QAction *>(QStringLiteral("Tasarim"))->trigger();
            form.findChild<QAction *>(QStringLiteral("YeniRapor"))->trigger();
            for (int i = 0; i < form.RFLB->count(); ++i)
                listed << form.RFLB->item(i)->text();
        });
        SetDesignerOpener({});
        QCOMPARE(seen, (QStringList{"1 Kod", "0"}));
        QCOMPARE(listed, (QStringList{"Etiket.FR3", "Yeni.FR3"}));
    }

    void removeCopyRename()
    {
        Catalogue c;
        c.rs.st.folder.writeFile(kFolder + QStringLiteral("X.FR3"), "x");
        Standalone s(c);
        auto choose = [&](const QString &name) { QVERIFY(s.form.RFLB->selectFile(name)); };

        // Removed twice under the same name: numbered in SIL.
        choose(QStringLiteral("X.FR3"));
        c.rs.st.dialogs->answers.enqueue(nvx::Answer::No);
        s.trigger("RaporSil");
        QCOMPARE(c.rs.st.dialogs->lastText(), c.path(QStringLiteral("X.FR3")) + QStringLiteral(" Silinecektir ; Emin misiniz"));
        QVERIFY(c.rs.exists(kFolder + QStringLiteral("X.FR3")));
        s.trigger("RaporSil");
        QCOMPARE(s.listed(), QStringList{"Etiket.FR3"});
        c.rs.st.folder.writeFile(kFolder + QStringLiteral("X.FR3"), "x2");
        s.form.RFLB->Update();
        choose(QStringLiteral("X.FR3"));
        s.trigger("RaporSil");
        QCOMPARE(c.rs.st.folder.readFile(kFolder + QStringLiteral("SIL/X.FR3 Sil-1")), QByteArray("x"));
        QCOMPARE(c.rs.st.folder.readFile(kFolder + QStringLiteral("SIL/X.FR3 Sil-2")), QByteArray("x2"));

        // Copies numbered beside their source.
        choose(QStringLiteral("Etiket.FR3"));
        s.trigger("Kopyala");
        s.trigger("Kopyala");
        QCOMPARE(s.listed(), (QStringList{"Etiket.FR3", "Etiket.FR3 Kopya 1", "Etiket.FR3 Kopya 2"}));
        QCOMPARE(c.rs.st.folder.readFile(kFolder + QStringLiteral("Etiket.FR3 Kopya 2")),
                 c.rs.st.folder.readFile(kFolder + QStringLiteral("Etiket.FR3")));

        // A name with a path part is refused, a taken one is left alone, a free one is taken.
        c.rs.st.dialogs->clear();
        for (const char *answer : {"../Y", "Etiket.FR3 Kopya 1", "Y.FR3"}) {
            c.rs.st.dialogs->inputs.enqueue(QString::fromLatin1(answer));
            s.trigger("YenidenAdlandir");
        }
        QCOMPARE(c.rs.st.dialogs->texts(), QStringList{"Dosya adı geçersiz: ../Y"});
        QVERIFY(!c.rs.exists(QStringLiteral("RPRTSR/Y")));
        QCOMPARE(s.listed(), (QStringList{"Etiket.FR3 Kopya 1", "Etiket.FR3 Kopya 2", "Y.FR3"}));
        QCOMPARE(QFileInfo(s.form.RFLB->FileName()).fileName(), QStringLiteral("Y.FR3"));
    }

    // Three rows to the fixed printer: three jobs; the printer fixed for the station is chosen
    // at the next opening; a printer that went away stops the rows after the first.
    void printToTheSpooler()
    {
        auto spooler = testsupport::startSpoolerWithQueues({QStringLiteral("RAPOR"), QStringLiteral("MUTFAK")});
        if (!spooler)
            QSKIP("cupsd is not installed");
        Catalogue c;
        c.select({0, 1, 2}, 0);
        QString firstChoice;
        c.open([&](TFRaporSec &form) {
            firstChoice = form.CBPrinter->currentText();
            form.CBPrinter->setCurrentIndex(form.CBPrinter->findText(QStringLiteral("RAPOR")));
            form.findChild<QAction *>(QStringLiteral("PrnYaziciSabitle"))->trigger();
            Catalogue::click(form, "SBYazdir");
        });
        QVERIFY(firstChoice.isEmpty());
        spooler->waitForBytes(QStringLiteral("RAPOR"), 3);
        QCOMPARE(spooler->capturedJobs(QStringLiteral("RAPOR")), 3);
        QCOMPARE(coretest::scalar(*c.rs.module.DB,
                                  QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='KASA1-StdPrinter' "
                                                 "AND KEYNAME='KASA1 Std Yazıcı'"))
                     .toString(),
                 QStringLiteral("RAPOR"));
        QVERIFY(c.rs.st.dialogs->shown.isEmpty());

        QString chosen;
        c.select({0, 1, 2}, 0);
        c.open([&](TFRaporSec &form) {
            chosen = form.CBPrinter->currentText();
            QVERIFY(spooler->removeQueue(QStringLiteral("RAPOR")));
            Catalogue::click(form, "SBYazdir");
        });
        QCOMPARE(chosen, QStringLiteral("RAPOR"));
        QCOMPARE(c.rs.st.dialogs->texts(), QStringList{"RAPOR yazıcısı bulunamadı."});
        QCOMPARE(spooler->capturedJobs(QStringLiteral("RAPOR")), 3);
    }
};

NUVREX_TEST(TestRaporSec)
#include "tst_raporsec.moc"
