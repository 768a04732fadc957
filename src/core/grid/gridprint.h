#pragma once
// The grid printing component of the list forms and its report link, as the form designs them:
// paper, margins, the page header and footer texts, fit to width and the title. The page painter
// prints the linked grid by these settings.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace core::grid {

class GridReportLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QPointer<QWidget> Component; // the grid container printed
    int PaperKind = 9;           // A4
    double MarginLeft = 12.7, MarginTop = 12.7, MarginRight = 12.7, MarginBottom = 12.7; // mm
    double HeaderMargin = 5.08, FooterMargin = 5.08;                                      // mm
    QStringList PageHeaderRight{QStringLiteral("[Tarih Basıldı]"), QStringLiteral("[Saat Basıldı]")};
    QStringList PageFooterRight{QStringLiteral("[Sayfa # Toplam Sayfa #]")};
    QFont PageHeaderFont{QStringLiteral("Arial"), 8};
    QFont PageFooterFont{QStringLiteral("Arial"), 8};
    bool FitToPageWidth = true;
    QString ReportTitle = QStringLiteral("StdForm");
    QFont TitleFont{QStringLiteral("Arial"), 10};
};

class GridPrinter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QPointer<GridReportLink> CurrentLink;
};

} // namespace core::grid
