#pragma once
// TFRaporOnizle: the preview of a prepared report ("Önizleme"): page by page at a chosen zoom,
// with search, printing, PDF, page setup and the designer, prepared pages saved and opened
// (".XRP" under Text\) and the exports of the "Dışa Aktar" menu. It paints with the engine's
// paintPage, as the printer and the PDF writer do.
#include "reports/engine/prepared.h"

#include <QDialog>
#include <QMarginsF>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;

namespace reports {

// The page on screen.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setPage(const PreparedPage *page, double zoom, const QRectF &mark = QRectF());
    const PreparedPage *page() const { return m_page; }
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PreparedPage *m_page = nullptr;
    double m_zoom = 1;
    QRectF m_mark;
};

} // namespace reports

class TFRaporOnizle : public QDialog
{
    Q_OBJECT
public:
    explicit TFRaporOnizle(QWidget *parent = nullptr);

    QComboBox *CBZoom = nullptr;
    QPushButton *BtnOnceki = nullptr;
    QPushButton *BtnSonraki = nullptr;
    QPushButton *BtnBul = nullptr;
    QPushButton *BtnYazdir = nullptr;
    QPushButton *BtnPdf = nullptr;
    QPushButton *BtnSayfaYapisi = nullptr;
    QPushButton *BtnTasarla = nullptr;
    QPushButton *BtnAc = nullptr;
    QPushButton *BtnKaydet = nullptr;
    QPushButton *BtnDisaAktar = nullptr;
    QMenu *MenuDisaAktar = nullptr;
    QPushButton *BtnKapat = nullptr;
    QLabel *LSayfa = nullptr;
    reports::ReportPageView *PageView = nullptr;

    // What the buttons ask of the report's host; a missing action hides its button.
    struct Actions {
        std::function<bool(const reports::PreparedReport &shown)> print;
        std::function<void()> design;
        std::function<reports::PreparedReport(const QString &paper, bool landscape, const QMarginsF &marginsMm)>
            pageSetup;
    };
    void setActions(const Actions &actions);
    void setPageSetup(const QString &paper, bool landscape, const QMarginsF &marginsMm);
    void setReport(const reports::PreparedReport &report);
    const reports::PreparedReport &report() const { return m_report; }
    // The report's name for the files it gives (mail attachment); "Rapor" by default.
    void setDocumentName(const QString &name);
    QString documentName() const { return m_documentName; }

    int pageIndex() const { return m_page; } // zero-based
    void showPage(int index);

    void BtnOncekiClick();
    void BtnSonrakiClick();
    void BtnBulClick();
    void BtnYazdirClick();
    void BtnPdfClick();
    void BtnSayfaYapisiClick();
    void BtnTasarlaClick();
    void BtnAcClick();
    void BtnKaydetClick();
    void CBZoomChange();

    // The entries of the "Dışa Aktar" menu (their object names).
    enum class Export { Html, Csv, Text, SimpleText, Xml, Excel, Rtf, Bmp, Jpeg, Png, Mail, DotMatrix };
    void ExportTo(Export kind);

private:
    double zoomFactor() const;
    void refresh();
    void buildExportMenu();
    QString chooseTextFile(const QString &title, const QString &filter, const QString &extension, bool save);
    void exportFile(Export kind);
    void exportMail();
    void exportDotMatrix();

    reports::PreparedReport m_report;
    Actions m_actions;
    int m_page = 0;
    QScrollArea *m_scroll = nullptr;
    QRectF m_mark;
    QString m_lastSearch;
    int m_searchPage = 0;
    int m_searchItem = -1;
    QString m_paper = QStringLiteral("A4");
    bool m_landscape = false;
    QMarginsF m_margins{10, 10, 10, 10};
    QString m_documentName = QStringLiteral("Rapor");
};
