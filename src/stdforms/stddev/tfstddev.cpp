// TFStdDev: construction, the openers' access, creation on demand and the page in front.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/forms/barextensionicons.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/gridevents.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/text/ini.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// The form raises OnCreate itself (ensureCreated), so scripts can wrap FormCreate like any event.
void registerFormEvents()
{
    // The static flag limits registration to the first TFStdDev built in the process. The third
    // lambda accepts only objects that inherit TFStdDev.
    static bool done = false;
    if (done)
        return;
    done = true;
    script::registerEventSource(
        QStringLiteral("OnCreate"), [](QObject *, const script::Dispatch &) { return true; },
        [](QObject *o) { return o->inherits("TFStdDev"); });
}

} // namespace

TFStdDev::TFStdDev(QWidget *parent)
    : QMainWindow(parent)
{
    registerFormEvents();
    core::grid::registerGridEvents();
    setObjectName(QStringLiteral("FStdDev"));
    setWindowTitle(QStringLiteral("FStdDev"));
    resize(810, 591);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setProperty("KeyPreview", true); // the form sees keys before its controls
    core::ShareBarExtensionIcons();
    // installHandlers comes last because it binds events on PC, tDBG and TDBD, which are still
    // null until the build steps create them.
    buildData();
    buildPages();
    buildOthers();
    buildActions();
    buildMenus();
    buildBars();
    installHandlers();
}

TFStdDev::~TFStdDev()
{
    stopEditHandlers();
}

void TFStdDev::installHandlers()
{
    using script::setEvent;
    setEvent(this, QStringLiteral("OnCreate"), [this] { FormCreate(); });
    // A tab form is hidden and shown again whenever another tab comes to the front; it is shown
    // (FormShow) once, and again only after it was closed.
    setEvent(this, QStringLiteral("OnShow"), [this] {
        // m_showPending starts true and is set true again by OnClose, so FormShow runs on the
        // first show and after each close.
        if (!m_showPending)
            return;
        m_showPending = false;
        FormShow();
    });
    // call.canClose may be null; then FormCloseQuery still runs, but its answer reaches no one.
    setEvent(this, QStringLiteral("OnCloseQuery"), script::Handler([this](script::EventCall &call) {
                 bool can = true;
                 FormCloseQuery(can);
                 if (call.canClose)
                     *call.canClose = can;
             }));
    setEvent(this, QStringLiteral("OnClose"), [this] {
        m_showPending = true;
        FormClose();
    });
    setEvent(this, QStringLiteral("OnResize"), [this] { FormResize(); });
    setEvent(this, QStringLiteral("OnDeactivate"), [this] { FormDeactivate(); });
    setEvent(PC, QStringLiteral("OnChange"), script::Handler([this](script::EventCall &call) { PCChange(call.sender); }));
    setEvent(tDBG, QStringLiteral("BeforeOpen"), [this] { tDBGBeforeOpen(); });
    setEvent(TDBD, QStringLiteral("BeforeOpen"), [this] { TDBDBeforeOpen(); });
    installFilterHandlers();
    installEditHandlers();
    installPrintHandlers();
    installRightsHandlers();
}

// --- the openers' access

TDDSet *TFStdDev::listGridDataSet() const
{
    // Falls back to tDBG when DBG has no data source or its dataset is not a TDDSet.
    auto *ds = DBG->dataSource() ? qobject_cast<TDDSet *>(DBG->dataSource()->dataSet()) : nullptr;
    return ds ? ds : tDBG;
}

TDDSet *TFStdDev::ListDataSet()
{
    // FormCreate runs before the dataset is handed out, so the opener gets the dataset as
    // FormCreate left it.
    ensureCreated();
    return listData();
}

void TFStdDev::setOpenMode(int mode)
{
    // A negative mode is kept as its absolute value: -2 is stored as 2.
    OpenMode = qAbs(mode);
}

void TFStdDev::setModalOpen(bool modal)
{
    ModalMode = modal;
}

void TFStdDev::ensureCreated()
{
    if (m_created)
        return;
    // The flag is set before the event fires. A FormCreate that calls ListDataSet or shows the
    // form does not start it again, and it stays set even if the event fails.
    m_created = true;
    nvx::guarded([&] { script::fireEvent(this, QStringLiteral("OnCreate")); });
}

void TFStdDev::setVisible(bool visible)
{
    if (visible) {
        ensureCreated();
        // Deleting the keeper also clears the QPointer, so later shows delete null, which does
        // nothing.
        delete m_barHideKeeper; // from the first show on, the bars lay their widgets out themselves
        nvx::centreOnFirstShow(this, m_centred);
    }
    QMainWindow::setVisible(visible);
}

// --- the page in front

QWidget *TFStdDev::ActiveGrid() const
{
    QWidget *page = PC->currentWidget();
    if (page == TSG)
        return cxStdGrid;
    // TSR may have been freed; page is checked non-null first so a null TSR cannot match. The
    // record grid counts only while it exists and is not hidden.
    if (page && page == TSR.data())
        return (cxStdRGrid && !cxStdRGrid->isHidden()) ? cxStdRGrid.data() : nullptr;
    if (page && page == TSD.data())
        return cxStdDGrid.data();
    return nullptr;
}

core::grid::GridView *TFStdDev::ActiveView() const
{
    QWidget *page = PC->currentWidget();
    if (page == TSG)
        return DBG;
    if (page && page == TSR.data())
        return (cxStdRGrid && !cxStdRGrid->isHidden()) ? RDBD.data() : DBG;
    if (page && page == TSD.data())
        return DBD.data();
    return nullptr;
}

TDDSet *TFStdDev::ActiveDataSet() const
{
    core::grid::GridView *view = ActiveView();
    return (view && view->dataSource()) ? qobject_cast<TDDSet *>(view->dataSource()->dataSet()) : nullptr;
}

void TFStdDev::showPage(QWidget *page)
{
    if (!page)
        return;
    {
        // The blocker keeps OnChange from calling PCChange. PCChange then runs exactly once, even
        // when the page was already current and no change signal would come.
        const QSignalBlocker block(PC);
        PC->setCurrentWidget(page);
    }
    PCChange(PC);
}

// --- members filled by the handlers of later steps

void TFStdDev::tDBGBeforeOpen()
{
}

void TFStdDev::TDBDBeforeOpen()
{
}

void TFStdDev::ZorunluAlanKontrol()
{
}

void TFStdDev::RecordNoShow()
{
    TDDSet *ds = listGridDataSet();
    // A missing or inactive dataset shows 0.
    LCount->setText(QString::number(ds && ds->Active() ? ds->RecordCount() : 0));
}
