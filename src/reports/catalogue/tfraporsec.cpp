/*
 * Builds the catalogue dialog on TFSimple's panels, wires its actions, and supplies the catalogue
 * folder and the fixed-printer key. SetUp or SetUpOnItsOwn must run before the modal show: they
 * point the host's designer and RFLB at the folder and fill CBPrinter, which FormShow then sets
 * from the station's saved printer. Report actions reach their engine through host(), which uses a
 * host the catalogue owns if there is one and otherwise the one in FFastReport3. Every action and
 * button this file connects runs its handler inside nvx::guarded.
 */
#include "reports/catalogue/tfraporsec.h"

#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/reportrunners/reporthost.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/print/printers.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/hosts/tffastreport3.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTasPanelHeight = 40;
// The lowest UserLevel that keeps the panel of design actions visible.
constexpr int kDesignLevel = 5;

} // namespace

namespace reports {

QString CatalogueFolder(const QString &formName)
{
    // The form name must pass isPlainFileName, the same test a renamed report file gets.
    if (!nvx::isPlainFileName(formName))
        nvx::refuse(QStringLiteral("Dosya adı geçersiz: ") + formName);
    return nvx::programPath(QStringLiteral("RPRTSR\\") + formName);
}

QString CataloguePrinterKey()
{
    // The key is per computer, so each station keeps its own fixed printer under "StdPrinter".
    return ComputerName + QStringLiteral(" Std Yazıcı");
}

} // namespace reports

TFRaporSec::TFRaporSec(QWidget *parent) : TFSimple(parent)
{
    setObjectName(QStringLiteral("FRaporSec"));
    setWindowTitle(QStringLiteral("Rapor Seç"));
    buildBody();
    // The base dialog's post button is relabelled but hidden; printing goes through SBYazdir.
    BtnPost->setText(QStringLiteral("&Yazdır"));
    BtnPost->hide();
    // Single border: the size is fixed; the form shrinks when the panel of actions is hidden.
    setFixedSize(440, 520);
}

QAction *TFRaporSec::panelAction(QWidget *panel, const QString &name, const QString &caption,
                                 void (TFRaporSec::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    // The handler is a member pointer, so one helper wires every panel action; the tool button
    // shows only the action's caption.
    connect(action, &QAction::triggered, this, [this, handler] { nvx::guarded([&] { (this->*handler)(); }); });
    auto *button = new QToolButton(panel);
    button->setObjectName(QStringLiteral("SB") + name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The panel must already have a layout; buildBody gives TasPanel its QHBoxLayout before the
    // first call.
    panel->layout()->addWidget(button);
    return action;
}

void TFRaporSec::buildBody()
{
    TasPanel = new QFrame(Panel3);
    TasPanel->setObjectName(QStringLiteral("TasPanel"));
    TasPanel->setFrameShape(QFrame::StyledPanel);
    TasPanel->setFixedHeight(kTasPanelHeight);
    auto *actions = new QHBoxLayout(TasPanel);
    actions->setContentsMargins(4, 2, 4, 2);
    YenidenAdlandir = panelAction(TasPanel, QStringLiteral("YenidenAdlandir"), QStringLiteral("&Ad Değiştir"),
                                  &TFRaporSec::YenidenAdlandirExecute);
    RaporSil = panelAction(TasPanel, QStringLiteral("RaporSil"), QStringLiteral("Rapor Sil"), &TFRaporSec::RaporSilExecute);
    Kopyala = panelAction(TasPanel, QStringLiteral("Kopyala"), QStringLiteral("K&opyala"), &TFRaporSec::KopyalaExecute);
    Tasarim = panelAction(TasPanel, QStringLiteral("Tasarim"), QStringLiteral("&Tasarla"), &TFRaporSec::TasarimExecute);
    YeniRapor = panelAction(TasPanel, QStringLiteral("YeniRapor"), QStringLiteral("Yeni Rapor"),
                            &TFRaporSec::YeniRaporExecute);
    actions->addStretch();

    RFLB = new reports::FileListBox(Panel3);
    RFLB->setObjectName(QStringLiteral("RFLB"));

    auto *printerRow = new QHBoxLayout;
    CBPrinter = new QComboBox(Panel3);
    CBPrinter->setObjectName(QStringLiteral("CBPrinter"));
    PrnYaziciSabitle = new QAction(QStringLiteral("Seçilen Yazıcıyı Sabitle"), this);
    PrnYaziciSabitle->setObjectName(QStringLiteral("PrnYaziciSabitle"));
    connect(PrnYaziciSabitle, &QAction::triggered, this, [this] { nvx::guarded([this] { PrnYaziciSabitleClick(); }); });
    SBPrnYaziciSabitle = new QToolButton(Panel3);
    SBPrnYaziciSabitle->setObjectName(QStringLiteral("SBPrnYaziciSabitle"));
    SBPrnYaziciSabitle->setDefaultAction(PrnYaziciSabitle);
    SBPrnYaziciSabitle->setAutoRaise(true);
    printerRow->addWidget(CBPrinter, 1);
    printerRow->addWidget(SBPrnYaziciSabitle);

    auto *body = new QVBoxLayout(Panel3);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(TasPanel);
    body->addWidget(RFLB, 1);
    body->addLayout(printerRow);

    BitBtn1 = new QPushButton(QStringLiteral("&Ekran"), Panel44);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    SBYazdir = new QPushButton(QStringLiteral("&Yazıcı"), Panel44);
    SBYazdir->setObjectName(QStringLiteral("SBYazdir"));
    SBYazdir->setAutoDefault(false);
    // Panel44's layout is taken to be horizontal; Ekran and Yazıcı go in front of the buttons it
    // already holds, with Ekran as the default button.
    auto *buttons = static_cast<QHBoxLayout *>(Panel44->layout());
    buttons->insertWidget(0, BitBtn1);
    buttons->insertWidget(1, SBYazdir);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BitBtn1Click(); }); });
    connect(SBYazdir, &QPushButton::clicked, this, [this] { nvx::guarded([this] { SBYazdirClick(); }); });
}

