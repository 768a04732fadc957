/*
 * Both exports fill a SheetModel from a dataset, put the title block above it, and pass it to
 * saveAndShow. saveAndShow writes Temp\<title>.xlsx and opens the workbook when asked.
 * ExportToExcel takes its open-or-not choice from a parameter and closes FSDM's shared query on
 * every exit. ExportToExcelEx adds the ledger and trial-balance layouts according to which forms
 * are open.
 */
#include "core/excel/excelexport.h"

#include "core/dataset/dataset.h"
#include "core/dataset/ddset.h"
#include "core/excel/excelnames.h"
#include "core/excel/ledgersheets.h"
#include "core/excel/sheetfill.h"
#include "core/excel/xlsxwrite.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/paths.h"

namespace core {

namespace {

void closeSharedQuery()
{
    // Both FSDM and its query may be null; nothing is closed then.
    if (FSDM && FSDM->q)
        FSDM->q->Close();
}

// This guard closes the query whenever the export leaves, including a null dataset, a refused
// write or any other exception.
struct CloseSharedQuery {
    ~CloseSharedQuery() { closeSharedQuery(); }
};

// Writes the workbook under Temp and opens it when asked; a file that cannot be written is refused.
bool saveAndShow(const excel::SheetModel &sheet, const QString &title, bool show)
{
    nvx::ensureDir(QStringLiteral("Temp"));
    const QString path = excel::workbookPath(title);
    QString error;
    if (!excel::writeWorkbook(path, sheet, &error))
        nvx::refuse(QStringLiteral("Excel dosyası yazılamadı: ") + path + QStringLiteral(" (") + error
                    + QStringLiteral(")"));
    if (show)
        nvx::launcher().openDocument(path);
    // Failure leaves through nvx::refuse, so a return always reports success; the exports return
    // false only for a null dataset.
    return true;
}

} // namespace

namespace excel {

QString workbookPath(const QString &title)
{
    return nvx::programPath(QStringLiteral("Temp\\") + fileNameFor(title));
}

} // namespace excel

bool ExportToExcel(DataSet *dataSet, const QString &title)
{
    // The guard is declared before the null check, so even an early return closes the query.
    CloseSharedQuery closeQ;
    if (!dataSet)
        return false;
    BusyCursorScope busy;
    // Any stored value other than "0" saves the workbook without opening it.
    const bool show = GetParam(QStringLiteral("Excel"), QStringLiteral("Exceli Açmadan Kaydet"), QStringLiteral("0"))
        == QLatin1String("0");
    excel::SheetModel sheet;
    sheet.name = QStringLiteral("Moravin");
    // The column count of the filled sheet sets the width of the title block; its record count
    // drives the layouts.
    const excel::FilledSheet filled = excel::fillFromDataSet(sheet, *dataSet, false);
    excel::writeTitleBlock(sheet, filled.columns, title);
    return saveAndShow(sheet, title, show);
}

bool ExportToExcelEx(DataSet *dataSet, const QString &title)
{
    if (!dataSet)
        return false;
    BusyCursorScope busy;
    excel::SheetModel sheet;
    sheet.name = excel::sheetNameFor(title);
    const excel::FilledSheet filled = excel::fillFromDataSet(sheet, *dataSet, true);
    excel::writeTitleBlock(sheet, filled.columns, title);
    // Both layouts can apply when both kinds of form are open; the ledger layout is laid down
    // first.
    if (excel::formIsOpen(QStringLiteral("FMuavin")))
        excel::layoutLedgerSheet(sheet, filled.records);
    if (excel::formIsOpen(QStringLiteral("FMizan2")) || excel::formIsOpen(QStringLiteral("FMizanKum")))
        excel::layoutTrialBalanceSheet(sheet, filled.records, FSDM ? FSDM->q5 : nullptr);
    return saveAndShow(sheet, title, true);
}

void ExcelRprGetFieldCount(int count)
{
    ShowInfo(QString::number(count));
}

} // namespace core
