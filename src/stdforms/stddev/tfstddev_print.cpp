// TFStdDev: "Ya&zdır" through the report catalogue, "&Listele" through the grid page painter,
// "Rapor Tasarım", and the handlers of the printing, export and layout commands.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/grid/gridpages.h"
#include "core/grid/gridprint.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/catalogue/catalogueopen.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/hosts/tffastreport3.h"
#include "stdforms/common/listedit.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <memory>
#include <utility>

namespace {

// While a print runs: the datasets repaint nothing and the list's after-scroll handler is set
// aside; both come back when it ends, however it ends.
class PrintQuiet
{
public:
    // Null entries are skipped, and only the datasets actually disabled are recorded, so the
    // destructor re-enables exactly those.
    PrintQuiet(core::DataSet *list, const QList<core::DataSet *> &quiet)
        : m_list(list)
    {
        for (core::DataSet *ds : quiet)
            if (ds) {
                ds->DisableControls();
                m_quiet << ds;
            }
        if (m_list)
            m_afterScroll = std::exchange(m_list->AfterScroll, {});
    }
    ~PrintQuiet()
    {
        // The QPointer guards skip any dataset deleted while the print ran.
        for (const QPointer<core::DataSet> &ds : std::as_const(m_quiet))
            if (ds)
                ds->EnableControls();
        if (m_list)
            m_list->AfterScroll = std::move(m_afterScroll);
    }
    // Copying is deleted, so each dataset is re-enabled and the handler restored only once.
    PrintQuiet(const PrintQuiet &) = delete;
    PrintQuiet &operator=(const PrintQuiet &) = delete;

private:
    QPointer<core::DataSet> m_list;
    QList<QPointer<core::DataSet>> m_quiet;
    core::DataSet::Event m_afterScroll;
};

} // namespace

void TFStdDev::installPrintHandlers()
{
    using script::setEvent;
    // Each action gets an "OnExecute" script event that calls its member through the pointer;
    // handler is copied into the capture by name because a structured binding cannot be captured
    // directly in C++17.
    const std::pair<QAction *, void (TFStdDev::*)()> bound[] = {
        {AYazdir, &TFStdDev::AYazdirExecute},
        {ADYazdir, &TFStdDev::ADYazdirExecute},
        {AListele, &TFStdDev::AListeleExecute},
        {ARaporlama, &TFStdDev::ARaporlamaExecute},
        {AExceleGonder, &TFStdDev::AExceleGonderExecute},
        {AHTMLGonder, &TFStdDev::AHTMLGonderExecute},
        {AXMLGonder, &TFStdDev::AXMLGonderExecute},
        {ATextGonder, &TFStdDev::ATextGonderExecute},
        {AElExcel, &TFStdDev::AElExcelExecute},
        {ADexcel, &TFStdDev::ADexcelExecute},
        {AShowSQL, &TFStdDev::AShowSQLExecute},
        {AFormTasKaydet, &TFStdDev::AFormTasKaydetExecute},
        {AKolonTasSifirla, &TFStdDev::AKolonTasSifirlaExecute},
        {AOtoKolonGenis, &TFStdDev::AOtoKolonGenisExecute},
        {AEkranaSig, &TFStdDev::AEkranaSigExecute},
    };
    for (const auto &[action, handler] : bound)
        setEvent(action, QStringLiteral("OnExecute"), [this, handler = handler] { (this->*handler)(); });
}

QString TFStdDev::CurrentTitle() const
{
    const QString shown = mnuFormCaption->text();
    // An empty caption label falls back to the window title.
    return shown.isEmpty() ? windowTitle() : shown;
}

// A record being edited is saved the way "&Kaydet" saves it; a form without that command posts it.
void TFStdDev::saveBeforePrint(TDDSet *list)
{
    if (!stdforms::IsChanging(list))
        return;
    // When firing "OnExecute" on AKaydet returns false and the record is still being changed, the
    // list is posted directly; a true result, or a record no longer changing, leaves it as it is.
    if (!script::fireEvent(AKaydet, QStringLiteral("OnExecute")) && stdforms::IsChanging(list))
        list->Post();
}

void TFStdDev::AYazdirExecute()
{
    TDDSet *list = ListDataSet();
    saveBeforePrint(list);
    // Built after the save, so the save itself still repaints and scrolls normally; the quiet
    // lasts to the end of the function.
    const PrintQuiet quiet(list, {list, RecordGridDataSet.data(), DetailDataSet.data()});
    try {
        ReportFolder = reports::CatalogueFolder(objectName());
        nvx::requireDir(ReportFolder);
        // The dataset named "QBAKIYE" is looked up among the form's children and bound to "frDB4"
        // only when found; "frDB6" is bound only while FSDM's tSube is open.
        auto *balance = findChild<core::DataSet *>(QStringLiteral("QBAKIYE"));
        reports::OpenReportCatalogue(objectName(), DBG, [&](TFFastReport3 &host) {
            host.BindSlot(QStringLiteral("frDB"), list);
            host.BindSlot(QStringLiteral("frDB2"), RecordGridDataSet.data());
            host.BindSlot(QStringLiteral("frDB3"), DetailDataSet.data());
            if (balance)
                host.BindSlot(QStringLiteral("frDB4"), balance);
            if (FSDM && FSDM->tSube && FSDM->tSube->Active())
                host.BindSlot(QStringLiteral("frDB6"), FSDM->tSube);
        });
    } catch (...) {
        // The catalogue is gone already; the page is set up again before the error is shown.
        nvx::guarded([this] { PCChange(PC); });
        throw;
    }
    // PCChange opens or closes the page datasets and sets the caption again for the page in front.
    PCChange(PC);
}

void TFStdDev::ADYazdirExecute()
{
    AYazdirExecute();
}

void TFStdDev::AListeleExecute()
{
    QWidget *grid = ActiveGrid();
    core::grid::GridView *view = ActiveView();
    if (!grid || !view)
        return;
    // Only the list's after-scroll handler is set aside here; no dataset has its controls
    // disabled.
    const PrintQuiet quiet(ListDataSet(), {});
    dxStdCPLink1->Component = grid;
    dxStdCPLink1->TitleFont = QFont(QStringLiteral("Arial"), 14);
    dxStdCPLink1->ReportTitle = windowTitle();
    dxStdPrinter->CurrentLink = dxStdCPLink1;
    core::grid::previewGrid(*view, core::grid::pageSetupOf(*dxStdCPLink1), this);
}

void TFStdDev::ARaporlamaExecute()
{
    // A wrong or cancelled password ends the command before any form is created.
    if (!CheckNamedPassword(QStringLiteral("Rapor Tasarıma Giriş Şifresi")))
        return;
    TDDSet *ds = ActiveDataSet();
    if (!ds)
        return;
    // The design form is owned here and destroyed when the command ends, after its modal run.
    std::unique_ptr<QWidget> design(core::CreateFormByClass(QStringLiteral("TFRaporTas")));
    auto *memo = design ? design->findChild<QPlainTextEdit *>(QStringLiteral("MM")) : nullptr;
    if (!memo)
        nvx::refuse(QStringLiteral("Rapor tasarım formu bulunamadı (TFRaporTas)."));
    const QString lines = memo->toPlainText();
    // The dataset's query goes above the memo's existing text: with "SELECT * FROM X" and a memo
    // holding "A", the memo becomes "SELECT * FROM X", a newline, then "A"; an empty memo gets the
    // query alone.
    memo->setPlainText(lines.isEmpty() ? ds->CommandText : ds->CommandText + QLatin1Char('\n') + lines);
    core::RunModal(design.get());
}
