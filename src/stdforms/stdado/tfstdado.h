#pragma once
// TFStdAdo: the older list-and-record form base. One form shows one table on the data grid DBG
// (list page TSG), one record on the controls a subclass puts on Panel3 (record page TSR, with
// the optional record grid RDBD) and an optional detail table on DBD (detail page TSD). Its
// settings live in its layout file (layoutfile.h). Forms built on it bind DBG (and RDBD, DBD) to
// their own data sources in their constructor and override the handlers they change.
//
// The constructor builds the components and installs the handlers through the event table
// (script::setEvent), so an override in a subclass runs wherever the base's handler would.
// FormCreate runs once: at the first ListDataSet() call (the openers make it right after naming
// the form) or at the first show.
#include "core/forms/formopen.h"
#include "stdforms/stdado/listquery.h"
#include "stdforms/stdado/printdesign.h"

#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QTabBar;
class QTabWidget;
class QToolButton;
class TDDSet;

namespace core {
class DataSource;
}
namespace core::grid {
class DBGrid;
class GridView;
struct DrawCellInfo;
struct WheelInfo;
struct DBGridColumn;
} // namespace core::grid
namespace core {
class DataSet;
class Field;
}

class TFStdAdo : public QMainWindow, public core::ListFormAccess
{
    Q_OBJECT
public:
    explicit TFStdAdo(QWidget *parent = nullptr);
    ~TFStdAdo() override;

    // --- ListFormAccess: the dataset of DBG's data source (after FormCreate has run)
    TDDSet *ListDataSet() override;
    void setOpenMode(int mode) override;
    void setModalOpen(bool modal) override;

    void ensureCreated();
    bool created() const { return m_created; }
    void setVisible(bool visible) override;

    // --- components, as designed
    QGroupBox *Panel1 = nullptr;
    QLabel *LOGO = nullptr, *RapImg = nullptr, *LogImage = nullptr, *GuvenlikImage = nullptr;
    QPushButton *btncevir = nullptr;
    QGroupBox *PLogHelp = nullptr, *PHvL = nullptr;
    QToolButton *SBHelp = nullptr;
    QTabWidget *PC = nullptr;
    QWidget *TSG = nullptr;
    QPointer<QWidget> TSR;
    QPointer<QWidget> TSD;
    QGroupBox *Panel4 = nullptr;
    QPushButton *NewRec = nullptr, *EditRec = nullptr, *DeleteRec = nullptr, *SelectRec = nullptr,
                *CloneRec = nullptr, *BtnDetay = nullptr, *PrintRec = nullptr, *Report = nullptr,
                *btnFilitrele = nullptr, *BtnPost = nullptr, *SelectRecBYKCHE = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *PFilter = nullptr;
    QFrame *PFilitreSil = nullptr;
    QToolButton *SBSil = nullptr;
    core::grid::DBGrid *DBG = nullptr;
    QTabBar *TabG = nullptr;
    QGroupBox *GBALt = nullptr;
    QPushButton *BBul = nullptr;
    QLineEdit *EAra = nullptr;
    QLabel *LBul = nullptr, *LCount = nullptr;
    QCheckBox *cbTarihFiltreVar = nullptr;
    QLabel *EkFilitre = nullptr;
    QToolButton *SBEkFilitre = nullptr;
    QPointer<QFrame> Panel3;
    QPointer<QScrollArea> SCB;
    QPointer<core::grid::DBGrid> RDBD;
    QPointer<QFrame> PAltToplam;
    QPointer<QFrame> Panel5;
    QPointer<QPushButton> BitBtn10, KYaz, BitBtn22;
    QPointer<QFrame> Panel6;
    QPointer<QPushButton> BtnKaydet, BtnVazgec;
    QPointer<QFrame> Panel7, Panel8;
    QPointer<QPushButton> BtnAdd, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn9, BitBtn8, BitBtn1;
    QPointer<core::grid::DBGrid> DBD;
    QPointer<QGroupBox> GB1;
    QPointer<QToolButton> SpeedButton2;
    QPointer<QLineEdit> EAraD;
    QPointer<QLabel> LCountD, DBakiye;
    QMenu *PupM = nullptr;
    QAction *KaytTarihesiLog1 = nullptr, *RaporFormat1 = nullptr, *ListektsnOtomaikDizaynEt1 = nullptr,
            *YazdrFormat1 = nullptr, *DetayRaporFormu1 = nullptr, *DetayYazdrFormu1 = nullptr,
            *AlanlarListedenSe1 = nullptr, *ListeAlanlar1 = nullptr, *ListeAlanlarnKaydet1 = nullptr,
            *LanguageDesign1 = nullptr, *HepsiniSe1 = nullptr, *AktifParametreler1 = nullptr,
            *elefonRehberi1 = nullptr, *HesapMakinesi1 = nullptr, *YetkiTanmlar1 = nullptr,
            *RaporTasarm1 = nullptr;
    QMenuBar *StdMenu = nullptr;
    core::DataSource *dsDBG = nullptr;
    TDDSet *tDBG = nullptr;

