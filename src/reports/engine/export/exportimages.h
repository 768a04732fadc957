#pragma once
// A picture file per page at 96 dots per inch (an A4 page is 794 x 1123 pixels).
#include "reports/engine/prepared.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

namespace reports {

QImage pageImage(const PreparedPage &page);

// The picture encoded in the format ("PNG", "JPEG", "BMP"); empty when it cannot be.
QByteArray imageBytes(const QImage &image, const char *format);

// The file names a report of that many pages gets: the path itself for one page, otherwise the
// page number added to its base name ("Rapor_1.png", "Rapor_2.png").
QStringList pageFileNames(const QString &path, int pages);

// Writes every page in the format ("PNG", "JPEG", "BMP"); refuses naming the file that failed.
// Returns the files written.
QStringList exportImages(const PreparedReport &report, const QString &path, const char *format);

} // namespace reports
