// TFStdDev: the action list, the menus and the four bars as designed.
#include "stdforms/stddev/tfstddev.h"

#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "stdforms/widgets/buttonedit.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QAction>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// A toolbar shows its widgets as their actions say; until the form first shows, a bar widget the
// form hides (the branch picker of a form that does not narrow by branch) is hidden through its action.
class BarHideKeeper : public QObject
{
public:
    explicit BarHideKeeper(QObject *parent) : QObject(parent) {}

    // Only widgets already on the bar when this runs are recorded, so it is called after each bar
    // is filled. Widgets added to a bar later are not kept in step with their actions.
    void watch(QToolBar *bar)
    {
        // Each action the bar holds is looked up for its widget. This covers plain actions shown
        // as tool buttons and widgets added with addWidget. An action with no widget is skipped.
        for (QAction *a : bar->actions())
            if (QWidget *w = bar->widgetForAction(a)) {
                m_actions.insert(w, a);
                // The keeper now sees the widget's events before the widget does. Entries are
                // never removed from the map.
                w->installEventFilter(this);
                // The bar hid it on insertion; without this a later hide() would change nothing.
                w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            }
    }

protected:
    // HideToParent arrives when hide() or setVisible(false) is called on the widget. Hiding the
    // matching action makes the toolbar drop the slot from its layout. A widget missing from the
    // map yields a null action and is ignored. Returning false lets the widget still handle the
    // event itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::HideToParent)
            if (QAction *a = m_actions.value(watched))
                a->setVisible(false);
        return false;
    }

private:
    // Keyed by QObject because that is the type eventFilter receives. The values are the toolbar's
    // own actions for those widgets.
    QHash<QObject *, QAction *> m_actions;
};

// The pointer-to-member lets one loop in buildActions fill every QAction field of the form. A null
// shortcut means the action gets none.
struct ActionDef {
    QAction *TFStdDev::*member;
    const char *name;
    const char *caption;
    const char *shortcut;
};

