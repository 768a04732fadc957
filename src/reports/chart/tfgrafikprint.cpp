// Printing the chart after a question, with margins of 5 percent on every side.
#include "reports/chart/tfgrafik.h"

#include "core/fsdm/messages.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#ifdef NUVREX_HAVE_CHARTS
#include <QChartView>
#endif


namespace {

// A function-local static holds the chooser set through setPrinterChooser. It is empty until one
// is set.
TFGrafik::PrinterChooser &chooser()
{
    static TFGrafik::PrinterChooser c;
    return c;
}

bool choosePrinter(QPrinter &printer)
{
    // A set chooser replaces the print dialog entirely. In either case, a false or rejected answer
    // cancels printing.
    if (chooser())
        return chooser()(printer);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void TFGrafik::setPrinterChooser(PrinterChooser c)
{
    chooser() = std::move(c);
}

void TFGrafik::ReportClick()
{
    if (!AskYesNo(QStringLiteral("Grafik Yazdırılacaktır. Emin misiniz ?")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!choosePrinter(printer))
        return;
    printChart(printer);
}

void TFGrafik::printChart(QPrinter &printer)
{
#ifdef NUVREX_HAVE_CHARTS
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(QStringLiteral("Grafik yazdırılamadı."));
        return;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The chart fills the middle 90 percent of the printable area. On a 1000 x 700 area, the
    // target runs from 50,35 to 950,665.
    const QRectF target(page.width() * 0.05, page.height() * 0.05, page.width() * 0.9, page.height() * 0.9);
    GChart->render(&painter, target);
    painter.end();
#endif
}

