#pragma once
// TFStdDev: the list-and-record form base. One form shows one table: the list page with its grid
// (grid mode: filters and sorting go to the server), the record page whose controls a subclass or
// the run-time designer puts on Panel3, and an optional detail page with a second grid. Its
// settings live in the form's FORMLAR row (formrow.h). Forms built on it bind DBG (and RDBD, DBD)
// to their own data sources in their constructor and override the handlers they change.
//
// The constructor only builds the components and installs the handlers (script::setEvent).
// FormCreate runs once: at the first ListDataSet() call (the openers make it right after naming
// the form) or at the first show, whichever comes first.
#include "core/forms/formopen.h"
#include "core/grid/filtercell.h"
#include "core/grid/gridfilter.h"

#include <QFrame>
#include <QGroupBox>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TDDSet;

namespace core {
class DataSource;
}
namespace core::grid {
class GridPrinter;
class GridReportLink;
class GridView;
class StdGrid;
} // namespace core::grid
namespace nvx {
class IniFile;
}
namespace stdforms {
class ButtonEdit;
class NullableDateEdit;
struct EnabledCommands;
} // namespace stdforms

class TFStdDev : public QMainWindow, public core::ListFormAccess
{
    Q_OBJECT
public:
    explicit TFStdDev(QWidget *parent = nullptr);
    ~TFStdDev() override;

    // --- ListFormAccess
    // The dataset of DBG's data source (after FormCreate has run).
    TDDSet *ListDataSet() override;
    void setOpenMode(int mode) override;
    void setModalOpen(bool modal) override;

    // Runs FormCreate when it has not run yet.
    void ensureCreated();
    bool created() const { return m_created; }
    void setVisible(bool visible) override;

    // --- pages (the record and detail pages may be freed at show time)
    QTabWidget *PC = nullptr;
    QWidget *TSG = nullptr;
    QPointer<QWidget> TSR;
    QPointer<QWidget> TSD;
    QLabel *RARIDUVER = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    core::grid::StdGrid *cxStdGrid = nullptr;
    core::grid::GridView *DBG = nullptr;
    QTabBar *TabG = nullptr;
    QGroupBox *GBAlt = nullptr;
    QLabel *LCount = nullptr;
    QPointer<QFrame> Panel3;
    QPointer<core::grid::StdGrid> cxStdRGrid;
    QPointer<core::grid::GridView> RDBD;
    QPointer<QGroupBox> PAltToplam;
    QPointer<QFrame> Panel5;
    QPointer<QFrame> Panel7;
    QPointer<core::grid::StdGrid> cxStdDGrid;
    QPointer<core::grid::GridView> DBD;
    QStatusBar *SBar = nullptr;
    QList<QLabel *> SBarPanels;
    QMenuBar *StdMenu = nullptr;

    // --- data
    core::DataSource *dsDBG = nullptr;
    TDDSet *tDBG = nullptr;
    TDDSet *TDBD = nullptr;
    core::DataSource *dsDBD = nullptr;

    // --- printing settings
    core::grid::GridPrinter *dxStdPrinter = nullptr;
    core::grid::GridReportLink *dxStdCPLink1 = nullptr;
    QObject *dsStdPageStp = nullptr;
    QObject *dxStdPrintStyleMgr = nullptr;

    // --- popups and menus
    QMenu *cxGridPMenu = nullptr;
    QMenu *cxGPM = nullptr;
    QMenu *cxGPopM = nullptr;
    QMenu *DBDPop = nullptr;
    QMenu *DBGPop = nullptr;
    QMenu *mnuSTools = nullptr;
    QMenu *pMnuAraclar = nullptr;
    QMenu *PMnuListele = nullptr;
    QMenu *DiliDeitir1 = nullptr;
    QAction *btnKaydetYeni = nullptr;
    QAction *btnFormKapat = nullptr;
    QAction *BBmenuOlustur = nullptr;