// Captions are stored as UTF-8 and decoded with fromUtf8. Each name becomes the action's
// objectName. The actions are created, and added to the form, in this order.
const ActionDef kActions[] = {
    {&TFStdDev::AEkle, "AEkle", "&Ekle ", nullptr},
    {&TFStdDev::AYenile, "AYenile", "&Yenile", nullptr},
    {&TFStdDev::ASil, "ASil", "&Sil", nullptr},
    {&TFStdDev::ASec, "ASec", "Se&ç", nullptr},
    {&TFStdDev::ACogalt, "ACogalt", "Ç&oğalt", nullptr},
    {&TFStdDev::ADetay, "ADetay", "&Detay", nullptr},
    {&TFStdDev::AYazdir, "AYazdir", "Ya&zdır", nullptr},
    {&TFStdDev::AListele, "AListele", "&Listele", nullptr},
    {&TFStdDev::AFilitre, "AFilitre", "&Filitrele", nullptr},
    {&TFStdDev::Kapat, "Kapat", "Kapa&t", nullptr},
    {&TFStdDev::Araclar, "Araclar", "Araçlar", nullptr},
    {&TFStdDev::AYetkiler, "AYetkiler", "Form Yetki Tanımları", nullptr},
    {&TFStdDev::AYetkiler2, "AYetkiler2", "Form Yetki Tanımları", nullptr},
    {&TFStdDev::AKayitGecmisi, "AKayitGecmisi", "Kayyt Geçmişi", nullptr},
    {&TFStdDev::AKayitGecmisi2, "AKayitGecmisi2", "Kayyt Geçmişi", nullptr},
    {&TFStdDev::ARaporlama, "ARaporlama", "Rapor Tasarım", nullptr},
    {&TFStdDev::AExceleGonder, "AExceleGonder", "Listeyi Excel e Gonder", nullptr},
    {&TFStdDev::ATextGonder, "ATextGonder", "Listeyi Text Olarak Gönder", nullptr},
    {&TFStdDev::AHTMLGonder, "AHTMLGonder", "Listeyi HTML Gönder", nullptr},
    {&TFStdDev::AXMLGonder, "AXMLGonder", "Listeyi XML e Gönder", nullptr},
    {&TFStdDev::AFormTasKaydet, "AFormTasKaydet", "Kolon Tasarımını Kaydet", nullptr},
    {&TFStdDev::AFormTasAc, "AFormTasAc", "Form Tasarım  Kaydını Göster", nullptr},
    {&TFStdDev::ATumunuSec, "ATumunuSec", "Tümünü Seç", "Ctrl+A"},
    {&TFStdDev::ATumBirak, "ATumBirak", "Tüm Seçimleri Kaldır", nullptr},
    {&TFStdDev::AOtoKolonGenis, "AOtoKolonGenis", "Otomatik Kolon Genişliği Ver", nullptr},
    {&TFStdDev::AKolonTasSifirla, "AKolonTasSifirla", "Kolon Tasarımını Orjinale Çevir", nullptr},
    {&TFStdDev::AEkranaSig, "AEkranaSig", "Tüm Kolonlary Ekrana Sığdır", nullptr},
    {&TFStdDev::ARecSatirSil, "ARecSatirSil", "Satyr Sil", nullptr},
    {&TFStdDev::AKaydet, "AKaydet", "&Kaydet", nullptr},
    {&TFStdDev::AElExcel, "AElExcel", "Moravin Excele Aktarym", nullptr},
    {&TFStdDev::ADexcel, "ADexcel", "Excel", nullptr},
    {&TFStdDev::ADgeri, "ADgeri", "Geri", nullptr},
    {&TFStdDev::ADYenile, "ADYenile", "Yenile", nullptr},
    {&TFStdDev::ADYazdir, "ADYazdir", "Yazdyr", nullptr},
    {&TFStdDev::AZorunlu, "AZorunlu", "Zorunlu Alanlary Seç", nullptr},
    {&TFStdDev::AFormDizayn, "AFormDizayn", "Form Dizayn Aktif", nullptr},
    {&TFStdDev::AFormSil, "AFormSil", "Form Tasarımını Orjinale Çevir", nullptr},
    {&TFStdDev::AMenuTasarim, "AMenuTasarim", "Menu Oluştur", nullptr},
    {&TFStdDev::AShowSQL, "AShowSQL", "", nullptr},
    {&TFStdDev::AOnceki, "AOnceki", "Önceki", nullptr},
    {&TFStdDev::ASonraki, "ASonraki", "Sonraki", nullptr},
    {&TFStdDev::AIlkKayit, "AIlkKayit", "İlk Kayıt", nullptr},
    {&TFStdDev::ASonKayit, "ASonKayit", "Son Kayıt", nullptr},
    {&TFStdDev::ACopyClip, "ACopyClip", "Seçili Olanlary Clipboarda Kopyala", nullptr},
    {&TFStdDev::AOtoEdit, "AOtoEdit", "Listeden Oto Edit", nullptr},
    {&TFStdDev::AGor, "AGor", "Gör", nullptr},
    {&TFStdDev::ADilTablo, "ADilTablo", "Language Conversion Table", "Ctrl+Alt+L"},
    {&TFStdDev::AEnglish, "AEnglish", "English", "Ctrl+Alt+E"},
    {&TFStdDev::ATurkish, "ATurkish", "Turkish", "Ctrl+Alt+T"},
    {&TFStdDev::AGerman, "AGerman", "German", "Ctrl+Alt+G"},
    {&TFStdDev::ARussian, "ARussian", "Russian", "Ctrl+Alt+R"},
    {&TFStdDev::Action1, "Action1", "&Gör", nullptr},
};

// A shortcut works while the focus is inside this form (several forms share the host window).
QAction *makeAction(QObject *owner, QWidget *form, const QString &name, const QString &caption, const char *shortcut)
{
    // The owner parent deletes the action. The form only lists it, so the shortcut can fire.
    auto *a = new QAction(caption, owner);
    a->setObjectName(name);
    // The text is parsed as a portable key sequence, so "Ctrl+A" means Control and A on every
    // platform.
    if (shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut only fires for an action added to a widget. Without this, the shortcuts in
    // kActions would never trigger.
    form->addAction(a);
    return a;
}

// A menu item with a caption of its own that runs an action of the list and follows its state.
QAction *itemFor(QAction *target, const QString &name, const QString &caption, QObject *owner)
{
    // A separate item lets the same action appear under a different caption in a menu. The lambda
    // copies the target pointer, so it calls that action's trigger and its handlers.
    auto *item = new QAction(caption, owner);
    item->setObjectName(name);
    script::setEvent(item, QStringLiteral("OnExecute"), [target] { target->trigger(); });
    // Only enabled and visible are mirrored. The item keeps its own caption, icon and shortcut.
    const auto follow = [item, target] {
        item->setEnabled(target->isEnabled());
        item->setVisible(target->isVisible());
    };
    // The item is the context object, so the connection ends when the item is destroyed. Later
    // changes to the target's enabled or visible state then flow to the item.
    QObject::connect(target, &QAction::changed, item, follow);
    // The changed signal only reports later changes, so the current state is copied once here.
    follow();
    return item;
}

// This depends on QToolBar making a QToolButton for a plain action or a menu's menuAction. Every
// caller passes one of those. The button is returned so a caller can attach a menu or change its
// popup mode.
QToolButton *place(QToolBar *bar, QAction *action, const char *name, Qt::ToolButtonStyle style)
{
    bar->addAction(action);
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(style);
    return button;
}

// The form owns the bar, but the bar is not shown until the caller passes it to addToolBar. A
// fixed bar keeps the four rows in the order buildBars sets.
QToolBar *makeBar(QMainWindow *form, const char *name, const QString &caption)
{
    auto *bar = new QToolBar(caption, form);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu); // no customising
    return bar;
}

