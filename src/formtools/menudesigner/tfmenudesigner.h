#pragma once
// TFMenuDesigner ("Menü Tasarım"): the modal editor of a list form's user menu items, the TDMENU
// rows of the form. It shows the form's menu as a tree (caption, component name, MENUID, command),
// lets the user add, rename, move and remove items and edit an item's command in the script
// window, and on closing with "Tamam" writes the tree back to TDMENU in one transaction.
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
class TDDSet;
class TMoravinDesigner;

namespace formtools {
class MenuTree;
}

class TFMenuDesigner : public QDialog
{
    Q_OBJECT
public:
    // The columns of a node.
    enum Column { ColCaption = 0, ColName = 1, ColMenuId = 2, ColCommand = 3 };
    // The results of the two buttons.
    enum Result { ResultOk = 1, ResultCancel = 2 };

    explicit TFMenuDesigner(QWidget *parent = nullptr);
    ~TFMenuDesigner() override;

    // The form whose menu is designed and that menu; without a menu, the form's "StdMenu" (for a
    // TFStdDev) or "MM" is used when the window is shown.
    void SetUp(QWidget *form, QMenuBar *menu);

    // --- components ---
    formtools::MenuTree *Tree = nullptr;
    ::QMenu *PopupMenu1 = nullptr;
    QAction *YeniMenEkle1 = nullptr;    // "Yeni Menü Ekle"
    QAction *YeniAltMenEkle1 = nullptr; // "Yeni Alt Menü Ekle"
    QAction *Sil1 = nullptr;            // "Sil"
    QAction *KaynakKodunuOlutur1 = nullptr; // "Kaynak Kodunu Oluştur/Göster"
    QPushButton *BtnTamam = nullptr;    // result 1
    QPushButton *BtnIptal = nullptr;    // result 2
    TMoravinDesigner *VemkoDesigner = nullptr;
    TDDSet *QMenu = nullptr;            // TDMENU rows of the form

    // MENUIDs (as text) of the stored items removed since the window opened; their rows are
    // deleted by the save.
    QStringList RemovedIds;

    // --- handlers ---
    void FormShow();
    // Asks and saves when the window closes with "Tamam"; false keeps it open.
    bool FormCloseQuery();
    void QMenuBeforeOpen();
    bool TreeEditing(QTreeWidgetItem *node, int column) const;
    bool TreeDragOver(QTreeWidgetItem *over) const;
    void PopupMenu1Popup();
    void YeniMenEkle1Click();
    void YeniAltMenEkle1Click();
    void Sil1Click();
    void KaynakKodunuOlutur1Click();

    // A node for the menu item under parent (top level when null), with its sub-items; null for
    // an item that is skipped (a designed command).
    QTreeWidgetItem *AddMenuItemNode(QAction *item, QTreeWidgetItem *parent);
    // Writes the node's row and then those of its children (MENUID of a new row into column 2).
    void SaveMenuNode(QTreeWidgetItem *node);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void reject() override;

private:
    void buildComponents();
    void buildPopup();
    QTreeWidgetItem *newNode(QTreeWidgetItem *parent);
    // The deletions and every node in one transaction; false after a failure (shown), with the
    // tree and QMenu as they were before.
    bool saveMenus();
    void deleteRemovedRows();

    QPointer<QWidget> m_form;
    QPointer<QMenuBar> m_menu;
};

// Creates TFMenuDesigner for the form and its menu, shows it modally and frees it; true when it
// closed with "Tamam". Stored commands run for every user, so the system password is asked
// first unless the caller has just asked it; refused, nothing is shown.
bool ShowMenuDesigner(QWidget *form, QMenuBar *menu, bool passwordAsked = false);

namespace formtools {
// Installs ShowMenuDesigner into the list forms' hook (core/forms/formhooks.h).
void InstallMenuDesigner();
} // namespace formtools
