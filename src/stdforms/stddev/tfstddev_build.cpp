// TFStdDev: the pages, grids, datasets and the other components as designed.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridprint.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/named.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using nvx::named;

namespace {

// The vertical layout is installed on w and returned. Zero margins and spacing let the child
// panels fill the parent edge to edge.
QVBoxLayout *column(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// Only tDBG gets a connection, and only when FSDM is non-null. TDBD is left without one here.
void TFStdDev::buildData()
{
    tDBG = named(new TDDSet(this), "tDBG");
    if (FSDM)
        tDBG->setConnection(FSDM->DB);
    dsDBG = named(new core::DataSource(this, tDBG), "dsDBG");
    dsDBG->AutoEdit = false;
    TDBD = named(new TDDSet(this), "TDBD");
    dsDBD = named(new core::DataSource(this, TDBD), "dsDBD");
}

// Three tabs are added in the order list, record, detail. setCurrentIndex(0) opens the form on the
// list page.
void TFStdDev::buildPages()
{
    PC = named(new QTabWidget(this), "PC");
    setCentralWidget(PC);

    // List page: the grid with the hidden panels around it and the logo at the right.
    TSG = named(new QWidget, "TSG");
    PC->addTab(TSG, QStringLiteral("Liste"));
    auto *listRow = new QHBoxLayout(TSG);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
    Panel2 = named(new QFrame(TSG), "Panel2");
    // Panel2 takes all spare width. The fixed 36 by 31 label stays at the top right.
    listRow->addWidget(Panel2, 1);
    RARIDUVER = named(new QLabel(TSG), "RARIDUVER");
    RARIDUVER->setFixedSize(36, 31);
    RARIDUVER->setCursor(Qt::PointingHandCursor);
    listRow->addWidget(RARIDUVER, 0, Qt::AlignTop);
    QVBoxLayout *p2 = column(Panel2);
    Panel1 = named(new QFrame(Panel2), "Panel1");
    Panel1->setFixedHeight(16);
    Panel1->hide();
    p2->addWidget(Panel1);
    cxStdGrid = named(new core::grid::StdGrid(QStringLiteral("DBG"), Panel2), "cxStdGrid");
    p2->addWidget(cxStdGrid, 1);
    // The list view is taken from the grid, bound to dsDBG, and set up for multi-select with
    // editing, inserting and deleting off.
    DBG = cxStdGrid->view();
    DBG->setDataSource(dsDBG);
    DBG->setGridMode(true);
    DBG->filterRow()->setHint(QStringLiteral("Filtrelemek için burayı kullanınız"));
    DBG->setMultiSelect(true);
    DBG->setEditing(false);
    DBG->setInserting(false);
    DBG->setDeleting(false);
    DBG->setColumnAutoWidth(true);
    GBAlt = named(new QGroupBox(Panel2), "GBAlt");
    GBAlt->setToolTip(QStringLiteral("Tüm Kayıtlar İçin % Yazıp Filitreleyiniz..."));
    LCount = named(new QLabel(GBAlt), "LCount");
    column(GBAlt)->addWidget(LCount);
    GBAlt->hide();
    p2->addWidget(GBAlt);
    TabG = named(new QTabBar(Panel2), "TabG");
    TabG->setShape(QTabBar::RoundedSouth);
    TabG->setFixedHeight(26);
    TabG->hide();
    p2->addWidget(TabG);

    // Record page: Panel3 holds the record controls (placed freely) over the record grid and
    // the two hidden panels at its bottom.
    TSR = named(new QWidget, "TSR");
    PC->addTab(TSR, QStringLiteral("Kayit"));
    QVBoxLayout *recordPage = column(TSR);
    Panel3 = named(new QFrame(TSR), "Panel3");
    recordPage->addWidget(Panel3);
    QVBoxLayout *p3 = column(Panel3);
    // The stretch is added before the grid and panels, which pushes them to the bottom of Panel3.
    // That leaves the space above for the freely placed controls.
    p3->addStretch(1);
    cxStdRGrid = named(new core::grid::StdGrid(QStringLiteral("RDBD"), Panel3), "cxStdRGrid");
    cxStdRGrid->setFixedHeight(23);
    cxStdRGrid->setNavigatorVisible(true);
    cxStdRGrid->hide();
    p3->addWidget(cxStdRGrid);
    // No data source is bound to RDBD here, unlike DBG. Editing, inserting, deleting and appending
    // are turned on.
    RDBD = cxStdRGrid->view();
    RDBD->setGridMode(false);
    RDBD->setFilterCaseInsensitive(true);
    RDBD->filterRow()->setHint(QStringLiteral("Aramak İçin Burayı Kullanınız"));
    RDBD->filterRow()->setImmediate(true);
    RDBD->setEditing(true);
    RDBD->setInserting(true);
    RDBD->setDeleting(true);
    RDBD->setAppending(true);
    PAltToplam = named(new QGroupBox(Panel3), "PAltToplam");
    PAltToplam->hide();
    p3->addWidget(PAltToplam);
    Panel5 = named(new QFrame(Panel3), "Panel5");
    Panel5->hide();
    p3->addWidget(Panel5);

    // Detail page: the detail grid filters its rows itself, at every key, ignoring case.
    TSD = named(new QWidget, "TSD");
    PC->addTab(TSD, QStringLiteral("Detay"));
    Panel7 = named(new QFrame(TSD), "Panel7");
    column(TSD)->addWidget(Panel7);
    cxStdDGrid = named(new core::grid::StdGrid(QStringLiteral("DBD"), Panel7), "cxStdDGrid");
    column(Panel7)->addWidget(cxStdDGrid);
    // DBD also gets no data source here, and it is read-only.
    DBD = cxStdDGrid->view();
    DBD->setGridMode(false);
    DBD->setFilterCaseInsensitive(true);
    DBD->filterRow()->setHint(QStringLiteral("Aramak İçin Buraya Yazınız"));
    DBD->filterRow()->setImmediate(true);
    DBD->setEditing(false);
    PC->setCurrentIndex(0);

    SBar = named(new QStatusBar(this), "SBar");
    // Two 500-pixel panels are kept in SBarPanels. The whole bar starts hidden.
    for (int i = 0; i < 2; ++i) {
        auto *panel = new QLabel(SBar);
        panel->setObjectName(QStringLiteral("SBarPanel%1").arg(i));
        panel->setFixedWidth(500);
        SBar->addWidget(panel);
        SBarPanels << panel;
    }
    setStatusBar(SBar);
    SBar->hide();
}

// The report link points at cxStdGrid, so buildPages must run first. cxStyle1's font is read later
// by buildBars.
void TFStdDev::buildOthers()
{
    dxStdPrinter = named(new core::grid::GridPrinter(this), "dxStdPrinter");
    dxStdCPLink1 = named(new core::grid::GridReportLink(dxStdPrinter), "dxStdCPLink1");
    dxStdCPLink1->Component = cxStdGrid;
    dxStdPrinter->CurrentLink = dxStdCPLink1;
    dsStdPageStp = named(new QObject(this), "dsStdPageStp");
    dxStdPrintStyleMgr = named(new QObject(this), "dxStdPrintStyleMgr");
    VemkoDesigner = named(new TMoravinDesigner(this), "VemkoDesigner");
    VemkoDesigner->setProperty("Root", QVariant::fromValue<QObject *>(Panel3.data()));
    cxStyleRepository1 = named(new QObject(this), "cxStyleRepository1");
    cxStyle1 = named(new QObject(cxStyleRepository1), "cxStyle1");
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(21);
    cxStyle1->setProperty("Font", titleFont);
}