// The style reads a standard icon's image files at every call; every form shares one copy.
QIcon styleIcon(const QWidget *w, QStyle::StandardPixmap which)
{
    // A QPointer becomes null if the style is deleted. A deleted style or a changed one both count
    // as a mismatch and flush the cache. Without this, icons from a previous style would keep
    // being served.
    struct Kept {
        QPointer<QStyle> style;
        QHash<int, QIcon> icons;
    };
    static Kept *kept = new Kept; // kept for the process: icons outlive no application
    if (kept->style != w->style()) {
        kept->icons.clear();
        kept->style = w->style();
    }
    // The cache is keyed by the pixmap enum value. For example, the first call for
    // SP_FileDialogDetailedView asks the style and stores the icon. The next form using the same
    // style gets the stored copy.
    auto it = kept->icons.constFind(int(which));
    if (it == kept->icons.constEnd())
        it = kept->icons.insert(int(which), w->style()->standardIcon(which));
    return *it;
}

} // namespace

// buildMenus and buildBars read the action pointers set here, so this has to run before them.
// StdActList is a plain QObject that owns all list actions. btnKaydetYeni and btnFormKapat are
// owned by the form instead.
void TFStdDev::buildActions()
{
    StdActList = new QObject(this);
    StdActList->setObjectName(QStringLiteral("StdActList"));
    for (const ActionDef &d : kActions)
        this->*(d.member) = makeAction(StdActList, this, QString::fromLatin1(d.name), QString::fromUtf8(d.caption), d.shortcut);
    btnKaydetYeni = makeAction(this, this, QStringLiteral("btnKaydetYeni"), QStringLiteral("Kaydet Yeni"), "Ctrl+K");
    btnFormKapat = makeAction(this, this, QStringLiteral("btnFormKapat"), QStringLiteral("Form Kapat"), "Ctrl+F4");
    // These two copies are placed icon-only on the caption bar, so the tooltip is the only text
    // they show.
    AYetkiler2->setToolTip(QStringLiteral("Form Yetkileri"));
    AKayitGecmisi2->setToolTip(QStringLiteral("Kayıt Geçmişi"));
    AYetkiler2->setIcon(styleIcon(this, QStyle::SP_FileDialogDetailedView));
    AKayitGecmisi2->setIcon(styleIcon(this, QStyle::SP_FileDialogInfoView));
    AShowSQL->setIcon(styleIcon(this, QStyle::SP_MessageBoxInformation));
}

