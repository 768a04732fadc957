// TFStdDev: the exports of the grid in front, the framework's spreadsheet exports and "Show SQL".
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/excel/excelexport.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "reports/querydesign/designtext.h"
#include "stdforms/stddev/gridexports.h"
#include "stdforms/stddev/printtexts.h"

#include <QPointer>
#include <QTimer>

namespace {

// The pause before an exported file is opened, as the form always had it.
constexpr int kOpenDelayMs = 1000;

// A grid's dataset as "Show SQL" reports it.
stdforms::ShownStatement shownStatement(const core::grid::GridView *view)
{
    const core::DataSet *ds = view ? view->dataSet() : nullptr;
    if (!ds)
        return {};
    return {true, ds->Active(), ds->CommandText};
}

} // namespace

// Temp\ below the program folder, under a name made from the caption that stays in that folder.
QString TFStdDev::exportPath(const QString &extension) const
{
    nvx::ensureDir(QStringLiteral("Temp"));
    return nvx::programPath(QStringLiteral("Temp\\") + reports::design::exportFileName(windowTitle(), extension));
}

void TFStdDev::openExportLater(const QString &path)
{
    QTimer::singleShot(kOpenDelayMs, this, [path] { nvx::launcher().openDocument(path); });
}

void TFStdDev::exportGridInFront(const QString &extension, GridWriter write)
{
    core::grid::GridView *view = ActiveView();
    if (!ActiveGrid() || !view)
        return;
    const QString path = exportPath(extension);
    QString error;
    bool written = false;
    {
        BusyCursorScope busy;
        written = write(*view, path, windowTitle(), &error);
    }
    if (!written)
        nvx::refuse(path + QStringLiteral(" dosyası yazılamadı (") + error + QLatin1Char(')'));
    openExportLater(path);
}

// The spreadsheet's native format here is .xlsx.
void TFStdDev::AExceleGonderExecute()
{
    exportGridInFront(QStringLiteral("xlsx"), &stdforms::exportGridToSheet);
}

void TFStdDev::AHTMLGonderExecute()
{
    exportGridInFront(QStringLiteral("html"), &stdforms::exportGridToHtml);
}

void TFStdDev::AXMLGonderExecute()
{
    exportGridInFront(QStringLiteral("xml"), &stdforms::exportGridToXml);
}

void TFStdDev::ATextGonderExecute()
{
    exportGridInFront(QStringLiteral("txt"), &stdforms::exportGridToText);
}

void TFStdDev::AElExcelExecute()
{
    core::grid::GridView *view = ActiveView();
    TDDSet *ds = ActiveDataSet();
    if (!view || !ds)
        return;
    BusyCursorScope busy;
    // The fields follow their columns for the export only; afterwards every field shows again.
    ds->DisableControls();
    struct Restore {
        QPointer<TDDSet> ds;
        ~Restore()
        {
            if (!ds)
                return;
            for (int i = 0; i < ds->FieldCount(); ++i)
                ds->Fields(i)->Visible = true;
            ds->EnableControls();
        }
    } restore{ds};
    for (const core::grid::GridColumn &column : view->shownColumns())
        if (core::Field *f = ds->FindField(column.FieldName))
            f->Visible = column.Visible;
    core::ExportToExcelEx(ds, windowTitle());
}

void TFStdDev::ADexcelExecute()
{
    core::ExportToExcelEx(DetailDataSet.data(), CurrentTitle());
}

void TFStdDev::BtnDExcelClick()
{
    if (!DetailDataSet || !DetailDataSet->Active() || DetailDataSet->IsEmpty())
        nvx::refuse(Translate(QStringLiteral("Gönderilecek Kayıt Yok ! ")));
    core::ExportToExcel(DetailDataSet.data(), CurrentTitle());
}

void TFStdDev::AShowSQLExecute()
{
    TDDSet *list = ListDataSet();
    const TMoravinDB *db = list->Connection();
    ShowInfo(stdforms::ShowSqlText(list->CommandText, shownStatement(DBD.data()), shownStatement(RDBD.data()),
                                   db ? db->DefaultDatabase() : QString()));
}