    // --- the datasets the grids are bound to (null when unbound)
    TDDSet *listDataSet() const;
    TDDSet *recordGridDataSet() const;
    TDDSet *detailDataSet() const;
    // The layout file of this form (Tnm\<name>.tnm).
    QString layoutFilePath() const;
    // The detail caption with its placeholders filled from the current list record.
    QString ExpandedDetailCaption() const;

    // --- virtual operations of the base
    virtual void RecordNoShow();
    virtual void PCChange(QObject *sender);
    virtual void ListRefresh();

    // --- published handlers
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();
    virtual void FormDeactivate();
    // The form sees keys before its controls; a handler that sets key to 0 swallows it.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    virtual void PCResize();
    virtual void Panel8Resize();
    virtual void Panel4Resize();
    virtual void DBGridMouseWheel(QObject *sender, core::grid::WheelInfo &wheel);
    virtual int GetNumScrollLines();
    virtual void DBGDrawColumnCell(core::grid::DrawCellInfo &cell);
    virtual void DBDDrawColumnCell(core::grid::DrawCellInfo &cell);
    virtual void RDBDDrawColumnCell(core::grid::DrawCellInfo &cell);
    virtual void DBGExit();
    // Shows the detail page with its title (also at show time in open mode 2).
    virtual void BtnDetayClick();

    // --- the steps of the showing and opening
    virtual void OpenMainDataSet();
    virtual void FocusSearchBox();
    virtual void DropEmptyPages();
    virtual void ShowRecordGrid();
    virtual void ShowStartPage();
    virtual void SetFindCaption();
    virtual void ApplyUserRights(const QString &group, const QString &caption, QMenuBar *menu);
    virtual void RegisterFormCaption();

    // --- the layout file
    virtual void AlanlariOku();
    virtual void SetupGridColumn(core::grid::DBGrid *grid, core::grid::DBGridColumn &column, core::Field *field);
    // The filter edit of a list column on PFilter (built with the list's filters).
    virtual void SetupFilterEdit(const core::grid::DBGridColumn &column, core::Field *field);
    virtual void ReadTabSettings();
    virtual void ListeAlanlar1Click();
    virtual void ListeAlanlarnKaydet1Click();
    virtual void AlanlarListedenSe1Click();

    // --- the list's filters (tfstdado_filters.cpp, tfstdado_datefilter.cpp)
    virtual void btnFilitreleClick();
    virtual void GridDataControllerFilterChanged();
    virtual void PFilterDblClick();
    virtual void SBSilClick();
    virtual void SBEkFilitreClick();
    virtual void cbTarihFiltreVarClick();
    virtual void cbTarihFilterClick();
    virtual void dtpEFiltreCloseUp(QObject *sender);
    virtual void DBGTitleClick(const QString &fieldName);
    virtual void TabGChange();
    virtual void DBGMouseDown();
    virtual void GridEditValueChanged();
    // A grid view of a subclass sorted its columns: the view's dataset is ordered by their
    // field numbers and opened again.
    virtual void GridDataControllerSortingChanged(core::grid::GridView *view);