    // --- actions (StdActList)
    QObject *StdActList = nullptr;
    QAction *AEkle = nullptr, *AYenile = nullptr, *ASil = nullptr, *ASec = nullptr, *ACogalt = nullptr,
            *ADetay = nullptr, *AYazdir = nullptr, *AListele = nullptr, *AFilitre = nullptr, *Kapat = nullptr,
            *Araclar = nullptr, *AYetkiler = nullptr, *AYetkiler2 = nullptr, *AKayitGecmisi = nullptr,
            *AKayitGecmisi2 = nullptr, *ARaporlama = nullptr, *AExceleGonder = nullptr, *ATextGonder = nullptr,
            *AHTMLGonder = nullptr, *AXMLGonder = nullptr, *AFormTasKaydet = nullptr, *AFormTasAc = nullptr,
            *ATumunuSec = nullptr, *ATumBirak = nullptr, *AOtoKolonGenis = nullptr, *AKolonTasSifirla = nullptr,
            *AEkranaSig = nullptr, *ARecSatirSil = nullptr, *AKaydet = nullptr, *AElExcel = nullptr,
            *ADexcel = nullptr, *ADgeri = nullptr, *ADYenile = nullptr, *ADYazdir = nullptr, *AZorunlu = nullptr,
            *AFormDizayn = nullptr, *AFormSil = nullptr, *AMenuTasarim = nullptr, *AShowSQL = nullptr,
            *AOnceki = nullptr, *ASonraki = nullptr, *AIlkKayit = nullptr, *ASonKayit = nullptr,
            *ACopyClip = nullptr, *AOtoEdit = nullptr, *AGor = nullptr, *ADilTablo = nullptr, *AEnglish = nullptr,
            *ATurkish = nullptr, *AGerman = nullptr, *ARussian = nullptr, *Action1 = nullptr;

    // --- bars (BM)
    QObject *BM = nullptr;
    QToolBar *BMBarCaption = nullptr;
    QToolBar *BMBarSmlStd = nullptr;
    QToolBar *PStdT = nullptr;
    QToolBar *BMBarDBNav = nullptr;
    QLabel *mnuFormCaption = nullptr;
    QLabel *mnuRecInfo = nullptr;
    stdforms::ButtonEdit *BESubeler = nullptr;
    stdforms::NullableDateEdit *SDTP1 = nullptr;
    stdforms::NullableDateEdit *SDTP2 = nullptr;
    QToolButton *dxbbFilter = nullptr;

    // --- designer and styles
    QObject *VemkoDesigner = nullptr;
    QObject *cxStyleRepository1 = nullptr;
    QObject *cxStyle1 = nullptr;

    // --- the grid, view and dataset of the page in front, found on demand
    QWidget *ActiveGrid() const;
    core::grid::GridView *ActiveView() const;
    TDDSet *ActiveDataSet() const;

    // The detail caption with its placeholders filled from the list dataset's current record.
    QString ExpandedDetailCaption() const;

    // --- virtual operations of the base
    // Called at the end of every list refresh: the list's record count goes to the hidden LCount.
    virtual void RecordNoShow();
    // The page change; also the OnChange of PC.
    virtual void PCChange(QObject *sender);
    // Builds the list's conditions and (re)opens the list dataset.
    virtual void ListRefresh();

    // --- published handlers and methods
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormCloseQuery(bool &canClose);
    virtual void FormClose();
    virtual void FormResize();
    virtual void FormDeactivate();
    virtual void tDBGBeforeOpen();
    virtual void TDBDBeforeOpen();
    // Reads the form's FORMLAR row (making it with defaults when missing) and applies it.
    virtual void ReadFormValues();
    // Restores the grid layouts of DBG, RDBD and DBD.
    virtual void AlanlariOku();
    // The mandatory check before saving; empty in the base.
    virtual void ZorunluAlanKontrol();
    // Opens the detail page (PCChange opens the detail dataset).
    virtual void BtnDetayClick();
    // The rights of the user's group for the form's caption on its actions and menu.
    virtual void ApplyUserRights(const QString &group, const QString &caption, QMenuBar *menu);
    // A label's double-click: a new caption kept in the FORMLAR row.
    virtual void RenameLabel(QLabel *label);
    // The first opening of the list at show time.
    void OpenMainDataSet();
    // Runs a routine of the form's script; false when it has none. Its error is shown, never
    // passed on: no script stops a show, a post, a deletion or a close.
    bool RunScriptEvent(const QString &routine);