// Three actions get their own menu items through itemFor. The language actions are listed in the
// order English, German, Russian, Turkish, which differs from the order in kActions.
void TFStdDev::buildMenus()
{
    StdMenu = new QMenuBar(this);
    StdMenu->setObjectName(QStringLiteral("StdMenu"));
    setMenuBar(StdMenu);

    DiliDeitir1 = new QMenu(QStringLiteral("Dili Değiştir"), this);
    DiliDeitir1->setObjectName(QStringLiteral("DiliDeitir1"));
    DiliDeitir1->addActions({ADilTablo, AEnglish, AGerman, ARussian, ATurkish});
    BBmenuOlustur = itemFor(AMenuTasarim, QStringLiteral("BBmenuOlustur"), QStringLiteral("Menu Oluştur"), this);
    QAction *designOn = itemFor(AFormDizayn, QStringLiteral("mnuFormDizayn"), QStringLiteral("Form Tasarımı Aktif"), this);
    QAction *required = itemFor(AZorunlu, QStringLiteral("mnuZorunlu"), QStringLiteral("Zorunlu Alanları Seç"), this);

    // The tools submenu of the bar and the tools popup share their items.
    const auto fillTools = [&](QMenu *menu, bool withFormItems) {
        menu->addActions({AKayitGecmisi, AYetkiler, ARaporlama});
        if (withFormItems)
            menu->addActions({btnKaydetYeni, btnFormKapat});
        menu->addActions({ATumunuSec, ATumBirak, ACopyClip, AFormTasAc, designOn, required, AFormSil, AKolonTasSifirla,
                          AOtoKolonGenis, AEkranaSig, AFormTasKaydet, AOtoEdit});
        // The one DiliDeitir1 menu becomes a submenu of both the bar submenu and the popup.
        menu->addMenu(DiliDeitir1);
        if (withFormItems)
            menu->addAction(BBmenuOlustur);
    };
    // mnuSTools is not added to StdMenu. It reaches the command bar through its menuAction in
    // buildBars.
    mnuSTools = new QMenu(QStringLiteral("&Araçlar"), this);
    mnuSTools->setObjectName(QStringLiteral("mnuSTools"));
    fillTools(mnuSTools, true);
    pMnuAraclar = new QMenu(this);
    pMnuAraclar->setObjectName(QStringLiteral("pMnuAraclar"));
    fillTools(pMnuAraclar, false);

    PMnuListele = new QMenu(this);
    PMnuListele->setObjectName(QStringLiteral("PMnuListele"));
    PMnuListele->addActions({AExceleGonder, AHTMLGonder, AXMLGonder, ATextGonder, AElExcel, ARaporlama});

    // Each pair holds the address of a member field, so the loop assigns the field itself. All
    // five menus start empty.
    for (auto [menu, name] : {std::pair{&cxGridPMenu, "cxGridPMenu"}, std::pair{&cxGPM, "cxGPM"},
                              std::pair{&cxGPopM, "cxGPopM"}, std::pair{&DBDPop, "DBDPop"}, std::pair{&DBGPop, "DBGPop"}}) {
        *menu = new QMenu(this);
        (*menu)->setObjectName(QString::fromLatin1(name));
    }
}

