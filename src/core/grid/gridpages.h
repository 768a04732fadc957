#pragma once
// The grid page painter: lays what a grid view shows out on pages once (texts, lines, boxes at
// positions in device pixels), then paints any page on any device. The page header and footer
// have a left, middle and right part of lines; "[Tarih Basıldı]", "[Saat Basıldı]" and
// "[Sayfa # Toplam Sayfa #]" in them become the date and time of printing and "Sayfa n Toplam Sayfa m".
// The column captions repeat on every page; the title stands over the first page's table.
#include "core/grid/gridcontent.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace core::grid {

class GridReportLink;
class GridView;

struct GridPageSetup {
    QSizeF paperMm{210, 297}; // A4
    QMarginsF marginsMm{12.7, 12.7, 12.7, 12.7};
    double headerMarginMm = 5.08;
    double footerMarginMm = 5.08;
    QStringList headerLeft, headerCenter, headerRight;
    QStringList footerLeft, footerCenter, footerRight;
    QFont headerFont{QStringLiteral("Arial"), 8};
    QFont headerCenterFont{QStringLiteral("Arial"), 8};
    QFont footerFont{QStringLiteral("Arial"), 8};
    QFont bodyFont{QStringLiteral("Arial"), 8};
    // The columns share the page's width; off, they keep their screen widths and are cut at the edge.
    bool fitToWidth = true;
    QString title;
    QFont titleFont{QStringLiteral("Arial"), 10};
    QDateTime printed = QDateTime::currentDateTime();
};

// The settings a form designed on its report link.
GridPageSetup pageSetupOf(const GridReportLink &link);

enum class PageFont { Body, Caption, Header, HeaderCenter, Footer, Title };

struct PagePrimitive {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF rect; // a line runs from the top left to the bottom right corner
    QString text;
    int align = 0;
    PageFont font = PageFont::Body;
};

struct GridPages {
    QSizeF pageSize; // device pixels
    QList<QList<PagePrimitive>> pages;
    GridPageSetup setup;
    // Every text of a page, in the order laid out.
    QStringList texts(int page) const;
};

// Lays the table out for the device (its resolution and fonts); at least one page.
GridPages layoutGridPages(const GridTable &table, const GridPageSetup &setup, QPaintDevice *device);
void paintGridPage(QPainter &painter, const GridPages &pages, int page);
// Prints the table on the printer (the whole paper, the setup's own margins); false when the
// printer cannot be painted on.
bool printGridTable(const GridTable &table, const GridPageSetup &setup, QPrinter *printer);
// The print preview of the view (its shown rows and footer), shown modally through the form
// runner over the whole available screen at the width of a page; the dialog prints what it shows.
void previewGrid(const GridView &view, const GridPageSetup &setup, QWidget *parent = nullptr);

} // namespace core::grid
