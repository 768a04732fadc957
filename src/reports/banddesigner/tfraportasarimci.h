#pragma once
// TFRaporTasarimci: the report designer ("Rapor Tasarımcısı", modal, maximised) on a host form's
// report and its dataset slots. The page in the middle, the palette and tools above, the data
// tree and the variables at the left, the property grid at the right; the menus "Dosya" and
// "Düzen". Files open and save in the host's designer folders; closing with changes asks first.
#include "reports/banddesigner/designdocument.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QTabBar;
class QToolBar;

namespace reports {
class ReportHostForm;
namespace design {
class DataTree;
class PageCanvas;
class Palette;
class PropertySet;
class PropGrid;
class VarList;
} // namespace design
} // namespace reports

class TFRaporTasarimci : public QDialog
{
    Q_OBJECT
public:
    explicit TFRaporTasarimci(reports::ReportHostForm &host, QWidget *parent = nullptr);
    ~TFRaporTasarimci() override;

    reports::design::DesignDocument *Document = nullptr;
    reports::design::PageCanvas *Canvas = nullptr;
    reports::design::Palette *TBPalet = nullptr;
    QToolBar *TBAraclar = nullptr;
    reports::design::PropGrid *PropGrid = nullptr;
    reports::design::DataTree *DataTree = nullptr;
    reports::design::VarList *VarList = nullptr;
    QMenuBar *MenuBar = nullptr;
    QMenu *MenuDosya = nullptr;
    QMenu *MenuDuzen = nullptr;
    QComboBox *CBZoom = nullptr;
    QLabel *LDosya = nullptr;
    QTabBar *TabSayfa = nullptr; // the report's pages, when it has more than one

    QAction *Yeni = nullptr;
    QAction *Ac = nullptr;
    QAction *Kaydet = nullptr;
    QAction *FarkliKaydet = nullptr;
    QAction *Onizle = nullptr;
    QAction *Kapat = nullptr;
    QAction *GeriAl = nullptr;
    QAction *Yinele = nullptr;
    QAction *Kes = nullptr;
    QAction *Kopyala = nullptr;
    QAction *Yapistir = nullptr;
    QAction *Sil = nullptr;
    QAction *TumunuSec = nullptr;
    QAction *SayfaYapisi = nullptr;
    QAction *IzgarayaHizala = nullptr;

    // Dosya
    void YeniClick();
    void AcClick();
    bool KaydetClick();
    bool FarkliKaydetClick();
    void OnizleClick();
    void KapatClick();
    // Düzen and tools
    void SayfaYapisiClick();
    void AddBand(reports::BandKind kind);

    // The folders the open and save dialogs start in (the host's designer settings, else the
    // engine's design folder).
    QString openFolder() const;
    QString saveFolder() const;
    QString fileName() const;

    void done(int result) override;

private:
    void buildMenus();
    void buildLayout();
    void updatePages();
    reports::design::PageSettings newPageSettings() const;
    void updateActions();
    // Changes not saved: "Rapor tasarımı değişti; kaydedilsin mi ?". False when the user cancels
    // or the save fails; with revert, "Hayır" brings back the design as last saved.
    bool confirmDiscard(bool revert);
    bool saveTo(const QString &path);
    QString designFilter() const;
    void openBoundQueries();

    reports::ReportHostForm &m_host;
    std::unique_ptr<reports::design::PropertySet> m_props;
};

namespace reports {
// Opens the designer modally on the host's report (what ReportHost::Design does once installed).
void OpenReportDesigner(ReportHostForm &host);
} // namespace reports
