// The report designer driven offscreen by component name on the second engine's built-in report:
// placing, dropping, editing, deleting and pasting objects, bands, saving, opening and closing,
// and what it says of bad input.
#include "../core/coretest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "reports/banddesigner/datatree.h"
#include "reports/banddesigner/pagecanvas.h"
#include "reports/banddesigner/palette.h"
#include "reports/banddesigner/propgrid.h"
#include "reports/banddesigner/tfmetinduzenle.h"
#include "reports/banddesigner/tfraportasarimci.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/tffastreport3.h"
#include "reports/preview/tfraporonizle.h"
#include "reports/preview/tfsayfayapisi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

using namespace reports;
using namespace reports::design;

namespace {

const QString kChanged = QStringLiteral("Rapor tasarımı değişti; kaydedilsin mi ?");

// A program folder with the built-in report saved as FR3/X.FR3 and loaded into the host.
struct DesignerStation {
    explicit DesignerStation(bool saved = true)
    {
        if (saved) {
            QDir().mkpath(st.folder.filePath(QStringLiteral("FR3")));
            host.SaveToFile(path());
        }
    }
    ~DesignerStation() { core::SetModalRunner({}); }
    QString path(const QString &rel = QStringLiteral("FR3/X.FR3")) const { return st.folder.filePath(rel); }
    TFRaporTasarimci &open()
    {
        designer = std::make_unique<TFRaporTasarimci>(host);
        designer->show();
        return *designer;
    }
    coretest::Station st;
    TFFastReport3 host;
    std::unique_ptr<TFRaporTasarimci> designer;
};

QAction *tool(TFRaporTasarimci &d, const QString &caption)
{
    for (QAction *a : d.TBPalet->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

void clickAt(TFRaporTasarimci &d, const QString &band, const QPointF &at, Qt::KeyboardModifiers mods = {})
{
    QTest::mouseClick(d.Canvas, Qt::LeftButton, mods, d.Canvas->widgetPoint(band, at));
}

// Drags with the mouse from one point of a band to another.
void drag(TFRaporTasarimci &d, const QString &band, const QPointF &from, const QPointF &to)
{
    const QPoint a = d.Canvas->widgetPoint(band, from);
    const QPoint b = d.Canvas->widgetPoint(band, to);
    QTest::mousePress(d.Canvas, Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, QPointF((a + b) / 2), d.Canvas->mapToGlobal(QPointF((a + b) / 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Canvas, &move);
    QMouseEvent last(QEvent::MouseMove, QPointF(b), d.Canvas->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(d.Canvas, &last);
    QTest::mouseRelease(d.Canvas, Qt::LeftButton, {}, b);
}

// The memo editor answers with this text and "Tamam" (and "Doğrula" first when asked).
void answerEditor(const QString &text, bool check = false)
{
    core::SetModalRunner([text, check](QWidget *form) {
        auto *e = qobject_cast<TFMetinDuzenle *>(form);
        if (!e)
            return 0;
        e->MMetin->setPlainText(text);
        if (check)
            e->BtnDogrula->click();
        e->BtnTamam->click();
        return e->result();
    });
}

void editTextInGrid(TFRaporTasarimci &d, const QString &text, bool check = false)
{
    QApplication::processEvents();
    const int row = d.PropGrid->rowOf(QStringLiteral("Text"));
    QVERIFY(row >= 0);
    answerEditor(text, check);
    QTableWidgetItem *cell = d.PropGrid->item(row, 1);
    d.PropGrid->scrollToItem(cell);
    const QPoint at = d.PropGrid->visualItemRect(cell).center();
    QTest::mouseClick(d.PropGrid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d.PropGrid->viewport(), Qt::LeftButton, {}, at);
    core::SetModalRunner({});
    QApplication::processEvents();
}

// A drag entering the canvas and dropped there, as the drag of the data tree delivers it.
void dropAt(TFRaporTasarimci &d, const QMimeData *mime, const QPoint &at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Canvas, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Canvas, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.Canvas, &drop);
}

const Memo *memoIn(const Report &r, const QString &name)
{
    const ReportNode *n = r.findObject(name);
    return n && n->type() == NodeType::Memo ? static_cast<const Memo *>(n) : nullptr;
}

} // namespace

class TestReportDesigner : public QObject
{
    Q_OBJECT

private slots:
    void formAndMenus()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        QCOMPARE(d.windowTitle(), QStringLiteral("Rapor Tasarımcısı"));
        QVERIFY(d.isModal());
        QVERIFY(d.windowState() & Qt::WindowMaximized);
        // Without a window manager nothing maximises it: its layout can shrink to a 1024 x 768 screen.
        const QSize least = d.minimumSizeHint().expandedTo(d.minimumSize());
        QVERIFY2(least.width() <= 1024 && least.height() <= 768,
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        auto captions = [](QMenu *m) {
            QStringList out;
            for (QAction *a : m->actions())
                if (!a->isSeparator())
                    out << a->text();
            return out;
        };
        QCOMPARE(d.MenuDosya->title(), QStringLiteral("Dosya"));
        QCOMPARE(captions(d.MenuDosya), (QStringList{"Yeni", "Aç...", "Kaydet", "Farklı Kaydet...", "Önizle", "Kapat"}));
        QCOMPARE(d.MenuDuzen->title(), QStringLiteral("Düzen"));
        QCOMPARE(captions(d.MenuDuzen), (QStringList{"Geri Al", "Yinele", "Kes", "Kopyala", "Yapıştır", "Sil", "Tümünü Seç"}));
        QStringList tools;
        for (QAction *a : d.TBPalet->actions())
            if (!a->text().isEmpty() && a->isCheckable())
                tools << a->text();
        QCOMPARE(tools, (QStringList{"Metin", "Resim", "Çizgi", "Şekil", "Onay Kutusu"}));
        QCOMPARE(d.TBPalet->MenuBantEkle->actions().size(), 9);
        QCOMPARE(d.SayfaYapisi->text(), QStringLiteral("Sayfa Yapısı"));
        QCOMPARE(d.IzgarayaHizala->text(), QStringLiteral("Izgaraya Hizala"));
        QVERIFY(d.IzgarayaHizala->isChecked());
        QCOMPARE(d.fileName(), s.path());
        QVERIFY(!d.GeriAl->isEnabled());
    }

    // "Metin", a click on MasterData1 at (101, 1): Memo6 at 100, 0 on the grid; its text from the
    // property grid; saved and read back.
    void placeMemoAndSave()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        QAction *metin = tool(d, QStringLiteral("Metin"));
        metin->trigger();
        QVERIFY(metin->isChecked());
        clickAt(d, QStringLiteral("MasterData1"), QPointF(101, 1));
        QVERIFY(!metin->isChecked()); // one object per click of the tool
        QCOMPARE(d.Document->selection(), QStringList{"Memo6"});
        QCOMPARE(d.Document->object(QStringLiteral("Memo6"))->rect, QRectF(100, 0, 100, 20));
        editTextInGrid(d, QStringLiteral("[frDB.\"KODU\"]"));
        d.Kaydet->trigger();
        QVERIFY(s.st.dialogs->shown.isEmpty());
        Report back;
        loadReportFile(s.path(), back);
        const Memo *m = memoIn(back, QStringLiteral("Memo6"));
        QVERIFY(m);
        QCOMPARE(m->rect, QRectF(100, 0, 100, 20));
        QCOMPARE(m->text, QStringLiteral("[frDB.\"KODU\"]"));
        QCOMPARE(static_cast<const Band *>(back.findObject(QStringLiteral("MasterData1")))->objects.back()->name,
                 QStringLiteral("Memo6"));
        // Saved: closing asks nothing.
        d.Kapat->trigger();
        QVERIFY(s.st.dialogs->shown.isEmpty());
        QVERIFY(!d.isVisible());
    }

    // A field of the data tree dropped on a band: a memo showing it, as wide as the field.
    void dropField()
    {
        DesignerStation s;
        auto db = s.st.fileDb();
        TDDSet urun;
        urun.setObjectName(QStringLiteral("tUrun"));
        urun.setConnection(db.get());
        urun.CommandText = QStringLiteral("SELECT KODU, ADI FROM URUN");
        urun.Open();
        s.host.BindSlot(QStringLiteral("frDB"), &urun);
        TFRaporTasarimci &d = s.open();
        QCOMPARE(d.DataTree->fieldPaths(), (QStringList{"frDB.KODU", "frDB.ADI"}));
        QAbstractItemModel *model = d.DataTree->model();
        const QModelIndex kodu = model->index(0, 0, model->index(0, 0));
        std::unique_ptr<QMimeData> mime(model->mimeData({kodu}));
        QVERIFY(mime);
        // Not on a caption strip, only on a band.
        dropAt(d, mime.get(), d.Canvas->widgetPoint(QStringLiteral("MasterData1"), QPointF(200, -8)));
        QVERIFY(!d.Document->object(QStringLiteral("Memo6")));
        dropAt(d, mime.get(), d.Canvas->widgetPoint(QStringLiteral("MasterData1"), QPointF(201, 1)));
        const Memo *m = memoIn(s.host.fr->report, QStringLiteral("Memo6"));
        QVERIFY(m);
        QCOMPARE(m->text, QStringLiteral("[frDB.\"KODU\"]"));
        QCOMPARE(m->rect.topLeft(), QPointF(200, 0));
        QCOMPARE(m->rect.width(), fieldMemoWidth(fieldCharacters(*urun.FieldByName(QStringLiteral("KODU")))));
        QCOMPARE(s.host.fr->report.findObject(QStringLiteral("MasterData1")), d.Document->bandOf(QStringLiteral("Memo6")));
    }

    void fieldWidths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<int>("characters");
        QTest::newRow("display width wins") << int(core::FieldKind::String) << 40 << 6 << 6;
        QTest::newRow("text by size") << int(core::FieldKind::String) << 15 << 0 << 15;
        QTest::newRow("long text capped") << int(core::FieldKind::Memo) << 4000 << 0 << 60;
        QTest::newRow("text without size") << int(core::FieldKind::String) << 0 << 0 << 20;
        QTest::newRow("date") << int(core::FieldKind::Date) << 0 << 0 << 10;
        QTest::newRow("amount") << int(core::FieldKind::Currency) << 0 << 0 << 12;
    }
    void fieldWidths()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(int, displayWidth);
        QFETCH(int, characters);
        core::DataSet ds;
        core::Field *f = ds.AddField(QStringLiteral("F"), core::FieldKind(kind), size);
        f->DisplayWidth = displayWidth;
        QCOMPARE(fieldCharacters(*f), characters);
        // Memos for wider fields are wider, and always on the grid.
        QVERIFY(fieldMemoWidth(characters + 5) > fieldMemoWidth(characters));
        QCOMPARE(std::fmod(fieldMemoWidth(characters), 4.0), 0.0);
    }

    // Selecting by click, deleting, "Geri Al"; copying and pasting gives the next free name.
    void deleteUndoCopyPaste()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        const QRectF rect = d.Document->object(QStringLiteral("Memo5"))->rect;
        clickAt(d, QStringLiteral("ReportTitle1"), rect.center());
        QCOMPARE(d.Document->selection(), QStringList{"Memo5"});
        QVERIFY(d.Sil->isEnabled());
        d.Sil->trigger();
        QVERIFY(!d.Document->object(QStringLiteral("Memo5")));
        QVERIFY(d.GeriAl->isEnabled());
        d.GeriAl->trigger();
        const Memo *back = memoIn(s.host.fr->report, QStringLiteral("Memo5"));
        QVERIFY(back);
        QCOMPARE(back->rect, rect);
        QCOMPARE(back->text, QStringLiteral("[Date]\n[Time]"));
        QVERIFY(d.Yinele->isEnabled());
        d.Kopyala->trigger();
        QVERIFY(d.Yapistir->isEnabled());
        d.Yapistir->trigger();
        QCOMPARE(d.Document->selection(), QStringList{"Memo6"});
        QCOMPARE(memoIn(s.host.fr->report, QStringLiteral("Memo6"))->text, back->text);
        d.Yapistir->trigger();
        QCOMPARE(d.Document->selection(), QStringList{"Memo7"});
        d.TumunuSec->trigger();
        QCOMPARE(d.Document->selection().size(), 13); // eleven of the built-in report and the two copies
    }