void TFRaporSec::SetUp(TFFastReport3 &host, const QString &folder, QAbstractItemView *rowsView)
{
    host.frxDesigner1->OpenDir = folder;
    host.frxDesigner1->SaveDir = folder;
    // The folder is made before RFLB lists it; an empty folder leaves nothing chosen.
    nvx::requireDir(folder);
    RFLB->setDirectory(nvx::resolvePath(folder));
    if (RFLB->count() > 0) {
        RFLB->setCurrentRow(0);
        RFLB->item(0)->setSelected(true);
    }
    CBPrinter->clear();
    CBPrinter->addItems(nvx::printerNames());
    // Index -1 shows no printer until FormShow chooses the fixed one.
    CBPrinter->setCurrentIndex(-1);
    RowsView = rowsView;
}

TFRaporSec::~TFRaporSec()
{
    // The global is cleared only when it points at this catalogue's own host; a host that another
    // run published stays.
    if (m_ownHost && FFastReport3 == m_ownHost.get())
        FFastReport3 = nullptr;
}

void TFRaporSec::SetUpOnItsOwn()
{
    m_ownHost = std::make_unique<TFFastReport3>();
    m_ownHost->setObjectName(QStringLiteral("FFastReport3"));
    // A host a run has open stays its own; this catalogue then reaches its host directly.
    if (!FFastReport3)
        FFastReport3 = m_ownHost.get();
    // The folder is named after objectName(), which the constructor sets to FRaporSec, so the
    // catalogue lists RPRTSR\FRaporSec.
    SetUp(*m_ownHost, reports::CatalogueFolder(objectName()), nullptr);
}

void TFRaporSec::FormShow()
{
    TFSimple::FormShow();
    RFLB->setFocus();
    const QString fixed = GetStationParam(QStringLiteral("StdPrinter"), reports::CataloguePrinterKey(), QString());
    // A saved printer that is no longer listed gives findText -1, so none is chosen.
    CBPrinter->setCurrentIndex(fixed.isEmpty() ? -1 : CBPrinter->findText(fixed));
    // The isHidden test stops a second show from shrinking the form again; with the 40-pixel
    // panel, the fixed height of 520 becomes 480.
    if (UserLevel < kDesignLevel && !TasPanel->isHidden()) {
        const int h = TasPanel->height();
        TasPanel->hide();
        setFixedSize(width(), height() - h);
    }
}

void TFRaporSec::BtnVazgecClick()
{
    TFSimple::BtnVazgecClick();
    close();
}

void TFRaporSec::PrnYaziciSabitleClick()
{
    SetStationParam(QStringLiteral("StdPrinter"), reports::CataloguePrinterKey(), CBPrinter->currentText());
}

TFFastReport3 &TFRaporSec::host() const
{
    if (m_ownHost)
        return *m_ownHost;
    auto *h = qobject_cast<TFFastReport3 *>(FFastReport3.data());
    // A missing host, or one that is not a TFFastReport3, refuses with a message.
    if (!h)
        nvx::refuse(QStringLiteral("FFastReport3 : rapor motoru açık değil."));
    return *h;
}
