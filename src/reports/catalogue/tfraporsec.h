#pragma once
// TFRaporSec ("Rapor Seç"): the catalogue of the second engine's reports of one list form. It
// lists the files of RPRTSR\<form>\, previews or prints the chosen report for every selected row
// of the list, and lets users of level 5 and above rename, remove, copy, design and create
// reports. The reports run on the host FFastReport3 that the list form created for it.
//
// Opened by class name (a user menu), no list form sets it up: it then keeps a host of its own
// and lists RPRTSR\<its Name>\; those reports have no list rows and read their rows through the
// detail SQL of their design ("SQLD" into frDB2, "SQLD2" into frDB3), without a master.
#include "core/dialogs/tfsimple.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAbstractItemView;
class QAction;
class QComboBox;
class QToolButton;
class TFFastReport3;

namespace reports {
class FileListBox;
}

class TFRaporSec : public TFSimple
{
    Q_OBJECT
public:
    explicit TFRaporSec(QWidget *parent = nullptr);
    ~TFRaporSec() override;

    reports::FileListBox *RFLB = nullptr;
    QFrame *TasPanel = nullptr;
    QAction *YenidenAdlandir = nullptr;
    QAction *RaporSil = nullptr;
    QAction *Kopyala = nullptr;
    QAction *Tasarim = nullptr;
    QAction *YeniRapor = nullptr;
    QComboBox *CBPrinter = nullptr;
    QAction *PrnYaziciSabitle = nullptr;
    QToolButton *SBPrnYaziciSabitle = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *SBYazdir = nullptr;

    // The list whose selected rows are printed (the list form's grid view).
    QPointer<QAbstractItemView> RowsView;

    // What the list form sets before the modal show: the host's designer opens and saves in the
    // catalogue folder, RFLB shows that folder (made when missing) with its first file chosen,
    // CBPrinter lists the printers, RowsView is the list.
    void SetUp(TFFastReport3 &host, const QString &folder, QAbstractItemView *rowsView);
    // The catalogue on its own: its own host (also FFastReport3 while none is open) and folder.
    void SetUpOnItsOwn();

    void FormShow() override;
    void BtnVazgecClick() override;
    void BitBtn1Click();
    void SBYazdirClick();
    void YenidenAdlandirExecute();
    void RaporSilExecute();
    void KopyalaExecute();
    void TasarimExecute();
    void YeniRaporExecute();
    void PrnYaziciSabitleClick();

private:
    void buildBody();
    QAction *panelAction(QWidget *panel, const QString &name, const QString &caption, void (TFRaporSec::*handler)());
    TFFastReport3 &host() const;
    // The chosen file into the host with the named memos filled; false when none is chosen.
    bool loadChosen();
    // Prepares the report for each row to present (the focused one when at most one is
    // selected) and hands it on; stops at the first row that is not presented.
    void runRows(const std::function<bool()> &present);

    std::unique_ptr<TFFastReport3> m_ownHost;
};

namespace reports {

// The catalogue folder of a list form: RPRTSR\<form name>\ below the program folder.
QString CatalogueFolder(const QString &formName);
// The station's fixed printer for the catalogue: "StdPrinter" / computer name + " Std Yazıcı".
QString CataloguePrinterKey();

} // namespace reports
