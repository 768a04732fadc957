// TFStdDev: the layouts of DBG, RDBD and DBD in LayoutFile (restored at show time, stored by
// "Kolon Tasarımını Kaydet", removed by "Kolon Tasarımını Orjinale Çevir") and the column widths.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dialogs/passwordchecks.h"
#include "core/fsdm/params.h"
#include "core/grid/gridlayout.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "stdforms/stddev/columnstyles.h"
#include "stdforms/stdformkeys.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>

namespace {

using core::grid::GridView;

bool bound(const GridView *view)
{
    return view && view->dataSource() && view->dataSet();
}

// A view whose dataset shows nothing yet (a closed detail) has no layout to store: its section
// in the file stays as it is.
bool showsColumns(const GridView *view)
{
    return bound(view) && view->gridModel()->columnCount() > 0;
}

QList<core::grid::GridColumn> columnPerField(const core::DataSet &ds)
{
    QList<core::grid::GridColumn> columns;
    for (int i = 0; i < ds.FieldCount(); ++i)
        columns << core::grid::GridColumn{ds.Fields(i)->FieldName, QString(), 0, ds.Fields(i)->Visible};
    return columns;
}

} // namespace

void TFStdDev::AlanlariOku()
{
    std::unique_ptr<nvx::IniFile> ini;
    if (!LayoutFile.isEmpty() && QFileInfo(nvx::resolvePath(LayoutFile)).isFile())
        ini = std::make_unique<nvx::IniFile>(LayoutFile);
    LayoutIni = ini.get();
    const auto release = qScopeGuard([this] { LayoutIni = nullptr; });
    QStringList sections;
    for (GridView *view : {DBG, RDBD.data(), DBD.data()}) {
        restoreLayout(view, LayoutIni);
        if (view)
            sections << view->objectName();
    }
    // What could be read is in place; the rest is named once.
    if (ini) {
        const QList<nvx::IniFile::Line> bad = core::grid::UnreadableLayoutLines(*ini, sections);
        if (!bad.isEmpty())
            nvx::dialogs().message(nvx::MsgKind::Warning, nvx::badLinesText(nvx::resolvePath(LayoutFile), bad));
    }
}

void TFStdDev::restoreLayout(GridView *view, const nvx::IniFile *ini)
{
    if (!bound(view))
        return;
    if (view->columns().isEmpty() && view->dataSet()->FieldCount() > 0)
        view->setColumns(columnPerField(*view->dataSet()));
    const QList<core::grid::SortKey> sortedBefore = view->sorting();
    if (ini)
        core::grid::RestoreGridLayout(*view, *ini, view->objectName());
    // The cells' editors already come from DBGClmGetPropertiesForEdit (installed with the
    // filter handlers); lookup and calculated columns get their colours here.
    if (!qobject_cast<stdforms::ColumnStyleDelegate *>(view->itemDelegate()))
        view->setItemDelegate(new stdforms::ColumnStyleDelegate(view));
    // The list is sorted on the server: a stored order takes effect only by querying again
    // (never over a record being edited).
    if (view == DBG && view->sorting() != sortedBefore && view->dataSet()->State() == core::DataSetState::Browse)
        DBGDataControllerSortingChanged(DBG);
}

void TFStdDev::ListeAlanlariniKaydet()
{
    if (GetParam(stdforms::keys::SecGenel, stdforms::keys::KeyLayoutSaveLocked, stdforms::keys::DefLayoutSaveLocked)
            == QLatin1String("1")
        && !CheckSystemPassword())
        return;
    nvx::ensureDir(QFileInfo(nvx::resolvePath(LayoutFile)).absolutePath());
    nvx::IniFile ini(LayoutFile);
    // The three grids go into the file together.
    nvx::IniUpdate update(ini.path());
    bool stored = true;
    for (GridView *view : {DBG, DBD.data(), RDBD.data()})
        if (showsColumns(view))
            stored = core::grid::StoreGridLayout(*view, ini, view->objectName()) && stored;
    if (!stored || !update.commit())
        nvx::refuse(LayoutFile + QStringLiteral(" yazılamadı"));
}

void TFStdDev::AFormTasKaydetExecute()
{
    ListeAlanlariniKaydet();
}

void TFStdDev::AKolonTasSifirlaExecute()
{
    const QString path = nvx::resolvePath(LayoutFile);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        nvx::refuse(LayoutFile + QStringLiteral(" silinemedi"));
    AlanlariOku();
}

// Columns that share the grid's width take no width of their own: best fit ends the sharing
// ("Tüm Kolonlary Ekrana Sığdır" brings it back).
void TFStdDev::AOtoKolonGenisExecute()
{
    GridView *view = ActiveView();
    if (!view)
        return;
    view->setColumnAutoWidth(false);
    view->resizeColumnsToContents();
}

void TFStdDev::AEkranaSigExecute()
{
    if (GridView *view = ActiveView())
        view->setColumnAutoWidth(!view->columnAutoWidth());
}
