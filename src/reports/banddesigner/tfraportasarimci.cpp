/*
 * Builds the band designer dialog around one DesignDocument over the host form's report. The
 * canvas, palette, property grid and variable list share that document, and the menu and toolbar
 * commands act on it. Each document change rebuilds the page tabs and re-enables the actions; a
 * selection change only updates the actions. The file shown is the host's FileName, cleared when
 * the designer opens a report without pages. Every way of closing goes through done, which stays
 * open when confirmDiscard(true) returns false.
 */
#include "reports/banddesigner/tfraportasarimci.h"

#include "platform/dialogs.h"
#include "reports/banddesigner/datatree.h"
#include "reports/banddesigner/pagecanvas.h"
#include "reports/banddesigner/palette.h"
#include "reports/banddesigner/propertyset.h"
#include "reports/banddesigner/propgrid.h"
#include "reports/banddesigner/varlist.h"
#include "reports/hosts/reporthostform.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace reports;
using namespace reports::design;

namespace {

// The shortcut is set only when given. Each command runs through nvx::guarded, and the
// connection's lifetime is tied to the menu.
QAction *menuAction(QMenu *menu, const char *name, const QString &caption, const QKeySequence &keys,
                    const std::function<void()> &run)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty())
        a->setShortcut(keys);
    QObject::connect(a, &QAction::triggered, menu, [run] { nvx::guarded(run); });
    return a;
}

// Zoom choices in list order; index 2 is "%100" at 1.0, the starting choice in buildMenus.
const struct {
    const char *caption;
    double zoom;
} kZooms[] = {{"%50", 0.5}, {"%75", 0.75}, {"%100", 1.0}, {"%150", 1.5}, {"%200", 2.0}};

} // namespace

TFRaporTasarimci::TFRaporTasarimci(ReportHostForm &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("FRaporTasarimci"));
    setWindowTitle(QStringLiteral("Rapor Tasarımcısı"));
    setModal(true);
    resize(1200, 800);
    // Opens maximised; the resize only sets the size used when it is restored.
    setWindowState(Qt::WindowMaximized);

    Document = new DesignDocument(m_host.fr->report, this);
    // Created before PropGrid, which keeps a reference to it. The host's slot names are fetched
    // again on each call.
    m_props = std::make_unique<PropertySet>(*Document, [this] { return m_host.SlotNames(); });
    // No parent here; the scroll area in buildLayout takes the canvas over with setWidget.
    Canvas = new PageCanvas(*Document);
    TBPalet = new Palette(*Canvas, [this](BandKind kind) { AddBand(kind); }, this);
    PropGrid = new reports::design::PropGrid(*Document, *m_props, this);
    DataTree = new reports::design::DataTree(this);
    VarList = new reports::design::VarList(*Document, this);
    // Menus come first because buildLayout places the menu bar and TBAraclar.
    buildMenus();
    buildLayout();
    DataTree->fill(m_host);
    // A report without pages (cleared for a new one) starts as a new report, under no file.
    if (m_host.fr->report.pages.empty()) {
        m_host.fr->FileName.clear();
        Document->makeNew(newPageSettings());
    }
    connect(Document, &DesignDocument::changed, this, [this] {
        updatePages();
        updateActions();
    });
    connect(Document, &DesignDocument::selectionChanged, this, [this] { updateActions(); });
    // Brings the tabs and actions up to date at start, apart from any signal.
    updatePages();
    updateActions();
}

TFRaporTasarimci::~TFRaporTasarimci() = default;

