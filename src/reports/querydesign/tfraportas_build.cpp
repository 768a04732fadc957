// TFRaporTas: its components, their layout and the binding of the handlers by name.
#include "reports/querydesign/tfraportas.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridfooter.h"
#include "core/grid/gridprint.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/flowlayout.h"
#include "platform/named.h"
#include "reports/querydesign/sqlwizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor. As a QPointer it becomes null when the form is destroyed, and TFAlanSec
// checks for that before using it.
QPointer<TFRaporTas> FRaporTas;

using nvx::named;

namespace {

// The table combo: its list is filled just before it drops down.
class TableCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Set by buildToolBar to TableCBDropDown. It runs before the base popup, so the list it fills
    // is the one that drops down.
    std::function<void()> dropDown;
    void showPopup() override
    {
        if (dropDown)
            nvx::guarded(dropDown);
        QComboBox::showPopup();
    }
};

// An action of the form; one with a shortcut is added to it so the key works anywhere in it.
QAction *action(QWidget *form, const QString &name, const QString &caption, const char *shortcut = nullptr)
{
    // The action is parented to the form and is destroyed with it.
    auto *a = new QAction(caption, form);
    a->setObjectName(name);
    // Actions without a shortcut are not added to the form and act only through menus, popups or
    // buttons.
    if (shortcut) {
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
        form->addAction(a);
    }
    return a;
}

QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &text, const QString &hint)
{
    auto *b = named(new QToolButton(bar), name);
    b->setText(text);
    b->setToolTip(hint);
    // Text-only buttons show their caption, and the text of the menu action they stand for serves
    // as the tooltip.
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

// A push button that runs an action (its caption and state follow the action).
QPushButton *actionButton(QWidget *parent, QAction *a)
{
    // The button is named after its action with a Btn suffix; for example, AYazdir gives
    // AYazdirBtn.
    auto *b = named(new QPushButton(a->text(), parent), a->objectName() + QStringLiteral("Btn"));
    b->setAutoDefault(false);
    // A click triggers the action, which fires the OnExecute handler bound to it in bindHandlers,
    // the same as from a menu.
    script::setEvent(b, QStringLiteral("OnClick"), [a] { a->trigger(); });
    // Each change of the action copies its enabled state to the button; the caption is taken once,
    // above.
    QObject::connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    return b;
}

// Shown in a label directly over the memo. Its marks count character columns for laying out the
// fixed-width design lines.
const QString kRuler = QStringLiteral(
    ".........1.........2.........3.........4.........5.........6.........7.........8.........9.........100(A4).......110");

} // namespace

TFRaporTas::TFRaporTas(QWidget *parent)
    : QDialog(parent)
{
    // FRaporTas is set first, so anything created below that reads it already sees this form.
    FRaporTas = this;
    setObjectName(QStringLiteral("FRaporTas"));
    setWindowTitle(QStringLiteral("Rapor Tasarim "));
    // The dialog frame gets minimize and maximize buttons, and the form opens maximized further
    // down.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // q and ds are created before everything else, because buildDesignPage attaches the grid to
    // ds.
    q = new TDDSet(this);
    q->setObjectName(QStringLiteral("q"));
    ds = new core::DataSource(this, q);
    ds->setObjectName(QStringLiteral("ds"));
    // The order is needed: buildMenu creates the actions whose texts buildToolBar uses as
    // tooltips, and buildDesignPage makes buttons for the actions from buildActions.
    buildActions();
    buildMenu();
    buildToolBar();

    PC = named(new QTabWidget(this), QStringLiteral("PC"));
    TabTasarim = named(new QWidget(PC), QStringLiteral("TabTasarim"));
    // The builder widget itself is the SQL Sihirbazı page. It must exist before bindHandlers,
    // which binds its Button1 and BtnTasGonder.
    Sihirbaz = new reports::design::SqlWizard(PC);
    TabSihirbaz = Sihirbaz;
    TabData = named(new QWidget(PC), QStringLiteral("TabData"));
    PC->addTab(TabTasarim, QStringLiteral("Tasarım"));
    PC->addTab(TabSihirbaz, QStringLiteral("SQL Sihirbazı"));
    PC->addTab(TabData, QStringLiteral("Data"));
    // The pages are filled after TabTasarim and TabData exist, since they build their widgets
    // inside them.
    buildDesignPage();
    buildDataPage();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // setMenuBar places the menu bar at the top of the dialog, outside the layout's margins, above
    // the tool bar.
    layout->setMenuBar(STdMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(PC, 1);
    // This size is the normal geometry, used when the window leaves the maximized state.
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);
    // Handlers are bound before FormCreate runs. FormCreate fills the builder and the table combo
    // from the main connection.
    bindHandlers();
    nvx::guarded([this] { FormCreate(); });
}