    // Moving, sizing by a handle and by the keys, a band's height by its lower edge, the rubber
    // band and Shift.
    void canvasMouseAndKeys()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        const QString title = QStringLiteral("ReportTitle1");
        // Unvan1 (0, 36, 248 x 20) dragged by (13, 6): on the grid at (12, 44).
        drag(d, title, QPointF(10, 40), QPointF(23, 46));
        QCOMPARE(d.Document->selection(), QStringList{"Unvan1"});
        QCOMPARE(d.Document->object(QStringLiteral("Unvan1"))->rect, QRectF(12, 44, 248, 20));
        // Its bottom-right handle pulled by (9, 3): right and bottom edges on the grid.
        drag(d, title, QPointF(12 + 248, 44 + 20), QPointF(12 + 257, 44 + 23));
        QCOMPARE(d.Document->object(QStringLiteral("Unvan1"))->rect, QRectF(12, 44, 256, 24));
        // Arrows move a grid step, Shift with an arrow sizes.
        QTest::keyClick(d.Canvas, Qt::Key_Left);
        QTest::keyClick(d.Canvas, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(d.Document->object(QStringLiteral("Unvan1"))->rect, QRectF(8, 44, 256, 28));
        // Without the grid a step is a pixel.
        d.IzgarayaHizala->setChecked(false);
        QTest::keyClick(d.Canvas, Qt::Key_Right);
        QCOMPARE(d.Document->object(QStringLiteral("Unvan1"))->rect.left(), 9.0);
        d.IzgarayaHizala->setChecked(true);
        // Dragged onto the page header, it moves into it.
        drag(d, title, QPointF(20, 50), QPointF(20, 94)); // top 88: the strip below the title is 16 high
        QCOMPARE(d.Document->bandOf(QStringLiteral("Unvan1"))->name, QStringLiteral("PageHeader1"));
        // The lower edge of the page header: 24 -> 40.
        drag(d, QStringLiteral("PageHeader1"), QPointF(600, 24), QPointF(600, 39));
        QCOMPARE(d.Document->band(QStringLiteral("PageHeader1"))->height, 40.0);
        // A click on an empty spot selects the band; a rubber band the objects it touches.
        clickAt(d, QStringLiteral("Header1"), QPointF(700, 10));
        QCOMPARE(d.Document->selectedBand(), QStringLiteral("Header1"));
        drag(d, QStringLiteral("PageFooter1"), QPointF(300, 12), QPointF(560, 2)); // from an empty spot
        QCOMPARE(d.Document->selection(), (QStringList{"Memo34", "Memo36"}));
        clickAt(d, QStringLiteral("PageFooter1"), QPointF(10, 10), Qt::ShiftModifier);
        QCOMPARE(d.Document->selection(), (QStringList{"Memo34", "Memo36", "Yetkili"}));
        clickAt(d, QStringLiteral("PageFooter1"), QPointF(600, 10), Qt::ShiftModifier);
        QCOMPARE(d.Document->selection(), (QStringList{"Memo34", "Yetkili"}));
        // Each of the seven changes is one step back; selecting is none.
        int steps = 0;
        for (; d.GeriAl->isEnabled(); ++steps)
            d.GeriAl->trigger();
        QCOMPARE(steps, 7);
        QCOMPARE(reportToXml(s.host.fr->report), s.st.folder.readFile(QStringLiteral("FR3/X.FR3")));
    }

