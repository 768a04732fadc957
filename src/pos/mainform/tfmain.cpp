// Construction of the touch main form: components by their names, pages, datasets, connections.
#include "pos/mainform/tfmain.h"

#include "core/dataset/ddset.h"
#include "platform/dialogs.h"
#include "platform/named.h"
#include "pos/fdm.h"
#include "pos/mainform/dblabel.h"
#include "pos/mainform/fieldcolumnsmodel.h"
#include "pos/orderentry/linegrid.h"
#include "pos/widgets/keypadbutton.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Set by the first TFMain constructed; a later one leaves it alone. It is cleared by that same
// form's destructor.
TFMain *FMain = nullptr;

using nvx::named;

namespace {

// Gives a named, styled frame. The parent may be null when a layout adopts the frame later.
QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QPushButton *touchButton(const QString &caption, QWidget *parent, const char *name)
{
    // No focus, so a touch never moves keyboard focus. The expanding width makes the buttons of
    // one row share the row.
    auto *b = named(new QPushButton(caption, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(28);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return b;
}

// A handler bound to a control: what it throws is shown (or swallowed for an abort), as the
// application's default handler does, so a refusal never crosses the event loop.
template <typename... A>
auto guardedSlot(TFMain *form, void (TFMain::*handler)(A...))
{
    // The handler's parameter types fix the lambda's, so a signal connected to it must deliver
    // arguments convertible to them. A handler without parameters fits any signal, because Qt
    // drops surplus signal arguments.
    return [form, handler](A... args) { nvx::guarded([&] { (form->*handler)(args...); }); };
}

core::DataSet *fdmSet(TDDSet *TFDM::*member)
{
    // Without FDM this gives null, and the models and labels built from it get no dataset.
    return FDM ? FDM->*member : nullptr;
}

TDDSet *formSet(QObject *owner, const char *name)
{
    // The set is owned by owner through Qt parenting and carries the same name as the member that
    // holds it.
    auto *ds = new TDDSet(owner);
    ds->setObjectName(QLatin1String(name));
    return ds;
}

} // namespace

const QStringList &TFMain::TabAdetCaptions()
{
    // Sixteen entries: the first fifteen become quantity keys, each with its index as its id, and
    // the empty last entry gets no key.
    static const QStringList captions{QStringLiteral("1"), QStringLiteral(",25"), QStringLiteral(",50"),
                                      QStringLiteral(",75"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                      QStringLiteral("0"), QStringLiteral(","), QStringLiteral("."),
                                      QString()};
    return captions;
}

const QStringList &TFMain::RateChoices()
{
    // The rates offered in the discount and service boxes. The boxes are editable, so a rate
    // outside this list can also be typed.
    static const QStringList choices{QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10"),
                                     QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                                     QStringLiteral("50"), QStringLiteral("100")};
    return choices;
}

TFMain::TFMain(QWidget *parent)
    : QMainWindow(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Moravin  Dokunmatik POS"));
    // Only the first form becomes FMain.
    if (!FMain)
        FMain = this;
    // Datasets come first, because the pages built below bind their models to tMasa and tUGrup.
    createDatasets();
    createMenu();

    Panel2 = panel(this, "Panel2");
    auto *frame = new QVBoxLayout(Panel2);
    frame->setContentsMargins(1, 1, 1, 1);
    frame->setSpacing(1);
    // Seven pages: an unnamed first page, then seats 1 to 6. Their labels stay hidden.
    HTab = named(new pos::PageBar(Panel2), "HTab");
    HTab->addPage(QString());
    for (int seat = 1; seat <= 6; ++seat)
        HTab->addPage(QString::number(seat));
    HTab->setPagesVisible(false);
    frame->addWidget(HTab);

    MR = named(new pos::PageBar(Panel2), "MR");
    TSMasa = createTablesPage();
    TSMenu = createMenuPage();
    TSAdisyon = createBillPage();
    // The exit page is an empty widget. The pages are added in the order tables, menu, bill, exit.
    TSCik = named(new QWidget, "TSCik");
    MR->addPage(QStringLiteral("Masa"), TSMasa);
    MR->addPage(QStringLiteral("Menü"), TSMenu);
    MR->addPage(QStringLiteral("Adisyon"), TSAdisyon);
    MR->addPage(QStringLiteral("Çık"), TSCik);
    frame->addWidget(MR, 1);
    setCentralWidget(Panel2);

    // Handlers are connected only after every control and menu action exists, since
    // connectHandlers uses all of them.
    connectHandlers();
    // The form takes the size its settings give, however small: the controls share what there is.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Minimum widths are lowered after every control exists, so the form can take the small
    // starting size of 240 by 275.
    CompactButtons(this);
    resize(240, 275);
}

void TFMain::CompactButtons(QWidget *root)
{
    // This reaches only the buttons and combo boxes under root at the time of the call. Controls
    // added later keep their own minimum widths.
    const auto buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        b->setMinimumWidth(16);
    const auto boxes = root->findChildren<QComboBox *>();
    for (QComboBox *c : boxes)
        c->setMinimumWidth(24);
}

TFMain::~TFMain()
{
    // Cleared only if it still points here, so closing a second form does not drop the first
    // form's pointer.
    if (FMain == this)
        FMain = nullptr;
}

void TFMain::createDatasets()
{
    tMasa = formSet(this, "tMasa");
    tUGrup = formSet(this, "tUGrup");
    tDept = formSet(this, "tDept");
    tFolyo = formSet(this, "tFolyo");
    tFolyo->eNotClrCT = true;
    tFolyo->CommandText = QStringLiteral("SELECT  MADI1,ODANO,KNO,CITARIHI,COUTTARIHI,MADI2 FROM [CIN] ORDER BY ODANO");
    // The guest list goes to FDM only when FDM exists.
    if (FDM)
        FDM->setGuestList(tFolyo);
}

void TFMain::createMenu()
{
    MM = named(new QMenuBar(this), "MM");
    Sistem1 = named(MM->addMenu(QStringLiteral("Sistem")), "Sistem1");
    // Each action gets the object name of the member it is stored in.
    const auto item = [this](const QString &caption, const char *name) {
        QAction *a = Sistem1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    almaParemetreleri1 = item(QStringLiteral("Çalışma Paremetreleri"), "almaParemetreleri1");
    YazcTanmlar1 = item(QStringLiteral("Yazıcı Tanımları"), "YazcTanmlar1");
    anmlar1 = item(QStringLiteral("Ürün Kart ve Grupları"), "anmlar1");
    SalonMasaveGarsonBilgiGirii1 = item(QStringLiteral("Salon Masa ve Garson"), "SalonMasaveGarsonBilgiGirii1");
    BilgiGirii1 = item(QStringLiteral("Genel Tablolar"), "BilgiGirii1");
    RaporTasarm1 = item(QStringLiteral("Rapor Tasarım"), "RaporTasarm1");
    BakaSalonaTransfer1 = item(QStringLiteral("Transfer"), "BakaSalonaTransfer1");
    OdaSe1 = item(QStringLiteral("Oda Seç"), "OdaSe1");
    Sistem1->addSeparator();
    // Raporlar1 is the Kapat item, placed after the separator.
    Raporlar1 = item(QStringLiteral("Kapat"), "Raporlar1");
    setMenuBar(MM);
}

QWidget *TFMain::createTablesPage()
{
    auto *page = named(new QWidget, "TSMasa");
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    DepartTab = named(new pos::PageBar(page), "DepartTab");
    // Department pages are switched by DepartTab, but their labels are hidden.
    DepartTab->setPagesVisible(false);
    v->addWidget(DepartTab);
    DBCMasa = named(new pos::TouchGrid(page), "DBCMasa");
    DBCMasa->setToolTip(QStringLiteral("Masayı Seçiniz"));
    // Two columns: MASANO is the button text (column 0) and ANO is its second text (column 1), as
    // set below.
    MasaModel = new pos::FieldColumnsModel(tMasa, {{QStringLiteral("MASANO"), {}}, {QStringLiteral("ANO"), {}}}, this);
    // Each table button gets its background from TablePanelColour. Every other role returns
    // invalid and is left to the dataset.
    MasaModel->setRowRole([this](int row, int role) -> QVariant {
        if (role == Qt::BackgroundRole)
            return TablePanelColour(row);
        return QVariant();
    });
    DBCMasa->setModel(MasaModel);
    DBCMasa->setModelColumn(0);
    DBCMasa->setSecondTextColumn(1);
    v->addWidget(DBCMasa, 1);
    return page;
}

QWidget *TFMain::createMenuPage()
{
    auto *page = named(new QWidget, "TSMenu");
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);

    // The quantity keys in two rows of eight; the clear key closes the second row.
    TabAdet = named(new QWidget(page), "TabAdet");
    auto *keys = new QGridLayout(TabAdet);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(1);
    TabAdetKeys = new QButtonGroup(TabAdet);
    const QStringList &captions = TabAdetCaptions();
    for (int i = 0; i < captions.size() - 1; ++i) { // the last, empty tab has no key
        auto *k = new pos::KeypadButton(captions.at(i), TabAdet);
        k->setObjectName(QStringLiteral("TabAdet%1").arg(i));
        // The key's id in the group is its caption index, and idClicked passes that id to
        // TabAdetChange.
        TabAdetKeys->addButton(k, i);
        // Key i goes to row i/8 and column i%8. Keys 0 to 7 fill row 0, and keys 8 to 14 take
        // columns 0 to 6 of row 1, which leaves column 7 of row 1 for C.
        keys->addWidget(k, i / 8, i % 8);
    }
    Button1 = named(new pos::KeypadButton(QStringLiteral("C"), TabAdet), "Button1");
    keys->addWidget(Button1, 1, 7);
    // This runs after Button1 is added, so the clear key gets the same height and sizing as the
    // others.
    for (QAbstractButton *k : TabAdet->findChildren<QAbstractButton *>()) {
        k->setMinimumHeight(24);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    v->addWidget(TabAdet);

    PCMenu = named(new pos::PageBar(page), "PCMenu");
    DBCUGrup = named(new pos::TouchGrid, "DBCUGrup");
    UGrupModel = new pos::FieldColumnsModel(tUGrup, {{QStringLiteral("ADI"), {}}}, this);
    DBCUGrup->setModel(UGrupModel);
    DBCUrun = named(new pos::TouchGrid, "DBCUrun");
    // UrunModel reads FDM's tMenu, while the group model reads the form's own tUGrup.
    UrunModel = new pos::FieldColumnsModel(fdmSet(&TFDM::tMenu), {{QStringLiteral("ADI"), {}}}, this);
    DBCUrun->setModel(UrunModel);
    PCMenu->addPage(QStringLiteral("Grup"), DBCUGrup);
    PCMenu->addPage(QStringLiteral("Ürün"), DBCUrun);
    v->addWidget(PCMenu, 1);

    // Bottom: the order button, the current line's name and the quantity with its sign.
    PMenuAlt = panel(page, "PMenuAlt");
    auto *bottom = new QHBoxLayout(PMenuAlt);
    bottom->setContentsMargins(1, 1, 1, 1);
    bottom->setSpacing(2);
    BtnSiparisEt = touchButton(QStringLiteral("Sipariş Et"), PMenuAlt, "BtnSiparisEt");
    // Preferred rather than touchButton's expanding width, so the name label, with stretch 1,
    // takes the spare room.
    BtnSiparisEt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    DBText2 = named(new pos::DBLabel(QStringLiteral("URUNADI"), PMenuAlt), "DBText2");
    // Shows URUNADI of the current line of FDM's tAdsSatir.
    DBText2->setDataSet(fdmSet(&TFDM::tAdsSatir));
    DBText2->setMinimumWidth(20);
    TAdet = named(new QLineEdit(PMenuAlt), "TAdet");
    // Read-only and never focused, so it cannot be typed into directly; its text is set from code.
    TAdet->setReadOnly(true);
    TAdet->setFocusPolicy(Qt::NoFocus);
    TAdet->setAlignment(Qt::AlignRight);
    TAdet->setMinimumWidth(24);
    TAdet->setMaximumWidth(48);
    CBIade = named(new QCheckBox(QStringLiteral("+"), PMenuAlt), "CBIade");
    // The box starts checked, showing "+".
    CBIade->setChecked(true);
    CBIade->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(BtnSiparisEt);
    bottom->addWidget(DBText2, 1);
    bottom->addWidget(TAdet);
    bottom->addWidget(CBIade);
    v->addWidget(PMenuAlt);
    return page;
}

QWidget *TFMain::createBillPage()
{
    auto *page = named(new QWidget, "TSAdisyon");
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(createBillHeader());

    RDBD = named(new QTableView(page), "RDBD");
    // Every column has its own caption, so the headers never fall back to the dataset's names.
    SatirModel = new pos::FieldColumnsModel(fdmSet(&TFDM::tAdsSatir),
                                            {{QStringLiteral("H"), QStringLiteral("H")},
                                             {QStringLiteral("URUNADI"), QStringLiteral("Ürün Adı")},
                                             {QStringLiteral("ADET"), QStringLiteral("Adet")},
                                             {QStringLiteral("BIRIMFIYAT"), QStringLiteral("Birim Fiyat")}},
                                            this);
    RDBD->setModel(SatirModel);
    RDBD->setSelectionBehavior(QAbstractItemView::SelectRows);
    RDBD->setSelectionMode(QAbstractItemView::SingleSelection);
    RDBD->verticalHeader()->hide();
    // Sized once per layout (sizeBillColumns): measuring every line on each change of the lines
    // cost half of adding one.
    RDBD->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Only the product name stretches; the other columns keep the widths that sizeBillColumns
    // sets.
    RDBD->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Sized right after the model is set, when the columns exist.
    sizeBillColumns();
    v->addWidget(RDBD, 1);

    PToplam = panel(page, "PToplam");
    auto *total = new QHBoxLayout(PToplam);
    total->setContentsMargins(2, 1, 2, 1);
    // Not bound to a field: showFisli keeps it in step with the bill, through the connections made
    // in connectHandlers.
    DBFISLI = named(new QCheckBox(QStringLiteral("Fişli"), PToplam), "DBFISLI");
    DBFISLI->setFocusPolicy(Qt::NoFocus);
    DBTOPLAM = named(new pos::DBLabel(QStringLiteral("TOPLAM"), PToplam), "DBTOPLAM");
    DBTOPLAM->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = DBTOPLAM->font();
    bold.setBold(true);
    DBTOPLAM->setFont(bold);
    total->addWidget(DBFISLI);
    total->addWidget(DBTOPLAM, 1);
    v->addWidget(PToplam);
    v->addWidget(createRatePanel());

    IslemP = panel(page, "IslemP");
    auto *lineButtons = new QHBoxLayout(IslemP);
    lineButtons->setContentsMargins(1, 1, 1, 1);
    lineButtons->setSpacing(1);
    SBSil = touchButton(QStringLiteral("Sil"), IslemP, "SBSil");
    SBAzalt = touchButton(QStringLiteral("Azalt"), IslemP, "SBAzalt");
    SBArtir = touchButton(QStringLiteral("Artır"), IslemP, "SBArtir");
    SBIkram = touchButton(QStringLiteral("İkram"), IslemP, "SBIkram");
    for (QPushButton *b : {SBSil, SBAzalt, SBArtir, SBIkram})
        lineButtons->addWidget(b);
    v->addWidget(IslemP);
    v->addWidget(createBillButtons());

    // The header, total and rate labels are bound only here, after createBillHeader and
    // createRatePanel have made all of them.
    core::DataSet *bills = fdmSet(&TFDM::tAdisyon);
    for (pos::DBLabel *l : {DBMODANO, DBGADI, DBMASANO, DBKISI, DBTOPLAM, DBINDTOPLAM, DBSERVISTUTAR})
        l->setDataSet(bills);
    return page;
}

QWidget *TFMain::createBillHeader()
{
    // No parent here: adding the panel to the page layout reparents it.
    PAdisyonUst = panel(nullptr, "PAdisyonUst");
    auto *h = new QHBoxLayout(PAdisyonUst);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(4);
    LMasa = named(new pos::TouchLabel(QStringLiteral("Masa"), PAdisyonUst), "LMasa");
    DBMASANO = named(new pos::DBLabel(QStringLiteral("MASANO"), PAdisyonUst), "DBMASANO");
    DBKISI = named(new pos::DBLabel(QStringLiteral("KISI"), PAdisyonUst), "DBKISI");
    DBMODANO = named(new pos::DBLabel(QStringLiteral("MODANO"), PAdisyonUst), "DBMODANO");
    DBGADI = named(new pos::DBLabel(QStringLiteral("GADI"), PAdisyonUst), "DBGADI");
    QFont bold = DBMASANO->font();
    bold.setBold(true);
    DBMASANO->setFont(bold);
    h->addWidget(LMasa);
    h->addWidget(DBMASANO);
    h->addWidget(DBKISI);
    h->addWidget(DBMODANO);
    h->addWidget(DBGADI, 1);
    return PAdisyonUst;
}

QWidget *TFMain::createBillButtons()
{
    PAdisyonTus = panel(nullptr, "PAdisyonTus");
    auto *h = new QHBoxLayout(PAdisyonTus);
    h->setContentsMargins(1, 1, 1, 1);
    h->setSpacing(1);
    BtnAdisyon = touchButton(QStringLiteral("Adisyon"), PAdisyonTus, "BtnAdisyon");
    BtnSiparis = touchButton(QStringLiteral("Sipariş"), PAdisyonTus, "BtnSiparis");
    BtnOdemeAl = touchButton(QStringLiteral("Ödeme Al"), PAdisyonTus, "BtnOdemeAl");
    BtnPKapat = touchButton(QStringLiteral("P.Kapat"), PAdisyonTus, "BtnPKapat");
    for (QPushButton *b : {BtnAdisyon, BtnSiparis, BtnOdemeAl, BtnPKapat})
        h->addWidget(b);
    return PAdisyonTus;
}

QWidget *TFMain::createRatePanel()
{
    // Created with no parent and hidden at start; the page layout adopts it.
    Panel1 = panel(nullptr, "Panel1");
    auto *g = new QGridLayout(Panel1);
    g->setContentsMargins(2, 1, 2, 1);
    g->setSpacing(2);
    const auto rateBox = [this](const char *name) {
        auto *box = named(new QComboBox(Panel1), name);
        box->setEditable(true);
        box->addItems(RateChoices());
        return box;
    };
    DBINDORAN = rateBox("DBINDORAN");
    DBSERVISORAN = rateBox("DBSERVISORAN");
    DBINDTOPLAM = named(new pos::DBLabel(QStringLiteral("INDTOPLAM"), Panel1), "DBINDTOPLAM");
    DBSERVISTUTAR = named(new pos::DBLabel(QStringLiteral("SERVISTUTAR"), Panel1), "DBSERVISTUTAR");
    g->addWidget(new QLabel(QStringLiteral("İnd.%"), Panel1), 0, 0);
    g->addWidget(DBINDORAN, 0, 1);
    g->addWidget(DBINDTOPLAM, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Srv.%"), Panel1), 1, 0);
    g->addWidget(DBSERVISORAN, 1, 1);
    g->addWidget(DBSERVISTUTAR, 1, 2);
    Panel1->hide();
    return Panel1;
}

void TFMain::connectHandlers()
{
    connect(almaParemetreleri1, &QAction::triggered, this, guardedSlot(this, &TFMain::almaParemetreleri1Click));
    connect(YazcTanmlar1, &QAction::triggered, this, guardedSlot(this, &TFMain::YazcTanmlar1Click));
    connect(anmlar1, &QAction::triggered, this, guardedSlot(this, &TFMain::anmlar1Click));
    connect(SalonMasaveGarsonBilgiGirii1, &QAction::triggered, this, guardedSlot(this, &TFMain::SalonMasaveGarsonBilgiGirii1Click));
    connect(BilgiGirii1, &QAction::triggered, this, guardedSlot(this, &TFMain::BilgiGirii1Click));
    connect(RaporTasarm1, &QAction::triggered, this, guardedSlot(this, &TFMain::RaporTasarm1Click));
    connect(BakaSalonaTransfer1, &QAction::triggered, this, guardedSlot(this, &TFMain::BakaSalonaTransfer1Click));
    connect(OdaSe1, &QAction::triggered, this, guardedSlot(this, &TFMain::OdaSe1Click));
    connect(Raporlar1, &QAction::triggered, this, guardedSlot(this, &TFMain::Raporlar1Click));

    // A page change is put to MRChanging first, with the page it leaves and the page it goes to,
    // and MRChange follows it.
    MR->setCanChange([this](int from, int to) { return MRChanging(from, to); });
    connect(MR, &pos::PageBar::changed, this, guardedSlot(this, &TFMain::MRChange));
    connect(DepartTab, &pos::PageBar::changed, this, guardedSlot(this, &TFMain::DepartTabChange));
    connect(DBCMasa, &pos::TouchGrid::cellTouched, this, guardedSlot(this, &TFMain::DBCMasaClick));

    connect(DBCUGrup, &pos::TouchGrid::cellTouched, this, guardedSlot(this, &TFMain::DBCUGrupClick));
    connect(DBCUrun, &pos::TouchGrid::cellTouched, this, guardedSlot(this, &TFMain::DBCUrunClick));
    // idClicked passes the key's caption index.
    connect(TabAdetKeys, &QButtonGroup::idClicked, this, guardedSlot(this, &TFMain::TabAdetChange));
    connect(Button1, &QPushButton::clicked, this, guardedSlot(this, &TFMain::Button1Click));
    connect(CBIade, &QCheckBox::clicked, this, guardedSlot(this, &TFMain::CBIadeClick));
    connect(DBText2, &pos::DBLabel::clicked, this, guardedSlot(this, &TFMain::DBText2Click));
    connect(BtnSiparisEt, &QPushButton::clicked, this, guardedSlot(this, &TFMain::BtnSiparisEtClick));

    connect(LMasa, &pos::TouchLabel::clicked, this, guardedSlot(this, &TFMain::LMasaClick));
    connect(DBMODANO, &pos::DBLabel::clicked, this, guardedSlot(this, &TFMain::DBMODANOClick));
    connect(DBTOPLAM, &pos::DBLabel::clicked, this, guardedSlot(this, &TFMain::DBTOPLAMClick));
    connect(DBFISLI, &QCheckBox::clicked, this, guardedSlot(this, &TFMain::DBFISLIClick));
    // The Fişli box follows the bill dataset's reset, state, current-row and record changes. These
    // four connections call showFisli directly, without guardedSlot.
    if (core::DataSet *bills = fdmSet(&TFDM::tAdisyon)) {
        for (auto signal : {&core::DataSet::dataReset, &core::DataSet::stateChanged})
            connect(bills, signal, this, &TFMain::showFisli);
        connect(bills, &core::DataSet::currentChanged, this, &TFMain::showFisli);
        connect(bills, &core::DataSet::recordChanged, this, &TFMain::showFisli);
    }
    connect(RDBD, &QTableView::doubleClicked, this, guardedSlot(this, &TFMain::RDBDDblClick));
    // Gets null when there is no FDM.
    pos::FollowCurrentLine(RDBD, FDM ? FDM->tAdsSatir : nullptr);
    connect(SBSil, &QPushButton::clicked, this, guardedSlot(this, &TFMain::SBSilClick));
    connect(SBArtir, &QPushButton::clicked, this, guardedSlot(this, &TFMain::SBArtirClick));
    connect(SBAzalt, &QPushButton::clicked, this, guardedSlot(this, &TFMain::SBAzaltClick));
    connect(SBIkram, &QPushButton::clicked, this, guardedSlot(this, &TFMain::SBIkramClick));
    connect(BtnAdisyon, &QPushButton::clicked, this, guardedSlot(this, &TFMain::BtnAdisyonClick));
    connect(BtnSiparis, &QPushButton::clicked, this, guardedSlot(this, &TFMain::BtnSiparisClick));
    connect(BtnOdemeAl, &QPushButton::clicked, this, guardedSlot(this, &TFMain::BtnOdemeAlClick));
    connect(BtnPKapat, &QPushButton::clicked, this, guardedSlot(this, &TFMain::BtnPKapatClick));
    // textActivated passes the box and its bill field, INDORAN here and SERVISORAN below, to
    // rateEdited inside nvx::guarded.
    connect(DBINDORAN, &QComboBox::textActivated, this, [this] { nvx::guarded([this] { rateEdited(DBINDORAN, QStringLiteral("INDORAN")); }); });
    connect(DBSERVISORAN, &QComboBox::textActivated, this,
            [this] { nvx::guarded([this] { rateEdited(DBSERVISORAN, QStringLiteral("SERVISORAN")); }); });
}