    // --- list refresh and filters (tfstddev_refresh.cpp, tfstddev_filter.cpp, tfstddev_tabs.cpp)
    // The list grid's filter is about to change: it becomes GridFilterWhere and the list is refreshed.
    virtual void DBGDataControllerFilterBeforeChange(const core::FilterCriteria &filter, TDDSet *dataSet,
                                                     const QString &filterText);
    // The list grid's filter changed: nothing more to do.
    virtual void DBGDataControllerFilterChanged();
    // The list grid's sort changed: the sorted data columns become the list's ORDER BY.
    virtual void DBGDataControllerSortingChanged(core::grid::GridView *view);
    // Every column of the three grids: a lookup column's filter cell is plain text, typed.
    virtual void DBGClmGetPropertiesForEdit(const QString &fieldName, core::grid::FilterCellProperties &properties);
    virtual void TabGChange();
    // AFilitre and dxbbFilter: the list refreshed, or the detail dataset opened again.
    virtual void AFilitreExecute();
    // The first date later than the second moves the second.
    virtual void SDTP1Change();
    virtual void BESubelerPropertiesButtonClick();
    // Bound to nothing in the base; forms built on it bind them by name.
    virtual void mnuTarihEsitleClick();
    virtual void mnuilktarihesitleClick();
    virtual void SpeedButton2Click();

    // --- printing, exports, report design and grid layouts (tfstddev_print.cpp,
    // tfstddev_export.cpp, tfstddev_layout.cpp, tfstddev_templates.cpp)
    // "Ya&zdır": the report catalogue of RPRTSR\<Name>\ with the form's datasets on a new host.
    virtual void AYazdirExecute();
    virtual void ADYazdirExecute();
    // "&Listele": the print preview of the grid in front.
    virtual void AListeleExecute();
    // "Rapor Tasarım": the report design front end on the SQL of the page in front.
    virtual void ARaporlamaExecute();
    // Exports of the grid in front to Temp\<caption>.<extension>, opened a second later.
    virtual void AExceleGonderExecute();
    virtual void AHTMLGonderExecute();
    virtual void AXMLGonderExecute();
    virtual void ATextGonderExecute();
    // The framework's spreadsheet export of the page in front, of the detail, of a non-empty detail.
    virtual void AElExcelExecute();
    virtual void ADexcelExecute();
    virtual void BtnDExcelClick();
    // The statements of the list, detail and record grid and the database, shown.
    virtual void AShowSQLExecute();
    // Layouts of DBG, RDBD and DBD in LayoutFile.
    virtual void ListeAlanlariniKaydet();
    virtual void AFormTasKaydetExecute();
    virtual void AKolonTasSifirlaExecute();
    virtual void AOtoKolonGenisExecute();
    virtual void AEkranaSigExecute();
    // Bound to nothing in the base: the list through its text template, and the templates edited.
    virtual void ReportClick();
    virtual void KYazClick();
    virtual void RaporFormat1Click();
    virtual void YazdrFormat1Click();
    virtual void DetayRaporFormu1Click();
    virtual void DetayYazdrFormu1Click();
    virtual void ListektsnOtomaikDizaynEt1Click();
    // The form's title as shown in its caption bar.
    QString CurrentTitle() const;

protected:
    // --- private state of the base
    QString GridFilterWhere;
    std::unique_ptr<TDDSet> FormSettings;
    nvx::IniFile *LayoutIni = nullptr;
    bool CanEkle = true, CanYenile = true, CanSil = true, CanSec = true, CanCogalt = true;
    QString MaxRecords;
    bool ModalMode = false;
    QString LayoutFile;
    QString ReportFolder;
    QString TabField;
    QString DateRangeFilter;
    QString TabFilter;
    int TabWidth = 0;
    QString TabSql;
    QString TabValues;
    bool DateFilterOn = false;
    QString DateFieldName;
    QString ListCaption, CardCaption, DetailCaption;
    int OpenMode = 0;
    QString RequiredFields;
    bool NavigatingSave = false;
    QPointer<TDDSet> MainDataSet;
    QPointer<TDDSet> RecordGridDataSet;
    QPointer<TDDSet> DetailDataSet;