TFRaporTas::~TFRaporTas()
{
    // The views let go of the query before it goes.
    DBG->setDataSource(nullptr);
    dbg2->setDataSource(nullptr);
}

void TFRaporTas::buildActions()
{
    // None of these has a shortcut. They are reached through the buttons that buildDesignPage
    // makes for them.
    AExceleGonder = action(this, QStringLiteral("AExceleGonder"), QStringLiteral("Listeyi Excel e Gonder"));
    AYazdir = action(this, QStringLiteral("AYazdir"), QStringLiteral("Yazdır"));
    HTMLGonder = action(this, QStringLiteral("HTMLGonder"), QStringLiteral("Listeyi HTML Gönder"));
    OtoKolonGenis = action(this, QStringLiteral("OtoKolonGenis"), QStringLiteral("Otomatik Kolon Genişliği"));
    AKaydet = action(this, QStringLiteral("AKaydet"), QStringLiteral("Tasarımı Kaydet"));
    AYukle = action(this, QStringLiteral("AYukle"), QStringLiteral("Tasarımı Aç"));
    AMoravinExcel = action(this, QStringLiteral("AMoravinExcel"), QStringLiteral("Moravin Excel"));
    ASQLRun = action(this, QStringLiteral("ASQLRun"), QStringLiteral("SQL Çalıştır"));
}

void TFRaporTas::buildMenu()
{
    STdMenu = named(new QMenuBar(this), QStringLiteral("STdMenu"));
    Sistem1 = named(STdMenu->addMenu(QStringLiteral("Sistem")), QStringLiteral("Sistem1"));
    YeniRaporaBala1 = action(this, QStringLiteral("YeniRaporaBala1"), QStringLiteral("Yeni Rapora Basla"));
    ListeyiEditEt1 = action(this, QStringLiteral("ListeyiEditEt1"), QStringLiteral("Liste Değişiklik Yapılabilir"));
    // Checkable; ListeyiEditEt1Click sets the check from m_listEditing, not from the click.
    ListeyiEditEt1->setCheckable(true);
    FontDeitir1 = action(this, QStringLiteral("FontDeitir1"), QStringLiteral("Font Degistir"));
    ktlarEkrandaGster1 = action(this, QStringLiteral("ktlarEkrandaGster1"), QStringLiteral("Çiktilari Ekranda Göster"));
    ktlarDOSModundaYazdr1 =
        action(this, QStringLiteral("ktlarDOSModundaYazdr1"), QStringLiteral("Çiktilari DOS Modunda Yazdir"));
    XMLOlarakKaydet1 = action(this, QStringLiteral("XMLOlarakKaydet1"), QStringLiteral("XML Olarak Kaydet"));
    Kapat1 = action(this, QStringLiteral("Kapat1"), QStringLiteral("Kapat"));
    Sistem1->addActions({YeniRaporaBala1, ListeyiEditEt1, FontDeitir1});
    Sistem1->addSeparator();
    Sistem1->addActions({ktlarEkrandaGster1, ktlarDOSModundaYazdr1, XMLOlarakKaydet1});
    Sistem1->addSeparator();
    Sistem1->addAction(Kapat1);

    // Only the F-key actions get shortcuts, and they sit directly on the menu bar, in key order F1
    // to F5.
    RaporuYkle1 = action(this, QStringLiteral("RaporuYkle1"), QStringLiteral("F1 Raporu Seç"), "F1");
    N2RaporuYkle1 = action(this, QStringLiteral("N2RaporuYkle1"), QStringLiteral("F2 SQL Çalıştır"), "F2");
    ablonuOlutur1 = action(this, QStringLiteral("ablonuOlutur1"), QStringLiteral("F3 Şablonu Oluştur"), "F3");
    N3RaporuGster1 = action(this, QStringLiteral("N3RaporuGster1"), QStringLiteral("F4 Raporu Göster"), "F4");
    N4RaporTasarmnKaydet1 =
        action(this, QStringLiteral("N4RaporTasarmnKaydet1"), QStringLiteral("F5 Tasarımı Kaydet"), "F5");
    for (QAction *a : {RaporuYkle1, N2RaporuYkle1, ablonuOlutur1, N3RaporuGster1, N4RaporTasarmnKaydet1})
        STdMenu->addAction(a);

    // The popup is opened from the memo's context-menu signal in buildDesignPage.
    PPM = named(new QMenu(this), QStringLiteral("PPM"));
    SQLOlutur2 = action(this, QStringLiteral("SQLOlutur2"), QStringLiteral("SQL Olustur"));
    TasarmHazrla1 = action(this, QStringLiteral("TasarmHazrla1"), QStringLiteral("Rapor Sablonunu Hazirla"));
    SeciliSatirlariBirlestir1 =
        action(this, QStringLiteral("SeciliSatirlariBirlestir1"), QStringLiteral("Seçili Satirlari Birlestir"));
    SeciliSatirlariBuyukHarfeCevir1 = action(this, QStringLiteral("SeciliSatirlariBuyukHarfeCevir1"),
                                             QStringLiteral("Seçili Satirlari Büyük Harfe Çevir"));
    PPM->addActions({SQLOlutur2, TasarmHazrla1, SeciliSatirlariBirlestir1, SeciliSatirlariBuyukHarfeCevir1});
}

