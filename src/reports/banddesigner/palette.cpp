/*
 * Builds the designer's tool bar. A checkable action for each object kind sits in an
 * exclusive-optional group that drives the canvas's tool, and a tool button pops up a menu with
 * one action per band kind that hands its kind to the addBand callback. The canvas's toolDone
 * signal unchecks the active action, so the buttons follow a placed or cancelled tool. Actions
 * carry object names built from their kind, which action() and bandAction() look up.
 */
#include "reports/banddesigner/palette.h"

#include "platform/dialogs.h"
#include "reports/banddesigner/pagecanvas.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace reports::design {

namespace {

struct Tool {
    ObjectKind kind;
    const char *caption;
};

constexpr Tool kTools[] = {
    {ObjectKind::Memo, "Metin"},   {ObjectKind::Picture, "Resim"},         {ObjectKind::Line, "Çizgi"},
    {ObjectKind::Shape, "Şekil"},  {ObjectKind::CheckBox, "Onay Kutusu"},
};

struct BandEntry {
    BandKind kind;
    const char *caption;
};

constexpr BandEntry kBands[] = {
    {BandKind::ReportTitle, "Rapor Başlığı"}, {BandKind::PageHeader, "Sayfa Başlığı"}, {BandKind::Header, "Başlık"},
    {BandKind::GroupHeader, "Grup Başlığı"},  {BandKind::MasterData, "Ana Veri"},      {BandKind::DetailData, "Detay Veri"},
    {BandKind::GroupFooter, "Grup Altı"},     {BandKind::Footer, "Alt Bilgi"},         {BandKind::PageFooter, "Sayfa Altı"},
};

} // namespace

Palette::Palette(PageCanvas &canvas, std::function<void(BandKind)> addBand, QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("TBPalet"));
    setWindowTitle(QStringLiteral("Palet"));
    m_tools = new QActionGroup(this);
    // ExclusiveOptional lets the checked tool be unchecked again, which leaves the canvas with no
    // tool.
    m_tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const Tool &t : kTools) {
        QAction *a = addAction(QString::fromUtf8(t.caption));
        a->setObjectName(QStringLiteral("Tool") + kindPrefix(t.kind));
        a->setCheckable(true);
        m_tools->addAction(a);
        const ObjectKind kind = t.kind;
        // The tool is cleared only when the canvas still holds this kind, so an uncheck cannot
        // wipe a tool another action has just set, whatever order the group delivers the two
        // toggles in.
        connect(a, &QAction::toggled, this, [&canvas, kind](bool on) {
            if (on)
                canvas.setTool(kind);
            else if (canvas.tool() == kind)
                canvas.setTool(std::nullopt);
        });
    }
    connect(&canvas, &PageCanvas::toolDone, this, [this] {
        // The canvas clears its tool before emitting toolDone, so the toggled(false) this causes
        // finds no matching tool and changes nothing.
        if (QAction *a = m_tools->checkedAction())
            a->setChecked(false);
    });
    addSeparator();
    MenuBantEkle = new QMenu(QStringLiteral("Bant Ekle"), this);
    MenuBantEkle->setObjectName(QStringLiteral("MenuBantEkle"));
    for (const BandEntry &b : kBands) {
        QAction *a = MenuBantEkle->addAction(QString::fromUtf8(b.caption) + QStringLiteral(" (") + bandKindName(b.kind)
                                             + QLatin1Char(')'));
        a->setObjectName(QStringLiteral("Band") + bandKindName(b.kind));
        const BandKind kind = b.kind;
        // The chosen kind is handed to addBand inside nvx::guarded.
        connect(a, &QAction::triggered, this, [addBand, kind] { nvx::guarded([&] { addBand(kind); }); });
    }
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("BtnBantEkle"));
    button->setText(QStringLiteral("Bant Ekle"));
    button->setMenu(MenuBantEkle);
    button->setPopupMode(QToolButton::InstantPopup);
    addWidget(button);
}

QAction *Palette::action(ObjectKind kind) const
{
    // Looked up by object name among the tool bar's children, so it is null when no action has
    // that name.
    return findChild<QAction *>(QStringLiteral("Tool") + kindPrefix(kind));
}

QAction *Palette::bandAction(BandKind kind) const
{
    return MenuBantEkle->findChild<QAction *>(QStringLiteral("Band") + bandKindName(kind));
}

} // namespace reports::design