    // The dataset of DBG's data source; tDBG when it is no TDDSet.
    TDDSet *listGridDataSet() const;
    // Makes the page active without the OnChange of PC, then runs PCChange once.
    void showPage(QWidget *page);

private:
    // construction (tfstddev_build.cpp, tfstddev_bars.cpp)
    void buildPages();
    void buildData();
    void buildActions();
    void buildMenus();
    void buildBars();
    void buildOthers();
    void installHandlers();
    // creation (tfstddev_create.cpp)
    void initialState();
    void attachDesigner();
    void buildValueTabs();
    void registerFormCaption();
    // settings row (tfstddev_settings.cpp)
    QVariant settingsValue(const QString &column) const;
    void applyWindowSettings();
    void applyDateField();
    void applyLabelCaptions();
    void applyRequiredFields();
    void bindLabels();
    // showing (tfstddev_show.cpp)
    void focusStartControl();
    void freeUnusedPages();
    void showStartPage();
    void applyLanguage();

    bool m_created = false;
    bool m_centred = false;
    QPointer<QObject> m_barHideKeeper;
    bool m_showPending = true;

    // printing, exports and layouts (tfstddev_print.cpp, tfstddev_export.cpp, tfstddev_layout.cpp)
    void installPrintHandlers();
    void saveBeforePrint(TDDSet *list);
    QString exportPath(const QString &extension) const;
    void openExportLater(const QString &path);
    using GridWriter = bool (*)(const core::grid::GridView &view, const QString &path, const QString &title,
                                QString *error);
    void exportGridInFront(const QString &extension, GridWriter write);
    void restoreLayout(core::grid::GridView *view, const nvx::IniFile *ini);

    // list refresh and filters (tfstddev_refresh.cpp, tfstddev_filter.cpp)
    void installFilterHandlers();
    void postPendingListEdit(TDDSet *list);
    void refreshShownPage();
    QString listBranchCondition(TDDSet *list);
    template <typename Fn>
    void openList(TDDSet *list, Fn &&open);
    // The first opening at show time leaves its errors to OpenMainDataSet.
    bool m_firstOpening = false;
    // The fields of tDBG and of the list when they were last open: a closed dataset has none,
    // and the branch condition must not fall away while the list is closed for a new order.
    QStringList m_ownFieldNames;
    QStringList m_listFieldNames;
    // ===== Record editing, navigation, the detail page, mandatory fields and the keyboard
    // (tfstddev_edit*.cpp); installEditHandlers installs them with script::setEvent.
public:
    // The record page in front (or the list grid editing its focused cell without one).
    virtual void RecordShow();
    virtual void AEkleExecute();
    virtual void AYenileExecute();
    virtual void DBGCellDblClick();
    virtual void AGorExecute();
    virtual void ASecExecute();
    virtual void ACogaltExecute();
    virtual void CloneRecClick();
    virtual void ASilExecute();
    virtual void KayitSil();
    virtual void AKaydetExecute();
    virtual void BtnVazgecClick();
    virtual void KapatExecute();
    virtual void btnKaydetYeniClick();
    virtual void btnFormKapatClick();
    virtual void BtnPostClick();
    virtual void AIlkKayitExecute();
    virtual void AOncekiExecute();
    virtual void ASonrakiExecute();
    virtual void ASonKayitExecute();
    // Update handlers: each enables its action by the list's state and the user's rights.
    virtual void AEkleUpdate();
    virtual void AYenileUpdate();
    virtual void ASilUpdate();
    virtual void ASecUpdate();
    virtual void ACogaltUpdate();
    virtual void AKaydetUpdate();
    virtual void AOncekiUpdate();
    virtual void ASonrakiUpdate();
    virtual void AIlkKayitUpdate();
    virtual void ASonKayitUpdate();
    virtual void tDBGAfterScroll();
    virtual void DBGFocusedRecordChanged(QObject *sender);
    virtual void DBGFocusedItemChanged(QObject *sender);
    virtual void dsDBGStateChange();
    // Record grid and detail page.
    virtual void cxStdRGridEnter();
    virtual void RDBDEnter();
    virtual void ARecSatirSilExecute();
    virtual void ADetayExecute();
    virtual void ADgeriExecute();
    virtual void ADYenileExecute();
    virtual void cxBtnHazirlaClick();
    virtual void BtnDEkleClick();
    virtual void BtnDSilClick();
    virtual void BtnDCogaltClick();
    virtual void DBDExit();
    // Selection, clipboard, editing in the list and mandatory fields.
    virtual void ATumunuSecExecute();
    virtual void ATumBirakExecute();
    virtual void HepsiniSe1Click();
    virtual void ACopyClipExecute();
    virtual void AOtoEditExecute();
    virtual void AZorunluExecute();
    virtual void DBGTitleClick();
    // Keys: the form sees them first; a handler that sets key to 0 swallows it.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void DBGEditKeyDown(int &key, Qt::KeyboardModifiers shift);
    // Runs the update handlers of the actions now; the form runs them when idle after a change.
    void UpdateActions();

protected:
    // MainDataSet once created, else the list grid's dataset.
    TDDSet *listData() const;
    // The page is the one in front (false for a freed page).
    bool pageInFront(const QWidget *page) const;
    // Runs the update handlers when the event loop is next idle.
    void scheduleActionUpdate();

private:
    void installEditHandlers();
    // The form is going: its handlers run no more (its children still raise events as they go).
    void stopEditHandlers();
    // The enabling rules applied to the list dataset, the page and the rights.
    stdforms::EnabledCommands enabledCommands() const;
    void followForActionUpdates();
    void navigate(const std::function<void(TDDSet *)> &move);
    void showRecordPosition(const TDDSet *ds);
    void deleteSelected(core::grid::GridView *view, TDDSet *ds, bool translateErrors);
    void cloneCurrent(TDDSet *ds, bool detailRules);
    void cancelChanges(TDDSet *ds);
    void endForm(int modalResult);
    void enterRecordGrid(bool checkRequired);
    void leaveRecordGrid();
    bool enterActsAsTab(QWidget *focus);

