// TFStdAdo: construction, the handlers, the openers' access and creation on demand.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/forms/barextensionicons.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/dbgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "stdforms/stdado/filterstrip.h"
#include "stdforms/stdado/layoutfile.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The form raises OnCreate itself (ensureCreated), so scripts can wrap FormCreate like any event.
void registerFormEvents()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    script::registerEventSource(
        QStringLiteral("OnCreate"), [](QObject *, const script::Dispatch &) { return true; },
        [](QObject *o) { return o->inherits("TFStdAdo"); });
}

TDDSet *boundDataSet(const core::grid::DBGrid *grid)
{
    return (grid && grid->dataSource()) ? qobject_cast<TDDSet *>(grid->dataSource()->dataSet()) : nullptr;
}

} // namespace

TFStdAdo::TFStdAdo(QWidget *parent)
    : QMainWindow(parent)
{
    registerFormEvents();
    core::grid::registerDBGridEvents();
    stdforms::stdado::registerDatePickerEvents();
    setObjectName(QStringLiteral("FStdAdo"));
    setWindowTitle(QStringLiteral("FStdAdo"));
    resize(788, 541);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setProperty("KeyPreview", true); // the form sees keys before its controls
    core::ShareBarExtensionIcons();
    buildData();
    buildTitle();
    buildListPage();
    buildRecordPage();
    buildDetailPage();
    buildMenus();
    installHandlers();
}

TFStdAdo::~TFStdAdo()
{
    // No handler of the form or its components runs while it comes apart (the focus leaves the
    // detail grid, datasets close), and the grids let go of their data while the form is whole.
    script::silenceEvents(this);
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    for (core::grid::DBGrid *grid : {DBG, RDBD.data(), DBD.data()})
        if (grid)
            grid->setDataSource(nullptr);
}

void TFStdAdo::installHandlers()
{
    using script::EventCall;
    using script::setEvent;
    setEvent(this, QStringLiteral("OnCreate"), [this] { FormCreate(); });
    // A tab form is hidden and shown again whenever another tab comes to the front; it is shown
    // (FormShow) once, and again only after it was closed.
    setEvent(this, QStringLiteral("OnShow"), [this] {
        if (!m_showPending)
            return;
        m_showPending = false;
        FormShow();
    });
    setEvent(this, QStringLiteral("OnClose"), [this] {
        m_showPending = true;
        FormClose();
    });
    setEvent(this, QStringLiteral("OnDeactivate"), [this] { FormDeactivate(); });
    setEvent(this, QStringLiteral("OnKeyDown"), script::Handler([this](EventCall &call) {
                 if (call.key)
                     FormKeyDown(*call.key, call.modifiers);
             }));
    setEvent(PC, QStringLiteral("OnChange"), script::Handler([this](EventCall &call) { PCChange(call.sender); }));
    setEvent(PC, QStringLiteral("OnResize"), [this] { PCResize(); });
    // the page control's OnResize comes before its pages are laid out: the record page follows too
    setEvent(TSR, QStringLiteral("OnResize"), [this] { PCResize(); });
    setEvent(Panel8, QStringLiteral("OnResize"), [this] { Panel8Resize(); });
    setEvent(DBG, QStringLiteral("OnDrawColumnCell"), script::Handler([this](EventCall &call) {
                 if (auto *cell = call.args.value(0).value<core::grid::DrawCellInfo *>())
                     DBGDrawColumnCell(*cell);
             }));
    setEvent(RDBD, QStringLiteral("OnDrawColumnCell"), script::Handler([this](EventCall &call) {
                 if (auto *cell = call.args.value(0).value<core::grid::DrawCellInfo *>())
                     RDBDDrawColumnCell(*cell);
             }));
    setEvent(DBD, QStringLiteral("OnDrawColumnCell"), script::Handler([this](EventCall &call) {
                 if (auto *cell = call.args.value(0).value<core::grid::DrawCellInfo *>())
                     DBDDrawColumnCell(*cell);
             }));
    setEvent(DBG, QStringLiteral("OnExit"), [this] { DBGExit(); });
    setEvent(BtnDetay, QStringLiteral("OnClick"), [this] { BtnDetayClick(); });
    setEvent(ListeAlanlar1, QStringLiteral("OnClick"), [this] { ListeAlanlar1Click(); });
    setEvent(ListeAlanlarnKaydet1, QStringLiteral("OnClick"), [this] { ListeAlanlarnKaydet1Click(); });
    setEvent(AlanlarListedenSe1, QStringLiteral("OnClick"), [this] { AlanlarListedenSe1Click(); });
    installFilterHandlers();
    installEditHandlers();
    installPrintHandlers();
    installRightsHandlers();
    installToolHandlers();
}

// --- the openers' access

TDDSet *TFStdAdo::listDataSet() const
{
    TDDSet *ds = boundDataSet(DBG);
    return ds ? ds : tDBG;
}

TDDSet *TFStdAdo::recordGridDataSet() const
{
    return boundDataSet(RDBD);
}

TDDSet *TFStdAdo::detailDataSet() const
{
    return boundDataSet(DBD);
}

TDDSet *TFStdAdo::ListDataSet()
{
    ensureCreated();
    return listDataSet();
}

void TFStdAdo::setOpenMode(int mode)
{
    OpenMode = qAbs(mode);
}

void TFStdAdo::setModalOpen(bool modal)
{
    ModalMode = modal;
}

void TFStdAdo::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    nvx::guarded([&] { script::fireEvent(this, QStringLiteral("OnCreate")); });
}

void TFStdAdo::setVisible(bool visible)
{
    if (visible) {
        ensureCreated();
        nvx::centreOnFirstShow(this, m_centred);
    }
    QMainWindow::setVisible(visible);
}

QString TFStdAdo::layoutFilePath() const
{
    return stdforms::stdado::LayoutFilePath(stdforms::stdado::LayoutFileBase(objectName(), RightsCaption()));
}

QString TFStdAdo::RightsCaption() const
{
    return m_rightsCaption.isEmpty() ? windowTitle() : m_rightsCaption;
}

void TFStdAdo::showPage(QWidget *page)
{
    if (!page)
        return;
    {
        const QSignalBlocker block(PC);
        PC->setCurrentWidget(page);
    }
    PCChange(PC);
}

void TFStdAdo::DBGExit()
{
}
