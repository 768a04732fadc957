/*
 * Renders prepared pages to raster images and writes one file per page through writeFileWhole. A
 * single page keeps the chosen path, and more pages get numbered names.
 */
#include "reports/engine/export/exportimages.h"

#include "platform/dialogs.h"
#include "reports/engine/export/exportfiles.h"
#include "reports/engine/reportpaint.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

namespace reports {

QImage pageImage(const PreparedPage &page)
{
    // Page units are taken as pixels, with toSize rounding fractional sizes. The fill matters
    // because Format_RGB32 starts uninitialised.
    QImage image(page.size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page); // sets its own render hints
    return image;
}

QByteArray imageBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format the writer cannot produce yields an empty array, which the callers treat as
    // failure.
    return image.save(&buffer, format) ? bytes : QByteArray();
}

QStringList pageFileNames(const QString &path, int pages)
{
    // For "out/r.png" with 3 pages the names are out/r_1.png, out/r_2.png and out/r_3.png;
    // completeBaseName keeps earlier dots, so "a.b.png" gives a.b_1.png.
    if (pages <= 1)
        return {path};
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QStringList names;
    for (int p = 1; p <= pages; ++p)
        names << stem + QString::number(p) + suffix;
    return names;
}

QStringList exportImages(const PreparedReport &report, const QString &path, const char *format)
{
    const QStringList names = pageFileNames(path, int(report.pages.size()));
    // The first page that fails refuses, and files already written for earlier pages remain. An
    // empty report writes nothing and returns an empty list.
    for (int p = 0; p < report.pages.size(); ++p) {
        const QByteArray bytes = imageBytes(pageImage(report.pages.at(p)), format);
        if (bytes.isEmpty())
            nvx::refuse(names.at(p) + QStringLiteral(" yazılamadı: resim biçimi ") + QString::fromLatin1(format));
        writeFileWhole(names.at(p), bytes);
    }
    return report.pages.isEmpty() ? QStringList() : names;
}

} // namespace reports