void TFRaporTas::buildToolBar()
{
    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    // Each tool button runs through its own OnClick binding, not through the action whose text is
    // its tooltip.
    ToolButton6 = toolButton(ToolBar1, QStringLiteral("ToolButton6"), QStringLiteral("Yeni"), YeniRaporaBala1->text());
    ToolButton9 = toolButton(ToolBar1, QStringLiteral("ToolButton9"), QStringLiteral("Seç"), RaporuYkle1->text());
    ToolButton1 = toolButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Çalıştır"), N2RaporuYkle1->text());
    ToolButton2 = toolButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Göster"), N3RaporuGster1->text());
    ToolButton7 = toolButton(ToolBar1, QStringLiteral("ToolButton7"), QStringLiteral("Kaydet"),
                             N4RaporTasarmnKaydet1->text());
    ToolButton5 = toolButton(ToolBar1, QStringLiteral("ToolButton5"), QStringLiteral("Kapat"), Kapat1->text());
    ToolBar1->addSeparator();
    auto *combo = new TableCombo(ToolBar1);
    // The hook captures this form and fires before each drop-down of the combo.
    combo->dropDown = [this] { TableCBDropDown(); };
    tableCB = named(combo, QStringLiteral("tableCB"));
    // Editable, so a table name can be typed. NoInsert keeps typed names out of the list, and
    // Enter is handled in bindHandlers.
    tableCB->setEditable(true);
    tableCB->setInsertPolicy(QComboBox::NoInsert);
    tableCB->setMaxVisibleItems(30);
    tableCB->setMinimumWidth(180);
    ToolBar1->addWidget(tableCB);
    RCLABEL = named(new QLabel(ToolBar1), QStringLiteral("RCLABEL"));
    RCLABEL->setMinimumWidth(140);
    ToolBar1->addWidget(RCLABEL);
    BitBtn2 = named(new QPushButton(QStringLiteral("Tablo Yapısı "), ToolBar1), QStringLiteral("BitBtn2"));
    BtnAlanSec = named(new QPushButton(QStringLiteral("Alanları Seç"), ToolBar1), QStringLiteral("BtnAlanSec"));
    cb1 = named(new QCheckBox(QStringLiteral("Satırları Kaydır"), ToolBar1), QStringLiteral("cb1"));
    CBOto = named(new QCheckBox(QStringLiteral("OtoAyar"), ToolBar1), QStringLiteral("CBOto"));
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn2, BtnAlanSec, cb1, CBOto})
        ToolBar1->addWidget(w);
    // Not auto-default, so focus on these buttons does not turn Enter into a click.
    BitBtn2->setAutoDefault(false);
    BtnAlanSec->setAutoDefault(false);
}

