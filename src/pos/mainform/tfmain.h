#pragma once
// TFMain (instance FMain): the touch main form, the only window a waiter works in. It lays itself
// out from settings, runs the touch login, shows the department's tables coloured by state and
// leads from a touched table to its bill or to the table-action dialog. Every component carries
// its name as objectName; the bill-page handlers that later work fills stand in tfmain_actions.cpp.
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class TDDSet;
class TFPosOdeme;

namespace pos {
class DBLabel;
class FieldColumnsModel;
class KeypadButton;
class PageBar;
class TouchGrid;
class TouchLabel;
} // namespace pos

class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *parent = nullptr);
    ~TFMain() override;

    // Pages of MR
    enum Page { PageMasa = 0, PageMenu = 1, PageAdisyon = 2, PageCik = 3 };

    // Main menu
    QMenuBar *MM = nullptr;
    QMenu *Sistem1 = nullptr;
    QAction *almaParemetreleri1 = nullptr;
    QAction *YazcTanmlar1 = nullptr;
    QAction *anmlar1 = nullptr;
    QAction *SalonMasaveGarsonBilgiGirii1 = nullptr;
    QAction *BilgiGirii1 = nullptr;
    QAction *RaporTasarm1 = nullptr;
    QAction *BakaSalonaTransfer1 = nullptr;
    QAction *OdaSe1 = nullptr;
    QAction *Raporlar1 = nullptr;

    // Frame, seat tabs and pages
    QFrame *Panel2 = nullptr;
    pos::PageBar *HTab = nullptr; // seat tabs: "" (no seat), "1" .. "6"
    pos::PageBar *MR = nullptr;   // "Masa", "Menü", "Adisyon", "Çık"
    QWidget *TSMasa = nullptr;
    QWidget *TSMenu = nullptr;
    QWidget *TSAdisyon = nullptr;
    QWidget *TSCik = nullptr;

    // Page 0: departments and tables
    pos::PageBar *DepartTab = nullptr;
    pos::TouchGrid *DBCMasa = nullptr;

    // Page 1: quantity keypad, groups, products, order button
    QWidget *TabAdet = nullptr;              // the quantity keys; see TabAdetCaptions
    QButtonGroup *TabAdetKeys = nullptr;     // ids are the tab indexes 0 .. 14
    QLineEdit *TAdet = nullptr;
    QCheckBox *CBIade = nullptr;
    pos::KeypadButton *Button1 = nullptr;
    pos::PageBar *PCMenu = nullptr;          // "Grup", "Ürün"
    pos::TouchGrid *DBCUGrup = nullptr;
    pos::TouchGrid *DBCUrun = nullptr;
    QFrame *PMenuAlt = nullptr;
    QPushButton *BtnSiparisEt = nullptr;     // "Sipariş Et"
    pos::DBLabel *DBText2 = nullptr;         // URUNADI of the current bill line

    // Page 2: the bill
    QFrame *PAdisyonUst = nullptr;
    pos::TouchLabel *LMasa = nullptr;        // "Masa": switches the main menu
    pos::DBLabel *DBMODANO = nullptr;
    pos::DBLabel *DBGADI = nullptr;
    pos::DBLabel *DBMASANO = nullptr;
    pos::DBLabel *DBKISI = nullptr;
    QTableView *RDBD = nullptr;
    QFrame *PToplam = nullptr;
    pos::DBLabel *DBTOPLAM = nullptr;
    QCheckBox *DBFISLI = nullptr;
    QFrame *IslemP = nullptr;
    QPushButton *SBSil = nullptr;
    QPushButton *SBAzalt = nullptr;
    QPushButton *SBArtir = nullptr;
    QPushButton *SBIkram = nullptr;
    QFrame *PAdisyonTus = nullptr;
    QPushButton *BtnAdisyon = nullptr;
    QPushButton *BtnSiparis = nullptr;
    QPushButton *BtnOdemeAl = nullptr;
    QPushButton *BtnPKapat = nullptr;
    QFrame *Panel1 = nullptr;                // discount and service rates, hidden
    QComboBox *DBINDORAN = nullptr;
    QComboBox *DBSERVISORAN = nullptr;
    pos::DBLabel *DBINDTOPLAM = nullptr;
    pos::DBLabel *DBSERVISTUTAR = nullptr;

    // Datasets of the form
    TDDSet *tMasa = nullptr;
    TDDSet *tUGrup = nullptr;
    TDDSet *tDept = nullptr;
    TDDSet *tFolyo = nullptr;

    // Models of the grids
    pos::FieldColumnsModel *MasaModel = nullptr;
    pos::FieldColumnsModel *UGrupModel = nullptr;
    pos::FieldColumnsModel *UrunModel = nullptr;
    pos::FieldColumnsModel *SatirModel = nullptr;

    static const QStringList &TabAdetCaptions(); // "1", ",25", ... "."; index 15 is the empty tab
    static const QStringList &RateChoices();     // "0", "5", ... "100"

    // Lets the buttons and lists below root shrink to what a small touch screen leaves them.
    static void CompactButtons(QWidget *root);

    // True once the program is to end (login cancelled, close confirmed).
    bool Terminated() const { return m_terminated; }

    // Department, tables, layout
    void FormShow();
    void ApplySettings();
    void ApplyDepartment();
    void ParseDepartTab();
    void RefreshTables();
    // The colour of a table panel: the colour rule over the row's ADISYONKISI and STATU.
    QColor TablePanelColour(int row) const;
    // Shows the touch login modally; false when the program is to end.
    bool RunLogin();
    // Login, department set-up, page 0 and the menu: steps 2 to 5 of the show.
    void LoginAndDepartment();

    // Page changes of MR
    bool MRChanging(int from, int to);
    void MRChange(int from, int to);

    // Selects the tables page without refreshing the tables: the flows that do it refresh them
    // themselves, once.
    void SelectTablesPage();

    // Closing after the question; Close() closes without asking again.
    bool AskToClose(const QString &question);
    void CloseConfirmed();