    QTimer *m_actionIdle = nullptr;
    bool m_ended = false; // a save or a cancel ended the form
    std::shared_ptr<bool> m_editAlive = std::make_shared<bool>(true);

    // ===== Rights, record history, languages, label captions, design commands and script hooks
    // (tfstddev_rights.cpp, tfstddev_language.cpp, tfstddev_design.cpp); installRightsHandlers
    // binds those the base binds. ApplyUserRights, RenameLabel and RunScriptEvent are above.
public:
    // The rights editor on the form's rows (and the older editor), after the system password.
    virtual void AYetkilerExecute();
    virtual void YetkiTanmlar1Click();
    // The log of the record in front (the list's current record for the second).
    virtual void AKayitGecmisiExecute();
    virtual void KaytTarihesiLog1Click();
    // The form's captions in English, German, Russian or back in Turkish (LANGCAPT).
    virtual void AEnglishExecute();
    virtual void AGermanExecute();
    virtual void ARussianExecute();
    virtual void ATurkishExecute();
    virtual void German1Click();
    virtual void Russian1Click();
    virtual void urkish1Click();
    // The language table: filled with the form's captions on first use, then its editor.
    virtual void ADilTabloExecute();
    virtual void LanguageDesign1Click();
    // RenameLabel for the label that sent it.
    virtual void Label20DblClick(QObject *sender);
    // Design commands.
    virtual void AFormDizaynExecute();
    virtual void AFormSilExecute();
    virtual void AFormTasAcExecute();
    virtual void AMenuTasarimExecute();
    virtual void ADizaynExecute();
    // The record routines of the form's script around the list dataset's posts and deletions.
    virtual void tDBGBeforePost();
    virtual void tDBGAfterPost();
    virtual void tDBGBeforeDelete();
    virtual void tDBGAfterDelete();
    // Tools bound to nothing in the base.
    virtual void Manual1Click();
    virtual void elefonRehberi1Click();
    virtual void HesapMakinesi1Click();

private:
    void installRightsHandlers();
    void applyCommandRights(const QString &group, const QString &caption);
    void applyMenuRights(const QString &group, const QString &caption, QMenuBar *menu);
    void applyInPlaceEditing();
    void openRightsEditor(const QString &className);
    void openRecordHistory(TDDSet *ds);
    void applyLanguageCaptions(const QString &language);
    void fillLanguageTable();
    void resetStoredDesign();
};
