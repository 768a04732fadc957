#pragma once
// One painter for every output of a prepared report: the preview, the printer and PDF.
#include "reports/engine/prepared.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace reports {

// Paints the page with the painter's coordinates in pixels of 1/96 inch (the caller scales to
// its device). Fonts are sized for the painter's device, so text keeps its designed size.
void paintPage(QPainter &painter, const PreparedPage &page);

// All pages into a PDF file (through a temporary file, so a failure leaves no half file).
bool writePdf(const PreparedReport &report, const QString &path, QString *error = nullptr);

// All pages to the spooler's queue of that name, one copy; false with the reason when the
// printer does not exist or the job fails.
bool printPrepared(const PreparedReport &report, const QString &printerName, const QString &jobName,
                   QString *error = nullptr);

} // namespace reports