    // --- the search in the loaded rows (tfstdado_search.cpp)
    virtual void Bul();
    virtual void BBulClick();
    virtual void EAraKeyUp(int &key, Qt::KeyboardModifiers modifiers);
    virtual void EAraKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    virtual void EAraChange();
    virtual void HepsiniSe1Click();
    virtual void SelectRecClick();

    // The filter edit of a field on PFilter and the date filter's picker; null without one.
    QLineEdit *filterEdit(const QString &fieldName) const;
    QDateEdit *datePicker() const;
    // --- record page, detail page, editing and keys (tfstdado_edit*.cpp, tfstdado_keys.cpp,
    // tfstdado_recordform.cpp)
    // Shows the current list record on the record page (the list grid without one).
    virtual void RecordShow();
    virtual void NewRecClick();
    virtual void EditRecClick();
    virtual void KayitSil();
    virtual void CloneRecClick();
    // Refuses (nvx::Refusal) the first mandatory field left empty, while the form is visible.
    virtual void ZorunluAlanKontrol();
    // Saves the record; false when the database refused it (the reason has been shown).
    virtual bool BtnKaydetClick();
    virtual void BtnVazgecClick();
    virtual void BitBtn10Click();
    virtual void KYazClick();
    virtual void BtnPostClick();
    virtual void SatirSil();
    virtual void RDBDEnter();
    virtual void RDBDColEnter();
    virtual void DBGColEnter();
    // DBakiye from the detail dataset (when the detail page shows).
    virtual void SetBalanceLabel();
    virtual void BtnAddClick();
    virtual void BitBtn3Click();
    virtual void BitBtn4Click();
    virtual void BitBtn6Click();
    virtual void BitBtn9Click();
    virtual void BitBtn1Click();
    virtual void DBDExit();
    virtual void DBDDblClick();
    // The automatic record form on SCB (run by a subclass, not by the base).
    virtual void RFOlustur();
    virtual void LClickEvent(QObject *sender);

    // --- printing, templates and export (tfstdado_print.cpp, tfstdado_printcmds.cpp)
    // The record through the design ChooseReportForm names: a designed report or Tsr\<design>.Rpf.
    virtual void PrintRecClick();
    // The list through Tsr\<N8>.Lst, written from DBG when missing.
    virtual void ReportClick();
    // The detail record through Tsr\D<N7>.Rpf, written from the detail dataset when missing.
    virtual void BitBtn7Click();
    // The detail list to a spreadsheet, or through Tsr\D<N7>.Lst.
    virtual void BitBtn8Click();
    virtual void RaporFormat1Click();
    virtual void ListektsnOtomaikDizaynEt1Click();
    virtual void YazdrFormat1Click();
    virtual void DetayRaporFormu1Click();
    virtual void DetayYazdrFormu1Click();
    virtual void RaporTasarm1Click();
    virtual void RapImgClick();
    virtual void LOGOClick();
    // The record print's design from the layout file (printdesign.h); the chooser TFRPFSec when
    // "Raporlar" offers more than one.
    virtual stdforms::stdado::ReportFormChoice ChooseReportForm();
    // Writes the default list template of the grid unless Tsr\<N8>.Lst exists.
    virtual void WriteListDesign(core::grid::DBGrid *grid);
    // Writes the default record template of the dataset unless Tsr\<first 8 of name>.Rpf loads.
    virtual void EnsureRecordPrintDesign(core::DataSet *dataSet, const QString &name);