void TFRaporTas::buildDesignPage()
{
    // On a narrow screen the row wraps rather than widen the window.
    auto *buttons = new nvx::FlowLayout;
    // One button per action, in this order; each button triggers its action.
    for (QAction *a : {AExceleGonder, AYazdir, HTMLGonder, OtoKolonGenis, AKaydet, AYukle, AMoravinExcel, ASQLRun})
        buttons->addWidget(actionButton(TabTasarim, a));
    // A plain button, bound by name to cxButton10Click in bindHandlers.
    cxButton10 = named(new QPushButton(QStringLiteral("Refresh Columns"), TabTasarim), QStringLiteral("cxButton10"));
    cxButton10->setAutoDefault(false);
    buttons->addWidget(cxButton10);

    EBaslik = named(new QLineEdit(TabTasarim), QStringLiteral("EBaslik"));
    LCetvel = named(new QLabel(kRuler, TabTasarim), QStringLiteral("LCetvel"));
    MM = named(new QPlainTextEdit(TabTasarim), QStringLiteral("MM"));
    // The memo does not wrap by default, and both scroll bars are always shown, so long design
    // lines stay on one row under the ruler. cb1 switches wrapping.
    MM->setLineWrapMode(QPlainTextEdit::NoWrap);
    MM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The context menu is PPM, placed at the click point mapped from viewport coordinates to the
    // screen.
    MM->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MM, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PPM->popup(MM->viewport()->mapToGlobal(at));
    });
    // The ruler and the memo share a box with no margins or spacing, so the ruler sits flush over
    // the text.
    auto *memoBox = new QWidget(TabTasarim);
    auto *memoLayout = new QVBoxLayout(memoBox);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->setSpacing(0);
    memoLayout->addWidget(LCetvel);
    memoLayout->addWidget(MM, 1);

    cxStdGrid = named(new core::grid::StdGrid(QStringLiteral("DBG"), TabTasarim), QStringLiteral("cxStdGrid"));
    // DBG is the grid's view, where the rows of the query show.
    DBG = cxStdGrid->view();
    DBG->setGridMode(false); // all rows are loaded: the filter row filters them here
    DBG->setMultiSelect(true);
    DBG->setFilterCaseInsensitive(true);
    // Attached to ds here and detached in the destructor.
    DBG->setDataSource(ds);
    DBGFooter = core::grid::addFooter(cxStdGrid);
    // The print link prints cxStdGrid and starts with an empty report title.
    dxComponentPrinter1Link1 = new core::grid::GridReportLink(this);
    dxComponentPrinter1Link1->setObjectName(QStringLiteral("dxComponentPrinter1Link1"));
    dxComponentPrinter1Link1->Component = cxStdGrid;
    dxComponentPrinter1Link1->ReportTitle.clear();

    // The memo and the grid share the page height evenly in a vertical splitter.
    auto *split = new QSplitter(Qt::Vertical, TabTasarim);
    split->addWidget(memoBox);
    split->addWidget(cxStdGrid);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Başlık :"), TabTasarim));
    title->addWidget(EBaslik, 1);
    auto *layout = new QVBoxLayout(TabTasarim);
    layout->addLayout(buttons);
    layout->addLayout(title);
    layout->addWidget(split, 1);
}

void TFRaporTas::buildDataPage()
{
    // The Data page holds only dbg2, and no data source is set for it here.
    dbg2 = named(new core::grid::GridView(TabData), QStringLiteral("dbg2"));
    auto *layout = new QVBoxLayout(TabData);
    layout->addWidget(dbg2);
}