// This reads cxStyle1, created in buildOthers, and PMnuListele and mnuSTools, created in
// buildMenus. Those must run before it.
void TFStdDev::buildBars()
{
    // BM only holds the category names as a dynamic property named "Categories".
    BM = new QObject(this);
    BM->setObjectName(QStringLiteral("BM"));
    BM->setProperty("Categories", QStringList{QStringLiteral("Standart"), QStringLiteral("Standart (Büyük)"),
                                              QStringLiteral("Araçlar"), QStringLiteral("Listele"),
                                              QStringLiteral("Hiddens")});

    // Row 0: the form's title, the branch picker and the SQL button at the right.
    BMBarCaption = makeBar(this, "BMBarCaption", QStringLiteral("Form Başlık"));
    // Each addToolBarBreak below starts a new line in the top area, giving one bar per row.
    addToolBar(Qt::TopToolBarArea, BMBarCaption);
    place(BMBarCaption, AYetkiler2, "mnuYetkiler2", Qt::ToolButtonIconOnly);
    place(BMBarCaption, AKayitGecmisi2, "mnuKayitGecmisi2", Qt::ToolButtonIconOnly);
    // The width of 550 only lasts until FormResize sets it to the form width minus 260.
    mnuFormCaption = new QLabel(BMBarCaption);
    mnuFormCaption->setObjectName(QStringLiteral("mnuFormCaption"));
    mnuFormCaption->setAlignment(Qt::AlignCenter);
    // The font stored on cxStyle1 by buildOthers is Arial at 21 pixels.
    mnuFormCaption->setFont(cxStyle1->property("Font").value<QFont>());
    mnuFormCaption->setFixedWidth(550);
    BMBarCaption->addWidget(mnuFormCaption);
    // BESubeler is the branch picker that BarHideKeeper hides through its action.
    BESubeler = new stdforms::ButtonEdit(QStringLiteral("Şube :"), BMBarCaption);
    BESubeler->setObjectName(QStringLiteral("BESubeler"));
    BESubeler->setFixedWidth(109);
    BMBarCaption->addWidget(BESubeler);
    // The expanding spacer takes the spare width, which pushes AShowSQL to the right edge.
    auto *spacer = new QWidget(BMBarCaption);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    BMBarCaption->addWidget(spacer);
    place(BMBarCaption, AShowSQL, "mnuShowSQL", Qt::ToolButtonIconOnly);

    // Row 1: the commands.
    addToolBarBreak(Qt::TopToolBarArea);
    BMBarSmlStd = makeBar(this, "BMBarSmlStd", QStringLiteral("Standart (Küçük)"));
    addToolBar(Qt::TopToolBarArea, BMBarSmlStd);
    const Qt::ToolButtonStyle both = Qt::ToolButtonTextBesideIcon;
    place(BMBarSmlStd, AEkle, "mnuSInsert", both);
    place(BMBarSmlStd, AYenile, "mnuSEdit", both);
    place(BMBarSmlStd, AGor, "mnuView", both);
    place(BMBarSmlStd, ASil, "mnuSDelete", both);
    place(BMBarSmlStd, ASec, "mnuSSelectRecord", both);
    place(BMBarSmlStd, ACogalt, "mnuSClone", both);
    place(BMBarSmlStd, ADetay, "mnuSDetail", both);
    place(BMBarSmlStd, AYazdir, "mnuSPrint", both);
    // With MenuButtonPopup, clicking the main part triggers AListele and the arrow opens
    // PMnuListele.
    QToolButton *list = place(BMBarSmlStd, AListele, "mnuSListRecords", both);
    list->setMenu(PMnuListele);
    list->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton *tools = place(BMBarSmlStd, mnuSTools->menuAction(), "mnuSToolsItem", both);
    // The menu's own action has no handler here. With InstantPopup, any click on the button opens
    // mnuSTools.
    tools->setPopupMode(QToolButton::InstantPopup);
    place(BMBarSmlStd, AKaydet, "btnKaydet", both);
    place(BMBarSmlStd, Kapat, "btnVazgec", both);

    // Row 2: the date range (its caption names the date column of a subclass).
    addToolBarBreak(Qt::TopToolBarArea);
    PStdT = makeBar(this, "PStdT", QString());
    addToolBar(Qt::TopToolBarArea, PStdT);
    // Each call adds a label named after the edit with "Caption" appended, followed by a 100-pixel
    // date edit. For example, "SDTP1" gives the label "SDTP1Caption". The edit is returned.
    const auto dateEdit = [this](const char *name, const QString &caption) {
        auto *label = new QLabel(caption, PStdT);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
        PStdT->addWidget(label);
        auto *edit = new stdforms::NullableDateEdit(PStdT);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(100);
        PStdT->addWidget(edit);
        return edit;
    };
    SDTP1 = dateEdit("SDTP1", QStringLiteral("İlk Tarih : "));
    SDTP1->setProperty("Tag", 1);
    SDTP2 = dateEdit("SDTP2", QStringLiteral("Son Tarih : "));
    // The button is added as a widget rather than through place(). setDefaultAction makes a click
    // trigger AFilitre.
    dxbbFilter = new QToolButton(PStdT);
    dxbbFilter->setObjectName(QStringLiteral("dxbbFilter"));
    dxbbFilter->setDefaultAction(AFilitre);
    // This replaces the caption copied from AFilitre. A later change to AFilitre makes QToolButton
    // copy the action's text back.
    dxbbFilter->setText(QStringLiteral("&Filitrele  "));
    PStdT->addWidget(dxbbFilter);

    // Bottom: the navigator with the record position.
    BMBarDBNav = makeBar(this, "BMBarDBNav", QStringLiteral("Gezgin"));
    addToolBar(Qt::BottomToolBarArea, BMBarDBNav);
    place(BMBarDBNav, AIlkKayit, "mnuFirst", both);
    place(BMBarDBNav, AOnceki, "mnuOnceki", both);
    // The label starts at "0/0" and sits between the previous and next buttons.
    mnuRecInfo = new QLabel(QStringLiteral("0/0"), BMBarDBNav);
    mnuRecInfo->setObjectName(QStringLiteral("mnuRecInfo"));
    BMBarDBNav->addWidget(mnuRecInfo);
    place(BMBarDBNav, ASonraki, "mnuSonraki", both);
    place(BMBarDBNav, ASonKayit, "mnuLast", both);

    // The keeper is parented to the form and runs after all four bars are filled, so every bar
    // widget is registered. That includes BESubeler, the labels and the date edits.
    auto *keeper = new BarHideKeeper(this);
    for (QToolBar *bar : {BMBarCaption, BMBarSmlStd, PStdT, BMBarDBNav})
        keeper->watch(bar);
    m_barHideKeeper = keeper;
}