public slots:
    // Table grid and department tabs
    void DBCMasaClick(int row);
    void DepartTabChange();

    // Main menu
    void almaParemetreleri1Click();
    void YazcTanmlar1Click();
    void anmlar1Click();
    void SalonMasaveGarsonBilgiGirii1Click();
    void BilgiGirii1Click();
    void RaporTasarm1Click();
    void OdaSe1Click();
    void Raporlar1Click();

    // Other handlers of the form
    void LMasaClick();
    void BtnPKapatClick();
    void DBTOPLAMClick();
    void DBFISLIClick();

    // Published handlers that no control is bound to
    void TPXRapClick();
    void TPGarsonClick();
    void TPXTahsClick();
    void TPXUrunSatClick();
    void TPXDeptClick();
    void TPCariBAClick();
    void GenelTablolar1Click();
    void GenelTablolar2Click();
    void NotOpenClick();
    void ReLoginClick();

    // Later work: order entry, order sending, bills, payment, room choice and transfer
    // (tfmain_actions.cpp).
    void ShowProducts();
    void AskOptions();
    void CheckLineEditable();
    void ShowTableActions();
    void SendOrdersOnPageLeave();
    void DBCUGrupClick(int row);
    void DBCUrunClick(int row);
    void TabAdetChange(int index);
    void Button1Click();
    void CBIadeClick();
    void DBText2Click();
    void SBSilClick();
    void SBArtirClick();
    void SBAzaltClick();
    void SBIkramClick();
    void RDBDDblClick();
    void BtnSiparisEtClick();
    void BtnSiparisClick();
    void BtnAdisyonClick();
    void BtnOdemeAlClick();
    void DBMODANOClick();
    void BakaSalonaTransfer1Click();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Construction (tfmain.cpp)
    void createDatasets();
    void createMenu();
    QWidget *createTablesPage();
    QWidget *createMenuPage();
    QWidget *createBillPage();
    QWidget *createBillHeader();
    QWidget *createBillButtons();
    QWidget *createRatePanel();
    void connectHandlers();
    // Layout (tfmain_layout.cpp)
    void applyButtonSettings();
    void applySizeSettings();
    void applyButtonHeights();
    void applyGridSettings();
    void sizeBillColumns();
    // Tables (tfmain_tables.cpp)
    void loadDepartmentTabs();
    void loadProductGroups();
    void readStandardRates();
    // Menu (tfmain_menu.cpp)
    void openModal(const QString &className);
    void runReport(const QString &fileName);
    // Rate panel (tfmain_pages.cpp)
    void rateEdited(QComboBox *box, const QString &field);
    void showFisli();

    bool m_shown = false;
    bool m_terminated = false;
    bool m_closeConfirmed = false;
    bool m_loadingTabs = false;
    bool m_refreshing = false;
    TFPosOdeme *m_payment = nullptr; // built on the first payment, shown again for every other
};

extern TFMain *FMain;

namespace pos {
// Registers the forms of the point of sale with the form registry.
void registerPosForms();
} // namespace pos