void TFRaporTas::bindHandlers()
{
    using script::setEvent;
    setEvent(this, QStringLiteral("OnShow"), [this] { FormShow(); });
    // Every way of closing ends in done(), which runs OnClose once.
    script::EventTable::of(this)->setHandler(QStringLiteral("OnClose"), [this](script::EventCall &) { FormClose(); });
    // bind converts the Latin-1 event name to a QString and moves the handler into the event
    // table.
    const auto bind = [](QObject *o, const char *event, std::function<void()> fn) {
        setEvent(o, QString::fromLatin1(event), std::move(fn));
    };
    // Several sources share one handler: F1 and ToolButton9; F2, ToolButton1 and ASQLRun; F3 and
    // TasarmHazrla1; F4 and ToolButton2; F5 and ToolButton7; ToolButton6 and YeniRaporaBala1.
    bind(RaporuYkle1, "OnExecute", [this] { RaporuYkle1Click(); });
    bind(ToolButton9, "OnClick", [this] { RaporuYkle1Click(); });
    bind(N2RaporuYkle1, "OnExecute", [this] { N2RaporuYkle1Click(); });
    bind(ToolButton1, "OnClick", [this] { N2RaporuYkle1Click(); });
    bind(ASQLRun, "OnExecute", [this] { N2RaporuYkle1Click(); });
    bind(ablonuOlutur1, "OnExecute", [this] { TasarmHazrla1Click(); });
    bind(TasarmHazrla1, "OnExecute", [this] { TasarmHazrla1Click(); });
    bind(N3RaporuGster1, "OnExecute", [this] { N3RaporuGster1Click(); });
    bind(ToolButton2, "OnClick", [this] { N3RaporuGster1Click(); });
    bind(N4RaporTasarmnKaydet1, "OnExecute", [this] { N4RaporTasarmnKaydet1Click(); });
    bind(ToolButton7, "OnClick", [this] { N4RaporTasarmnKaydet1Click(); });
    bind(SQLOlutur2, "OnExecute", [this] { SQLOlutur2Click(); });
    bind(SeciliSatirlariBirlestir1, "OnExecute", [this] { SeciliSatirlariBirlestir1Click(); });
    bind(SeciliSatirlariBuyukHarfeCevir1, "OnExecute", [this] { SeciliSatirlariBuyukHarfeCevir1Click(); });
    bind(YeniRaporaBala1, "OnExecute", [this] { YeniRaporaBala1Click(); });
    bind(ToolButton6, "OnClick", [this] { YeniRaporaBala1Click(); });
    bind(ListeyiEditEt1, "OnExecute", [this] { ListeyiEditEt1Click(); });
    bind(FontDeitir1, "OnExecute", [this] { FontDeitir1Click(); });
    bind(ktlarEkrandaGster1, "OnExecute", [this] { ktlarEkrandaGster1Click(); });
    bind(ktlarDOSModundaYazdr1, "OnExecute", [this] { ktlarDOSModundaYazdr1Click(); });
    bind(XMLOlarakKaydet1, "OnExecute", [this] { XMLOlarakKaydet1Click(); });
    bind(Kapat1, "OnExecute", [this] { Kapat1Click(); });
    bind(ToolButton5, "OnClick", [this] { ToolButton5Click(); });
    // The Tablo Yapısı button BitBtn2 runs BitBtn1Click.
    bind(BitBtn2, "OnClick", [this] { BitBtn1Click(); });
    bind(BtnAlanSec, "OnClick", [this] { BtnAlanSecClick(); });
    bind(CBOto, "OnClick", [this] { CBOtoClick(); });
    bind(cb1, "OnClick", [this] { cb1Click(); });
    bind(cxButton10, "OnClick", [this] { cxButton10Click(); });
    bind(PC, "OnChange", [this] { PCChange(); });
    bind(AExceleGonder, "OnExecute", [this] { AExceleGonderExecute(); });
    bind(AYazdir, "OnExecute", [this] { AYazdirExecute(); });
    bind(HTMLGonder, "OnExecute", [this] { HTMLGonderExecute(); });
    bind(OtoKolonGenis, "OnExecute", [this] { OtoKolonGenisExecute(); });
    bind(AKaydet, "OnExecute", [this] { AKaydetExecute(); });
    bind(AYukle, "OnExecute", [this] { AYukleExecute(); });
    bind(AMoravinExcel, "OnExecute", [this] { AMoravinExcelExecute(); });
    // Sihirbaz is created in the constructor before bindHandlers runs, so both of its buttons
    // exist here.
    bind(Sihirbaz->Button1, "OnClick", [this] { Button1Click(); });
    bind(Sihirbaz->BtnTasGonder, "OnClick", [this] { BtnTasGonderClick(); });
    // Enter in the table combo writes the SQL of the table.
    setEvent(tableCB, QStringLiteral("OnKeyDown"), [this](script::EventCall &call) {
        // call.key is optional. Only Return and keypad Enter write the SQL; other keys pass
        // through.
        if (call.key && (*call.key == Qt::Key_Return || *call.key == Qt::Key_Enter))
            SQLOlutur2Click();
    });
}

void TFRaporTas::done(int result)
{
    // OnClose fires before QDialog::done hides the dialog and sets its result, so FormClose
    // detaches and closes q while the form is still shown.
    nvx::guarded([this] { script::fireEvent(this, QStringLiteral("OnClose")); });
    QDialog::done(result);
}
