// TFStdAdo: the components as designed: title bar, the three pages, the popup menu and data.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/fsdm/fsdm.h"
#include "core/grid/dbgrid.h"
#include "platform/named.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using nvx::named;

namespace {

// Strips a layout's margins and spacing and returns it, so a layout can be created, set up and
// kept in one expression; the panels laid out with it sit flush against their parents' edges.
template <typename L>
L *bare(L *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Named push button that takes focus only by Tab, not by a click, so clicking it leaves the
// keyboard focus on the grid or edit that had it.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A clickable 32 by 32 label with a hint and a pointing-hand cursor; no picture is set here.
QLabel *image(QWidget *parent, const char *name, const QString &hint)
{
    auto *l = named(new QLabel(parent), name);
    l->setFixedSize(32, 32);
    l->setToolTip(hint);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// Buttons side by side from the left, as designed (Panel4Resize and Panel8Resize lay them out
// anew when they run).
void placeInRow(const QList<QPushButton *> &buttons, int top)
{
    // Each button is 75 wide with a 2-pixel gap, so the n-th button (from 0) starts at 4 + n*77.
    // For example, the third starts at 158, and the tenth of Panel4 ends at 4 + 9*77 + 75 = 772.
    int left = 4;
    for (QPushButton *b : buttons) {
        b->setGeometry(left, top, 75, 25);
        left += 77;
    }
}

} // namespace

// The list dataset tDBG and its data source dsDBG are both owned by the form. buildListPage binds
// DBG to dsDBG, so that call needs dsDBG built first.
void TFStdAdo::buildData()
{
    tDBG = named(new TDDSet(this), "tDBG");
    // Without FSDM, tDBG is left with no connection.
    if (FSDM)
        tDBG->setConnection(FSDM->DB);
    dsDBG = named(new core::DataSource(this, tDBG), "dsDBG");
}

// The central widget is a column: the title group Panel1 above the page control PC. The page
// builders add their tabs to PC, so they need this to run first.
void TFStdAdo::buildTitle()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QVBoxLayout *rows = bare(new QVBoxLayout(central));

    // Panel1 is fixed at 37 pixels high, and its title text is centred over the title row.
    Panel1 = named(new QGroupBox(QStringLiteral("Formun Adı"), central), "Panel1");
    Panel1->setFont(QFont(QStringLiteral("Tahoma"), 16));
    Panel1->setFixedHeight(37);
    Panel1->setAlignment(Qt::AlignHCenter);
    rows->addWidget(Panel1);
    QHBoxLayout *title = bare(new QHBoxLayout(Panel1));
    RapImg = image(Panel1, "RapImg", QStringLiteral("Rapor Hazırlamak İçin Tıklayınız"));
    LogImage = image(Panel1, "LogImage", QStringLiteral("Log Tutma Aktif ; Kayıt Geçmişi İçin Tıklayınız"));
    GuvenlikImage =
        image(Panel1, "GuvenlikImage", QStringLiteral("Güvenlik Sistemi Devrede, Yetkiler İçin Tıklayınız"));
    title->addWidget(RapImg);
    title->addWidget(LogImage);
    title->addWidget(GuvenlikImage);
    title->addStretch(1);
    // btncevir and PLogHelp are created hidden and are not put into the title layout. PHvL and its
    // help button SBHelp live inside PLogHelp, so they appear only when PLogHelp is shown.
    btncevir = named(new QPushButton(Panel1), "btncevir");
    btncevir->setFixedWidth(1);
    btncevir->hide();
    PLogHelp = named(new QGroupBox(Panel1), "PLogHelp");
    PLogHelp->hide();
    PHvL = named(new QGroupBox(PLogHelp), "PHvL");
    SBHelp = named(new QToolButton(PHvL), "SBHelp");
    SBHelp->setToolTip(QStringLiteral("Yardım İçin Klikleyiniz"));
    // LOGO is added after the stretch, so it stays at the right end of the title row while the
    // three images stay at the left.
    LOGO = image(Panel1, "LOGO", QString());
    title->addWidget(LOGO);

    // PC takes all the height left under Panel1 (stretch 1).
    PC = named(new QTabWidget(central), "PC");
    rows->addWidget(PC, 1);
}

void TFStdAdo::buildListPage()
{
    // Created without a parent; addTab reparents it into PC as the first tab, index 0.
    TSG = named(new QWidget, "TSG");
    PC->addTab(TSG, QStringLiteral("Liste"));
    QVBoxLayout *page = bare(new QVBoxLayout(TSG));

    // The buttons on Panel4 are placed by fixed geometry, not by a layout, so only placeInRow or
    // Panel4Resize moves them.
    Panel4 = named(new QGroupBox(TSG), "Panel4");
    Panel4->setFixedHeight(37);
    page->addWidget(Panel4);
    NewRec = button(Panel4, "NewRec", QStringLiteral("&Ekle"));
    EditRec = button(Panel4, "EditRec", QStringLiteral("&Yenile"));
    DeleteRec = button(Panel4, "DeleteRec", QStringLiteral(" &Sil"));
    SelectRec = button(Panel4, "SelectRec", QStringLiteral(" Se&ç"));
    CloneRec = button(Panel4, "CloneRec", QStringLiteral("Ç&oğalt"));
    BtnDetay = button(Panel4, "BtnDetay", QStringLiteral("&Detay"));
    PrintRec = button(Panel4, "PrintRec", QStringLiteral("Ya&z"));
    Report = button(Panel4, "Report", QStringLiteral("&Listele"));
    btnFilitrele = button(Panel4, "btnFilitrele", QStringLiteral("&Filtrele"));
    BtnPost = button(Panel4, "BtnPost", QStringLiteral("Kapa&t"));
    // The property marks BtnPost as the cancel button, and the Escape shortcut is what actually
    // presses it.
    BtnPost->setProperty("Cancel", true); // Esc presses it
    BtnPost->setShortcut(QKeySequence(Qt::Key_Escape));
    placeInRow({NewRec, EditRec, DeleteRec, SelectRec, CloneRec, BtnDetay, PrintRec, Report, btnFilitrele, BtnPost}, 6);
    // Below the panel's visible height: reachable only by its accelerator.
    SelectRecBYKCHE = button(Panel4, "SelectRecBYKCHE", QStringLiteral(" Se&Ç "));
    // At y 40 it starts 3 pixels below the 37-pixel panel's bottom edge. It shares SelectRec's x,
    // which is 4 + 3*77 = 235.
    SelectRecBYKCHE->setGeometry(SelectRec->x(), 40, 75, 25);

    Panel2 = named(new QFrame(TSG), "Panel2");
    page->addWidget(Panel2, 1);
    QVBoxLayout *list = bare(new QVBoxLayout(Panel2));
    // The 30-pixel strip above the grid. Its row holds only a stretch and PFilitreSil, so the
    // clear button always stays at the right edge, whatever else is put on the strip.
    PFilter = named(new QFrame(Panel2), "PFilter");
    PFilter->setFixedHeight(30);
    list->addWidget(PFilter);
    QHBoxLayout *filterRow = bare(new QHBoxLayout(PFilter));
    filterRow->addStretch(1);
    PFilitreSil = named(new QFrame(PFilter), "PFilitreSil");
    PFilitreSil->setFixedWidth(26);
    filterRow->addWidget(PFilitreSil);
    SBSil = named(new QToolButton(PFilitreSil), "SBSil");
    SBSil->setToolTip(QStringLiteral("Filitreleri Kaldırıp Tüm Kayıtları Gösterir"));
    // The 24-pixel button sits inside the 26-pixel frame with a 1-pixel inset.
    SBSil->setGeometry(1, 3, 24, 24);

    // The list grid is editable and multi-selecting, and it is bound to dsDBG, so it shows tDBG.
    DBG = named(new core::grid::DBGrid(Panel2), "DBG");
    DBG->setDataSource(dsDBG);
    DBG->setEditing(true);
    DBG->setMultiSelect(true);
    list->addWidget(DBG, 1);

    // The tab bar under the grid is drawn with south-facing tabs and keeps only its tabs' own
    // widths; it starts hidden.
    TabG = named(new QTabBar(Panel2), "TabG");
    TabG->setShape(QTabBar::RoundedSouth);
    TabG->setDrawBase(false);
    TabG->setExpanding(false);
    TabG->setFixedHeight(26);
    TabG->hide();
    list->addWidget(TabG);

    GBALt = named(new QGroupBox(Panel2), "GBALt");
    GBALt->setFixedHeight(38);
    list->addWidget(GBALt);
    // Unlike the other rows, this row keeps small margins (4 by 2), so the search controls do not
    // touch the group's frame.
    QHBoxLayout *search = new QHBoxLayout(GBALt);
    search->setContentsMargins(4, 2, 4, 2);
    BBul = button(GBALt, "BBul", QStringLiteral("&Bul"));
    EAra = named(new QLineEdit(GBALt), "EAra");
    EAra->setFont(QFont(QStringLiteral("Arial"), 11));
    LBul = named(new QLabel(GBALt), "LBul");
    LBul->hide();
    LCount = named(new QLabel(GBALt), "LCount");
    LCount->setToolTip(QStringLiteral("Tüm Kayıtlar İçin % Yazıp Filitreleyiniz..."));
    // Starts checked but hidden, so its state counts before the user ever sees it.
    cbTarihFiltreVar = named(new QCheckBox(QStringLiteral("Tari&h Filtresi Var"), GBALt), "cbTarihFiltreVar");
    cbTarihFiltreVar->setChecked(true);
    cbTarihFiltreVar->hide();
    EkFilitre = named(new QLabel(GBALt), "EkFilitre");
    EkFilitre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // White text on dark red, right-aligned, and hidden until shown.
    EkFilitre->setStyleSheet(QStringLiteral("color: #FFFFFF; background-color: #800000;"));
    EkFilitre->hide();
    SBEkFilitre = named(new QToolButton(GBALt), "SBEkFilitre");
    SBEkFilitre->setToolTip(QStringLiteral("Ek Filitreler Girmenizi Sağlar"));
    search->addWidget(BBul);
    search->addWidget(EAra, 1);
    search->addWidget(LBul);
    // EAra and LCount share the spare width equally (stretch 1 each); the other controls keep
    // their own sizes.
    search->addWidget(LCount, 1);
    search->addWidget(cbTarihFiltreVar);
    search->addWidget(EkFilitre);
    search->addWidget(SBEkFilitre);
}

void TFStdAdo::buildRecordPage()
{
    // Reparented into PC by addTab as the second tab, index 1.
    TSR = named(new QWidget, "TSR");
    PC->addTab(TSR, QStringLiteral("Kayit"));
    // Panel3 keeps its designed size and is centred by PCResize; only Panel5 is laid out.
    Panel3 = named(new QFrame(TSR), "Panel3");
    // Panel3 is never added to TSR's layout, so that layout does not move it. It starts at the
    // top-left at its designed size, 680 by 380.
    Panel3->setGeometry(0, 0, 680, 380);
    QVBoxLayout *panel = bare(new QVBoxLayout(Panel3));
    // The leading stretch pushes SCB, RDBD and PAltToplam to the bottom of Panel3; all three start
    // hidden.
    panel->addStretch(1);
    SCB = named(new QScrollArea(Panel3), "SCB");
    SCB->verticalScrollBar()->setRange(0, 600);
    SCB->hide();
    panel->addWidget(SCB);
    RDBD = named(new core::grid::DBGrid(Panel3), "RDBD");
    RDBD->setEditing(true);
    // Column titles of the record grid are drawn in dark red.
    RDBD->setTitleFontColor(QColor(0x80, 0x00, 0x00));
    RDBD->hide();
    panel->addWidget(RDBD);
    PAltToplam = named(new QFrame(Panel3), "PAltToplam");
    PAltToplam->hide();
    panel->addWidget(PAltToplam);

    // A stretch above Panel5 keeps the 53-pixel button bar at the bottom of the record page.
    QVBoxLayout *page = bare(new QVBoxLayout(TSR));
    page->addStretch(1);
    Panel5 = named(new QFrame(TSR), "Panel5");
    Panel5->setFixedHeight(53);
    page->addWidget(Panel5);
    auto *buttons = new QHBoxLayout(Panel5);
    BitBtn10 = button(Panel5, "BitBtn10", QStringLiteral("Kaydet ve &Yeni"));
    KYaz = button(Panel5, "KYaz", QStringLiteral("Kaydet ve Ya&zdır"));
    BitBtn22 = button(Panel5, "BitBtn22", QStringLiteral("Satır &Sil  "));
    buttons->addWidget(BitBtn10);
    buttons->addWidget(KYaz);
    buttons->addWidget(BitBtn22);
    buttons->addStretch(1);
    // After the stretch, Panel6 keeps Kaydet and Vazgeç at the right end, while the three other
    // buttons stay at the left.
    Panel6 = named(new QFrame(Panel5), "Panel6");
    buttons->addWidget(Panel6);
    auto *right = new QHBoxLayout(Panel6);
    BtnKaydet = button(Panel6, "BtnKaydet", QStringLiteral("&Kaydet"));
    BtnVazgec = button(Panel6, "BtnVazgec", QStringLiteral("&Vazgeç"));
    right->addWidget(BtnKaydet);
    right->addWidget(BtnVazgec);
}

void TFStdAdo::buildDetailPage()
{
    // The third tab, index 2. TSD's own layout holds only Panel7.
    TSD = named(new QWidget, "TSD");
    PC->addTab(TSD, QStringLiteral("Detay"));
    Panel7 = named(new QFrame(TSD), "Panel7");
    bare(new QVBoxLayout(TSD))->addWidget(Panel7);
    QVBoxLayout *detail = bare(new QVBoxLayout(Panel7));
    Panel8 = named(new QFrame(Panel7), "Panel8");
    Panel8->setFixedHeight(44);
    detail->addWidget(Panel8);
    BtnAdd = button(Panel8, "BtnAdd", QStringLiteral("&Ekle"));
    BitBtn3 = button(Panel8, "BitBtn3", QStringLiteral("&Yenile"));
    BitBtn4 = button(Panel8, "BitBtn4", QStringLiteral(" &Sil  "));
    BitBtn5 = button(Panel8, "BitBtn5", QStringLiteral(" Se&ç "));
    BitBtn6 = button(Panel8, "BitBtn6", QStringLiteral("Ç&oğalt"));
    BitBtn7 = button(Panel8, "BitBtn7", QStringLiteral("Ya&zdır"));
    BitBtn9 = button(Panel8, "BitBtn9", QStringLiteral("&Yenile"));
    BitBtn8 = button(Panel8, "BitBtn8", QStringLiteral("&Excel"));
    BitBtn1 = button(Panel8, "BitBtn1", QStringLiteral("&Kapat"));
    // With the row at y 9, the nine detail buttons end at 4 + 8*77 + 75 = 695.
    placeInRow({BtnAdd, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn9, BitBtn8, BitBtn1}, 9);

    // The detail grid is editable and keeps its selection drawn when it loses focus;
    // setCancelOnExit is set on it.
    DBD = named(new core::grid::DBGrid(Panel7), "DBD");
    DBD->setEditing(true);
    DBD->setAlwaysShowSelection(true);
    DBD->setCancelOnExit(true);
    detail->addWidget(DBD, 1);

    GB1 = named(new QGroupBox(Panel7), "GB1");
    detail->addWidget(GB1);
    auto *bottom = new QHBoxLayout(GB1);
    SpeedButton2 = named(new QToolButton(GB1), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("&Bul"));
    EAraD = named(new QLineEdit(GB1), "EAraD");
    LCountD = named(new QLabel(GB1), "LCountD");
    DBakiye = named(new QLabel(GB1), "DBakiye");
    QFont balance(QStringLiteral("Arial"), 11);
    balance.setBold(true);
    DBakiye->setFont(balance);
    DBakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(SpeedButton2);
    bottom->addWidget(EAraD, 1);
    bottom->addWidget(LCountD, 1);
    bottom->addWidget(DBakiye, 1);
    // Set only after all three tabs exist, so the form opens on the list page.
    PC->setCurrentIndex(0);
}

void TFStdAdo::buildMenus()
{
    // The menu bar is installed as the window's menu bar. PupM is the popup the three grids share,
    // owned by the form.
    StdMenu = named(new QMenuBar(this), "StdMenu");
    setMenuBar(StdMenu);

    PupM = named(new QMenu(this), "PupM");
    // Actions get object names like the widgets, so they can be found by name the same way. The
    // separators N1 to N5 are named too.
    auto item = [this](const char *name, const QString &caption) {
        QAction *a = PupM->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [this](const char *name) { PupM->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    KaytTarihesiLog1 = item("KaytTarihesiLog1", QStringLiteral("Kayıt Tarihçesi (Log)"));
    separator("N1");
    RaporFormat1 = item("RaporFormat1", QStringLiteral("Liste Çıktısı Dizaynını Göster"));
    ListektsnOtomaikDizaynEt1 = item("ListektsnOtomaikDizaynEt1", QStringLiteral("Liste Çıktısını Otomaik Dizayn Et"));
    YazdrFormat1 = item("YazdrFormat1", QStringLiteral("Kayıt Yaz Formu Dizaynı"));
    separator("N2");
    DetayRaporFormu1 = item("DetayRaporFormu1", QStringLiteral("Detay Listesi Rapor Dizaynı"));
    DetayYazdrFormu1 = item("DetayYazdrFormu1", QStringLiteral("Detay Listesi Kayıt Yaz Formu "));
    separator("N3");
    AlanlarListedenSe1 = item("AlanlarListedenSe1", QStringLiteral("Formda Gözükecek Alanları Seç"));
    ListeAlanlar1 = item("ListeAlanlar1", QStringLiteral("Form Tasarım Dosyasını Aç"));
    ListeAlanlarnKaydet1 = item("ListeAlanlarnKaydet1", QStringLiteral("Form Tasarımını Kaydet"));
    LanguageDesign1 = item("LanguageDesign1", QStringLiteral("Language Design"));
    separator("N4");
    HepsiniSe1 = item("HepsiniSe1", QStringLiteral("Tüm Kayıtları Seçili Yap"));
    AktifParametreler1 = item("AktifParametreler1", QStringLiteral("Aktif Parametreler"));
    elefonRehberi1 = item("elefonRehberi1", QStringLiteral("Telefon Rehberi"));
    HesapMakinesi1 = item("HesapMakinesi1", QStringLiteral("Hesap Makinesi"));
    HesapMakinesi1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    separator("N5");
    YetkiTanmlar1 = item("YetkiTanmlar1", QStringLiteral("Yetki Tanımları"));
    RaporTasarm1 = item("RaporTasarm1", QStringLiteral("Rapor Tasarımı"));

    // RDBD.data() and DBD.data() are dereferenced here, so this must run after buildRecordPage and
    // buildDetailPage; a null pointer here would crash. The request position is mapped from the
    // grid's viewport to screen coordinates before PupM pops up.
    for (core::grid::DBGrid *grid : {DBG, RDBD.data(), DBD.data()}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint &pos) { PupM->popup(grid->viewport()->mapToGlobal(pos)); });
    }
}
