#pragma once
// TFRaporTas ("Rapor Tasarim "): the report design front end. Memo line 1 is the SQL that
// "F2 SQL Çalıştır" runs into the grid DBG; the lines below it are the text design. The form
// writes a template from the grid's columns, tries the report in the query form, saves the memo
// as a report file under Rpr\, lists and exports the result, keeps grid designs with their SQL
// under RprX\ and offers a small query builder. While it is shown, QueryFormActive is on.
#include "platform/text/textfile.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class TDDSet;

namespace core {
class DataSource;
}
namespace core::grid {
class GridFooter;
class GridReportLink;
class GridView;
class StdGrid;
}
namespace reports::design {
class SqlWizard;
}

class TFRaporTas : public QDialog
{
    Q_OBJECT
public:
    explicit TFRaporTas(QWidget *parent = nullptr);
    ~TFRaporTas() override;

    // Main menu and its keys.
    QMenuBar *STdMenu = nullptr;
    QMenu *Sistem1 = nullptr;
    QAction *YeniRaporaBala1 = nullptr;
    QAction *ListeyiEditEt1 = nullptr;
    QAction *FontDeitir1 = nullptr;
    QAction *ktlarEkrandaGster1 = nullptr;
    QAction *ktlarDOSModundaYazdr1 = nullptr;
    QAction *XMLOlarakKaydet1 = nullptr;
    QAction *Kapat1 = nullptr;
    QAction *RaporuYkle1 = nullptr;           // F1
    QAction *N2RaporuYkle1 = nullptr;         // F2
    QAction *ablonuOlutur1 = nullptr;         // F3
    QAction *N3RaporuGster1 = nullptr;        // F4
    QAction *N4RaporTasarmnKaydet1 = nullptr; // F5
    // Memo popup.
    QMenu *PPM = nullptr;
    QAction *SQLOlutur2 = nullptr;
    QAction *TasarmHazrla1 = nullptr;
    QAction *SeciliSatirlariBirlestir1 = nullptr;
    QAction *SeciliSatirlariBuyukHarfeCevir1 = nullptr;
    // Tool bar.
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton6 = nullptr; // new
    QToolButton *ToolButton9 = nullptr; // choose
    QToolButton *ToolButton1 = nullptr; // run
    QToolButton *ToolButton2 = nullptr; // show
    QToolButton *ToolButton7 = nullptr; // save
    QToolButton *ToolButton5 = nullptr; // close
    QComboBox *tableCB = nullptr;
    QLabel *RCLABEL = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BtnAlanSec = nullptr;
    QCheckBox *cb1 = nullptr;
    QCheckBox *CBOto = nullptr;
    // Pages.
    QTabWidget *PC = nullptr;
    QWidget *TabTasarim = nullptr;
    QWidget *TabSihirbaz = nullptr;
    QWidget *TabData = nullptr;
    QLineEdit *EBaslik = nullptr;
    QLabel *LCetvel = nullptr; // the ruler over the memo
    QPlainTextEdit *MM = nullptr;
    core::grid::StdGrid *cxStdGrid = nullptr;
    core::grid::GridView *DBG = nullptr;
    core::grid::GridFooter *DBGFooter = nullptr;
    core::grid::GridReportLink *dxComponentPrinter1Link1 = nullptr;
    QPushButton *cxButton10 = nullptr;
    reports::design::SqlWizard *Sihirbaz = nullptr;
    core::grid::GridView *dbg2 = nullptr;
    // Actions and their buttons.
    QAction *AExceleGonder = nullptr;
    QAction *AYazdir = nullptr;
    QAction *HTMLGonder = nullptr;
    QAction *OtoKolonGenis = nullptr;
    QAction *AKaydet = nullptr;
    QAction *AYukle = nullptr;
    QAction *AMoravinExcel = nullptr;
    QAction *ASQLRun = nullptr;
    // The query and its data source.
    TDDSet *q = nullptr;
    core::DataSource *ds = nullptr;

    // --- memo
    QStringList memoLines() const;
    QString memoLine(int index) const;
    // Replaces the line (lines missing before it are added empty).
    void setMemoLine(int index, const QString &text);

    // --- handlers, bound by name through the event table
    void FormCreate();
    void FormShow();
    void FormClose();
    void RaporuYkle1Click();
    void N2RaporuYkle1Click();
    void TasarmHazrla1Click();
    void N3RaporuGster1Click();
    void N4RaporTasarmnKaydet1Click();
    void SQLOlutur2Click();
    void BtnAlanSecClick();
    void TableCBDropDown();
    void BitBtn1Click();
    void SeciliSatirlariBirlestir1Click();
    void SeciliSatirlariBuyukHarfeCevir1Click();
    void FontDeitir1Click();
    void ktlarEkrandaGster1Click();
    void ktlarDOSModundaYazdr1Click();
    void ListeyiEditEt1Click();
    void XMLOlarakKaydet1Click();
    void AExceleGonderExecute();
    void HTMLGonderExecute();
    void AMoravinExcelExecute();
    void AYazdirExecute();
    void OtoKolonGenisExecute();
    void CBOtoClick();
    void cb1Click();
    void cxButton10Click();
    void PCChange();
    void AKaydetExecute();
    void AYukleExecute();
    void Button1Click();
    void BtnTasGonderClick();
    void YeniRaporaBala1Click();
    void ToolButton5Click();
    void Kapat1Click();

    // q closed and opened on the table without rows: its fields, for the field chooser and the
    // structure text.
    void openTableFields(const QString &table);

    // The grid design file of a title: RprX\ + title; refuses a title that is no plain name.
    static QString designPath(const QString &title);

protected:
    void done(int result) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildDesignPage();
    void buildDataPage();
    void buildActions();
    void bindHandlers();
    void showQuery(TDDSet *query);
    void allFieldsAsColumns();
    QString exportPath(const QString &extension) const;

    nvx::TextEncoding m_encoding = nvx::TextEncoding::Utf8;
    bool m_listEditing = false;
};

// The form while it exists (the field chooser works on it).
extern QPointer<TFRaporTas> FRaporTas;