    // --- rights, record history (tfstdado_rights.cpp) and tools (tfstdado_tools.cpp)
    virtual void YetkiTanmlar1Click();
    virtual void GuvenlikImageClick();
    virtual void KaytTarihesiLog1Click();
    virtual void LogImageClick();
    virtual void elefonRehberi1Click();
    virtual void HesapMakinesi1Click();
    virtual void AktifParametreler1Click();
    virtual void LanguageDesign1Click();
    virtual void SBHelpClick();
    virtual void BtncevirClick();
    virtual void Manual1Click();

protected:
    // --- private state of the base
    bool ModalMode = false;
    QString ListWhere;
    int FilterLeft = 13;
    QString EditButtonColumn;
    QString AutoOpenColumn;
    QString TabField;
    QString TabFilter;
    bool DateFilterOn = false;
    bool DateFieldHasTime = false;
    QString DateFieldName;
    QString ListCaption, CardCaption, DetailCaption;
    int OpenMode = 0;
    bool ListWasOpen = false;
    bool RecordGridWasOpen = false;
    QStringList MandatoryFields;
    bool SaveAndNewRunning = false;

    // The caption the form is registered and its rights are kept under (not "TURAV").
    QString RightsCaption() const;
    // Makes the page active without the OnChange of PC, then runs PCChange once.
    void showPage(QWidget *page);
    // What the list query is built from: the list's columns with their filter texts, the sort
    // mark, the tab and extra filters and the dataset's e-properties.
    stdforms::stdado::ListQueryInput listQueryInput(const TDDSet *list) const;
    // The list's columns as shown (the default ones when none are set); as set while the list
    // has no fields.
    QList<core::grid::DBGridColumn> listColumns() const;
    // Posts a changed list record in open mode 0; refuses with "Kayıt yapılamadı : " when it cannot.
    void postPendingListEdit(TDDSet *list);
    // The keys of the list: Enter on PFilter, Up and Down in a date filter edit, Home and End.
    void listKeyDown(int &key);

private:
    // construction (tfstdado_build.cpp, tfstdado_pages.cpp)
    void buildTitle();
    void buildListPage();
    void buildRecordPage();
    void buildDetailPage();
    void buildMenus();
    void buildData();
    void installHandlers();
    // sizes (tfstdado_pages.cpp)
    void fitRecordPage();
    // editing (tfstdado_edit*.cpp)
    void installEditHandlers();
    // The modal result; a modal showing ends once the running handler has returned.
    void endModal(int result);
    bool m_endPending = false;
    void leaveRecordGrid();
    void enterInGrid(core::grid::DBGrid *grid);
    // Alt+Down to the grid, which drops down the list of its lookup cell.
    void openLookupList(core::grid::DBGrid *grid);
    // layout file (tfstdado_layout.cpp)
    void writeDefaultLayout(const QString &path);
    void readListColumns(const QString &path);
    void readDetailColumns(const QString &path);
    void readRecordGridColumns(const QString &path);
    void setupListColumn(core::grid::DBGridColumn &column, core::Field *field);
    // printing, rights and tools (tfstdado_print*.cpp, tfstdado_rights.cpp, tfstdado_tools.cpp)
    void installPrintHandlers();
    void installRightsHandlers();
    void installToolHandlers();
    // Creates Tsr beside the program when missing; refuses when it cannot.
    void ensureTsrFolder();
    // The system password, then the template in the text editor.
    void editTemplate(const QString &templateName);
    void openReportDesign();
    // filters (tfstdado_filters.cpp)
    void installFilterHandlers();
    void clearFilterStrip();
    void placeDateFilterPicker(QLineEdit *edit, const QString &fieldName);
    void stepFilterDate(QLineEdit *edit, int days);
    void placeDateFilterSwitch();

    bool m_created = false;
    bool m_centred = false;
    bool m_showPending = true;
    QString m_rightsCaption;
    bool m_switchBesideExtraFilter = false; // cbTarihFiltreVar placed by the extra filter's label
    // The kinds of the list columns' fields (by upper-cased name), kept while the layout is read.
    QHash<QString, stdforms::stdado::ListQueryColumn> m_columnKinds;
};