    // Data bands ask for their slot, group headers for their condition; cancelling adds none.
    void addBands()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        d.Document->selectBand(QStringLiteral("MasterData1"));
        s.st.dialogs->inputs.enqueue(1); // frDB2
        d.TBPalet->bandAction(BandKind::DetailData)->trigger();
        const Band *detail = d.Document->band(QStringLiteral("DetailData1"));
        QVERIFY(detail);
        QCOMPARE(detail->slot, QStringLiteral("frDB2"));
        d.TBPalet->bandAction(BandKind::MasterData)->trigger(); // the choice cancelled
        QVERIFY(!d.Document->band(QStringLiteral("MasterData2")));
        d.Document->selectBand(QStringLiteral("MasterData1"));
        s.st.dialogs->inputs.enqueue(QStringLiteral("[frDB.\"GRUP\""));
        d.TBPalet->bandAction(BandKind::GroupHeader)->trigger();
        QCOMPARE(s.st.dialogs->lastText(), QStringLiteral("GroupHeader : [frDB.\"GRUP\" : ']' bekleniyor"));
        QVERIFY(!d.Document->band(QStringLiteral("GroupHeader2")));
        s.st.dialogs->inputs.enqueue(QStringLiteral("[frDB.\"GRUP\"]"));
        d.TBPalet->bandAction(BandKind::GroupHeader)->trigger();
        QCOMPARE(d.Document->band(QStringLiteral("GroupHeader2"))->condition, QStringLiteral("[frDB.\"GRUP\"]"));
        d.TBPalet->bandAction(BandKind::PageFooter)->trigger();
        QVERIFY(d.Document->band(QStringLiteral("PageFooter2")));
    }

    // Closing with changes asks; "Hayır" leaves the file as it was and the host's report too,
    // cancelling keeps the designer open, "Evet" saves.
    void closeWithChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Hayır") << int(nvx::Answer::No) << false << false;
        QTest::newRow("cancel") << int(nvx::Answer::Cancel) << true << false;
        QTest::newRow("Evet") << int(nvx::Answer::Yes) << false << true;
    }
    void closeWithChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(bool, saved);
        DesignerStation s;
        const QByteArray before = s.st.folder.readFile(QStringLiteral("FR3/X.FR3"));
        TFRaporTasarimci &d = s.open();
        d.Document->select({QStringLiteral("Memo1")});
        d.Sil->trigger();
        s.st.dialogs->answers.enqueue(nvx::Answer(answer));
        d.Kapat->trigger();
        QCOMPARE(s.st.dialogs->texts(), QStringList{kChanged});
        QCOMPARE(d.isVisible(), open);
        const QByteArray after = s.st.folder.readFile(QStringLiteral("FR3/X.FR3"));
        QCOMPARE(after == before, !saved);
        QCOMPARE(bool(s.host.fr->report.findObject(QStringLiteral("Memo1"))), !saved && !open);
        if (!open && !saved)
            QCOMPARE(reportToXml(s.host.fr->report), before);
    }

    // "Farklı Kaydet...": a name with a path part is refused; a plain one lands in the host's
    // designer folder.
    void saveAs()
    {
        DesignerStation s;
        s.host.frxDesigner1->SaveDir = s.st.folder.filePath(QStringLiteral("RPRTSR/FSTOK"));
        TFRaporTasarimci &d = s.open();
        s.st.dialogs->inputs.enqueue(QStringLiteral("../X.FR3"));
        d.FarkliKaydet->trigger();
        QCOMPARE(s.st.dialogs->lastText(), QStringLiteral("Dosya adı geçersiz: ../X.FR3"));
        QVERIFY(!QFile::exists(s.st.folder.filePath(QStringLiteral("RPRTSR/X.FR3"))));
        QCOMPARE(d.fileName(), s.path());
        s.st.dialogs->inputs.enqueue(QStringLiteral("X"));
        d.FarkliKaydet->trigger();
        const QString path = s.st.folder.filePath(QStringLiteral("RPRTSR/FSTOK/X.FR3"));
        QCOMPARE(s.st.folder.readFile(QStringLiteral("RPRTSR/FSTOK/X.FR3")), reportToXml(s.host.fr->report));
        QCOMPARE(d.fileName(), path);
        QCOMPARE(s.host.fr->FileName, path);
    }

    // A save that fails says so and leaves the old file whole (the folder made unchangeable).
    void saveFailureKeepsOldFile()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty())
            QSKIP("chattr is not installed");
        DesignerStation s;
        const QByteArray before = s.st.folder.readFile(QStringLiteral("FR3/X.FR3"));
        const QString folder = s.st.folder.filePath(QStringLiteral("FR3"));
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
            QSKIP("the file system does not take the immutable flag");
        struct Unlock {
            QString folder;
            ~Unlock() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder}); }
        } unlock{folder};
        TFRaporTasarimci &d = s.open();
        d.Document->select({QStringLiteral("Memo1")});
        d.Sil->trigger();
        d.Kaydet->trigger();
        QCOMPARE(s.st.dialogs->lastText(), s.path() + QStringLiteral(" Tasarımı Kaydedilemedi"));
        QCOMPARE(s.st.folder.readFile(QStringLiteral("FR3/X.FR3")), before);
        // Still changed: closing asks again, and a failed save keeps the designer open.
        s.st.dialogs->answers.enqueue(nvx::Answer::Yes);
        d.Kapat->trigger();
        QVERIFY(d.isVisible());
    }

    // A broken file says what the report engine says, and the design on screen stays.
    void openBrokenFile()
    {
        DesignerStation s;
        s.st.folder.writeFile(QStringLiteral("FR3/BOZUK.FR3"), "<?xml version=\"1.0\"?>\n<NuvrexReport version=\"1\" engine=\"FR3\">\n<Resim/>\n</NuvrexReport>\n");
        TFRaporTasarimci &d = s.open();
        d.Document->select({QStringLiteral("Memo1")});
        d.Sil->trigger();
        s.st.dialogs->answers.enqueue(nvx::Answer::No); // not saved, the open goes on
        s.st.dialogs->inputs.enqueue(s.path(QStringLiteral("FR3/BOZUK.FR3")));
        d.Ac->trigger();
        QCOMPARE(s.st.dialogs->lastText(), s.path(QStringLiteral("FR3/BOZUK.FR3")) + QStringLiteral(" satır 3: bilinmeyen öğe <Resim>"));
        QVERIFY(!s.host.fr->report.findObject(QStringLiteral("Memo1")));
        QVERIFY(s.host.fr->report.findObject(QStringLiteral("Memo4")));
        QCOMPARE(d.fileName(), s.path());
        // A good one replaces it, with nothing to undo.
        s.host.SaveToFile(s.path(QStringLiteral("FR3/IKI.FR3")));
        s.host.fr->FileName = s.path();
        s.st.dialogs->answers.enqueue(nvx::Answer::No);
        s.st.dialogs->inputs.enqueue(QStringLiteral("IKI.FR3"));
        d.Ac->trigger();
        QCOMPARE(d.fileName(), s.path(QStringLiteral("FR3/IKI.FR3")));
        QVERIFY(!d.Document->canUndo() && !d.Document->isModified());
    }

    // A duplicate name typed in the property grid is refused and the old name kept.
    void duplicateNameInGrid()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        d.Document->select({QStringLiteral("Memo4")});
        QApplication::processEvents();
        const int row = d.PropGrid->rowOf(QStringLiteral("Name"));
        d.PropGrid->item(row, 1)->setText(QStringLiteral("Memo1"));
        QCOMPARE(s.st.dialogs->lastText(), QStringLiteral("Bu ad kullanılıyor: Memo1"));
        QApplication::processEvents();
        QCOMPARE(d.PropGrid->item(d.PropGrid->rowOf(QStringLiteral("Name")), 1)->text(), QStringLiteral("Memo4"));
        QVERIFY(d.Document->object(QStringLiteral("Memo4")));
        // Other editors of the grid: a check box and a list.
        d.PropGrid->item(d.PropGrid->rowOf(QStringLiteral("Bold")), 1)->setCheckState(Qt::Checked);
        auto *align = d.PropGrid->findChild<QComboBox *>(QStringLiteral("PropHAlign"));
        QVERIFY(align);
        align->setCurrentText(QStringLiteral("Sağ"));
        emit align->activated(align->currentIndex());
        const Memo *m = memoIn(s.host.fr->report, QStringLiteral("Memo4"));
        QVERIFY(m->font.bold);
        QCOMPARE(m->hAlign, HAlign::Right);
    }

    // A memo with a syntax error is kept; "Doğrula" and "Önizle" name the memo and the error.
    void badExpression()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        d.Document->select({QStringLiteral("Memo4")});
        const QString bad = QStringLiteral("[frDB.\"KODU\"");
        const QString said = QStringLiteral("Memo4 : ") + bad + QStringLiteral(" : kapanmayan [");
        editTextInGrid(d, bad, true);
        QCOMPARE(s.st.dialogs->texts(), QStringList{said});
        QCOMPARE(memoIn(s.host.fr->report, QStringLiteral("Memo4"))->text, bad);
        bool previewed = false;
        core::SetModalRunner([&](QWidget *) {
            previewed = true;
            return 0;
        });
        d.Onizle->trigger();
        QVERIFY(!previewed);
        QCOMPARE(s.st.dialogs->lastText(), said);
        editTextInGrid(d, QStringLiteral("[frDB.\"KODU\"]"), true);
        QCOMPARE(s.st.dialogs->lastText(), QStringLiteral("İfadeler doğru."));
    }

    // "Önizle" prepares over the bound slots, opening a query bound but not yet open.
    void previewOverBoundQuery()
    {
        DesignerStation s;
        auto db = s.st.fileDb();
        db->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI) VALUES ('K1','Çay'),('K2','Su')"));
        TDDSet q;
        q.setConnection(db.get());
        q.CommandText = QStringLiteral("SELECT KODU FROM URUN ORDER BY KODU");
        s.host.BindSlot(QStringLiteral("frDB"), &q);
        static_cast<Memo *>(s.host.fr->report.findObject(QStringLiteral("Memo4")))->text = QStringLiteral("[frDB.\"KODU\"]");
        TFRaporTasarimci &d = s.open();
        QStringList shown;
        bool printable = false, designable = true;
        QString name;
        core::SetModalRunner([&](QWidget *form) {
            if (auto *p = qobject_cast<TFRaporOnizle *>(form)) {
                shown = p->report().texts(0, QStringLiteral("Memo4"));
                printable = p->BtnYazdir->isVisibleTo(p);
                designable = p->BtnTasarla->isVisibleTo(p);
                name = p->documentName();
            }
            return 0;
        });
        d.Onizle->trigger();
        QCOMPARE(shown, (QStringList{"K1", "K2"}));
        QVERIFY(printable && !designable);
        QCOMPARE(name, QStringLiteral("X"));
    }

    // "Yeni": one empty A4 page, 10 mm margins, of the host's engine; "Kaydet" then asks a name.
    void newReport()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        d.Yeni->trigger();
        const Report &r = s.host.fr->report;
        QCOMPARE(r.kind, ReportKind::FR3);
        QCOMPARE(r.pages.front()->paper, QStringLiteral("A4"));
        QVERIFY(!r.pages.front()->landscape);
        QCOMPARE(r.pages.front()->marginsMm, QMarginsF(10, 10, 10, 10));
        QVERIFY(r.pages.front()->bands.empty());
        QVERIFY(d.fileName().isEmpty());
        s.st.dialogs->inputs.enqueue(QStringLiteral("YENI"));
        d.Kaydet->trigger();
        QCOMPARE(d.fileName(), s.path(QStringLiteral("FR3/YENI.FR3")));
        QVERIFY(QFile::exists(d.fileName()));
    }

    // A report cleared for a new one (the catalogue's "Yeni Rapor") opens as a new page of the
    // host's designer settings, under no file: saving asks a name and never overwrites the file
    // loaded before.
    void clearedReportOpensAsNew()
    {
        DesignerStation s;
        const QByteArray before = s.st.folder.readFile(QStringLiteral("FR3/X.FR3"));
        s.host.frxDesigner1->Landscape = true;
        s.host.frxDesigner1->Paper = QStringLiteral("A5");
        s.host.frxDesigner1->SaveDir = s.st.folder.filePath(QStringLiteral("RPRTSR/FSTOK"));
        s.host.fr->report.clear();
        TFRaporTasarimci &d = s.open();
        const Report &r = s.host.fr->report;
        QCOMPARE(r.pages.size(), size_t(1));
        QCOMPARE(r.pages.front()->paper, QStringLiteral("A5"));
        QVERIFY(r.pages.front()->landscape);
        QVERIFY(d.fileName().isEmpty());
        QVERIFY(!d.Document->isModified());
        s.st.dialogs->inputs.enqueue(QStringLiteral("Etiket"));
        d.Kaydet->trigger();
        QCOMPARE(d.fileName(), s.st.folder.filePath(QStringLiteral("RPRTSR/FSTOK/Etiket.FR3")));
        QCOMPARE(s.st.folder.readFile(QStringLiteral("FR3/X.FR3")), before);
    }

    // A report of two pages: a tab per page, the canvas on the one chosen.
    void pagesAsTabs()
    {
        DesignerStation s;
        ReportPage *second = s.host.fr->report.addPage(QStringLiteral("Page2"));
        second->addBand(QStringLiteral("Ek1"), BandKind::ReportTitle, 40);
        TFRaporTasarimci &d = s.open();
        QVERIFY(d.TabSayfa->isVisible());
        QCOMPARE(d.TabSayfa->count(), 2);
        QCOMPARE(d.TabSayfa->tabText(1), QStringLiteral("Page2"));
        QCOMPARE(d.Canvas->bandAreas().size(), 8);
        d.TabSayfa->setCurrentIndex(1);
        QCOMPARE(d.Canvas->bandAreas().size(), 1);
        d.TBPalet->action(ObjectKind::Memo)->trigger();
        clickAt(d, QStringLiteral("Ek1"), QPointF(8, 8));
        QCOMPARE(d.Document->bandOf(QStringLiteral("Memo6"))->name, QStringLiteral("Ek1"));
        d.GeriAl->trigger();
        QCOMPARE(d.TabSayfa->currentIndex(), 1);
    }

    // "Sayfa Yapısı": a paper of its own size, landscape, margins.
    void pageSetup()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        core::SetModalRunner([](QWidget *form) {
            auto *p = qobject_cast<TFSayfaYapisi *>(form);
            p->CBKagit->setCurrentText(QStringLiteral("Özel"));
            p->EGenislik->setValue(80);
            p->EYukseklik->setValue(150);
            p->RBYatay->setChecked(true);
            p->ESol->setValue(4);
            p->BtnTamam->click();
            return p->result();
        });
        d.SayfaYapisi->trigger();
        const ReportPage &page = *s.host.fr->report.pages.front();
        QCOMPARE(page.widthMm, 80.0);
        QCOMPARE(page.heightMm, 150.0);
        QVERIFY(page.landscape);
        QCOMPARE(page.marginsMm.left(), 4.0);
        QCOMPARE(d.Canvas->bandAreas().first().body.width(), 150 * kPxPerMm - 4 * kPxPerMm - 10 * kPxPerMm);
    }

    // A named paper chosen after a paper of its own size takes the engine's size for the name;
    // the dialog offers a known paper by its name.
    void pageSetupNamedPaper()
    {
        DesignerStation s;
        TFRaporTasarimci &d = s.open();
        ReportPage &page = *s.host.fr->report.pages.front();
        page.paper = QStringLiteral("Custom");
        page.widthMm = 80;
        page.heightMm = 150;
        QString offered;
        core::SetModalRunner([&offered](QWidget *form) {
            auto *p = qobject_cast<TFSayfaYapisi *>(form);
            offered = p->CBKagit->currentText();
            p->CBKagit->setCurrentText(QStringLiteral("A5"));
            p->RBDikey->setChecked(true);
            p->BtnTamam->click();
            return p->result();
        });
        d.SayfaYapisi->trigger();
        QCOMPARE(offered, QStringLiteral("Özel"));
        QCOMPARE(page.paper, QStringLiteral("A5"));
        QCOMPARE(page.widthMm, 148.0);
        QCOMPARE(page.heightMm, 210.0);
        QVERIFY(!page.landscape);

        d.SayfaYapisi->trigger();
        QCOMPARE(offered, QStringLiteral("A5"));
    }
};

NUVREX_TEST(TestReportDesigner)
#include "tst_reportdesigner.moc"