void TFRaporTasarimci::buildMenus()
{
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuDosya = MenuBar->addMenu(QStringLiteral("Dosya"));
    MenuDosya->setObjectName(QStringLiteral("MenuDosya"));
    Yeni = menuAction(MenuDosya, "Yeni", QStringLiteral("Yeni"), QKeySequence::New, [this] { YeniClick(); });
    Ac = menuAction(MenuDosya, "Ac", QStringLiteral("Aç..."), QKeySequence::Open, [this] { AcClick(); });
    Kaydet = menuAction(MenuDosya, "Kaydet", QStringLiteral("Kaydet"), QKeySequence::Save, [this] { KaydetClick(); });
    FarkliKaydet = menuAction(MenuDosya, "FarkliKaydet", QStringLiteral("Farklı Kaydet..."), {}, [this] { FarkliKaydetClick(); });
    MenuDosya->addSeparator();
    Onizle = menuAction(MenuDosya, "Onizle", QStringLiteral("Önizle"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { OnizleClick(); });
    MenuDosya->addSeparator();
    Kapat = menuAction(MenuDosya, "Kapat", QStringLiteral("Kapat"), {}, [this] { KapatClick(); });

    MenuDuzen = MenuBar->addMenu(QStringLiteral("Düzen"));
    MenuDuzen->setObjectName(QStringLiteral("MenuDuzen"));
    GeriAl = menuAction(MenuDuzen, "GeriAl", QStringLiteral("Geri Al"), QKeySequence::Undo, [this] { Document->undo(); });
    Yinele = menuAction(MenuDuzen, "Yinele", QStringLiteral("Yinele"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Document->redo(); });
    MenuDuzen->addSeparator();
    Kes = menuAction(MenuDuzen, "Kes", QStringLiteral("Kes"), QKeySequence::Cut, [this] { Document->cut(); });
    // Copy updates the actions itself, so Yapıştır reflects canPaste right after copying.
    Kopyala = menuAction(MenuDuzen, "Kopyala", QStringLiteral("Kopyala"), QKeySequence::Copy, [this] {
        Document->copy();
        updateActions();
    });
    Yapistir = menuAction(MenuDuzen, "Yapistir", QStringLiteral("Yapıştır"), QKeySequence::Paste, [this] { Document->paste(); });
    Sil = menuAction(MenuDuzen, "Sil", QStringLiteral("Sil"), QKeySequence::Delete, [this] { Document->deleteSelection(); });
    MenuDuzen->addSeparator();
    TumunuSec = menuAction(MenuDuzen, "TumunuSec", QStringLiteral("Tümünü Seç"), QKeySequence::SelectAll, [this] { Document->selectAll(); });

    TBAraclar = new QToolBar(this);
    TBAraclar->setObjectName(QStringLiteral("TBAraclar"));
    SayfaYapisi = TBAraclar->addAction(QStringLiteral("Sayfa Yapısı"));
    SayfaYapisi->setObjectName(QStringLiteral("SayfaYapisi"));
    connect(SayfaYapisi, &QAction::triggered, this, [this] { nvx::guarded([this] { SayfaYapisiClick(); }); });
    IzgarayaHizala = TBAraclar->addAction(QStringLiteral("Izgaraya Hizala"));
    IzgarayaHizala->setObjectName(QStringLiteral("IzgarayaHizala"));
    IzgarayaHizala->setCheckable(true);
    // The snap flag is written straight into the document and only repaints the canvas; no
    // document signal follows.
    IzgarayaHizala->setChecked(Document->snapToGrid);
    connect(IzgarayaHizala, &QAction::toggled, this, [this](bool on) {
        Document->snapToGrid = on;
        Canvas->update();
    });
    CBZoom = new QComboBox(this);
    CBZoom->setObjectName(QStringLiteral("CBZoom"));
    for (const auto &z : kZooms)
        CBZoom->addItem(QString::fromLatin1(z.caption), z.zoom);
    CBZoom->setCurrentIndex(2);
    // The zoom comes from the item's data, so choosing "%150" sets 1.5.
    connect(CBZoom, &QComboBox::currentIndexChanged, this, [this] { Canvas->setZoom(CBZoom->currentData().toDouble()); });
    TBAraclar->addWidget(CBZoom);
}

void TFRaporTasarimci::buildLayout()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("CanvasScroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(Canvas);

    auto *left = new QTabWidget(this);
    left->setObjectName(QStringLiteral("PCSol"));
    left->addTab(DataTree, QStringLiteral("Veri"));
    left->addTab(VarList, QStringLiteral("Değişkenler"));

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(scroll);
    split->addWidget(PropGrid);
    // Only the canvas grows when the dialog is resized; the sizes are starting widths.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 760, 280});

    LDosya = new QLabel(this);
    LDosya->setObjectName(QStringLiteral("LDosya"));

    auto *bars = new QHBoxLayout;
    bars->addWidget(TBPalet);
    bars->addWidget(TBAraclar);
    bars->addStretch();
    TabSayfa = new QTabBar(this);
    TabSayfa->setObjectName(QStringLiteral("TabSayfa"));
    connect(TabSayfa, &QTabBar::currentChanged, this, [this](int index) {
        // Ignores -1 (no tab) and the page already shown.
        if (index >= 0 && index != Document->pageIndex())
            Document->setPageIndex(index);
    });

    auto *main = new QVBoxLayout(this);
    main->setMenuBar(MenuBar);
    main->addLayout(bars);
    main->addWidget(TabSayfa);
    main->addWidget(split, 1);
    main->addWidget(LDosya);
}

void TFRaporTasarimci::updatePages()
{
    const auto &pages = m_host.fr->report.pages;
    // Blocked so that rebuilding the tabs does not reach setPageIndex through currentChanged.
    const QSignalBlocker block(TabSayfa);
    // Surplus tabs go from the end, existing tabs are renamed and missing ones appended. For
    // example, 3 tabs and 2 pages leave 2 renamed tabs.
    while (TabSayfa->count() > int(pages.size()))
        TabSayfa->removeTab(TabSayfa->count() - 1);
    for (int i = 0; i < int(pages.size()); ++i) {
        if (i < TabSayfa->count())
            TabSayfa->setTabText(i, pages[size_t(i)]->name);
        else
            TabSayfa->addTab(pages[size_t(i)]->name);
    }
    TabSayfa->setCurrentIndex(Document->pageIndex());
    // A single page needs no tab bar.
    TabSayfa->setVisible(pages.size() > 1);
}

void TFRaporTasarimci::updateActions()
{
    GeriAl->setEnabled(Document->canUndo());
    Yinele->setEnabled(Document->canRedo());
    const bool objects = !Document->selection().isEmpty();
    Kes->setEnabled(objects);
    Kopyala->setEnabled(objects);
    // Delete also covers a selected band, while cut and copy need selected objects.
    Sil->setEnabled(objects || !Document->selectedBand().isEmpty());
    Yapistir->setEnabled(Document->canPaste());
    LDosya->setText(fileName().isEmpty() ? QStringLiteral("(Yeni rapor)") : QDir::toNativeSeparators(fileName()));
}

QString TFRaporTasarimci::fileName() const
{
    return m_host.fr->FileName;
}

// Closing, however it is asked for, goes past the question about changes.
void TFRaporTasarimci::done(int result)
{
    // Escape, the window's close button and Kapat all end in reject, which lands here.
    if (!confirmDiscard(true))
        return;
    QDialog::done(result);
}

void TFRaporTasarimci::KapatClick()
{
    reject();
}
