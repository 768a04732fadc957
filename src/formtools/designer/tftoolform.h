#pragma once
// TFToolForm ("Vemko Form Designer"): the small stay-on-top window of design mode. A palette of
// the classes the designer can insert, buttons for the clipboard, deletion, locking, alignment,
// sizes and tab order, the script window and the save. It keeps what the user touched, so the
// save writes only the controls that changed and deletes the rows of deleted ones; closing it
// (Escape, or its touch target at the top right) frees it, and its destruction ends design mode.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;
class QTabWidget;
class QToolButton;
class TEDesigner;
class TMoravinDesigner;

namespace core {
class DataSet;
}

// The glyphs of the "Standard" palette page, 32 by 32, one per class in the page's order.
class ToolImageList : public QObject
{
    Q_OBJECT
public:
    explicit ToolImageList(QObject *parent = nullptr);
    int width() const { return 32; }
    int height() const { return 32; }
    int count() const { return int(m_images.size()); }
    QPixmap image(int index) const;

private:
    QList<QPixmap> m_images;
};

class TFToolForm : public QWidget
{
    Q_OBJECT
public:
    // The palette pages and their classes, in order.
    struct PalettePage {
        QString caption;
        QStringList classes;
    };
    static const QList<PalettePage> &palettePages();

    // Owned by the application; linked to the designer component of the designed form.
    explicit TFToolForm(TMoravinDesigner *designer);
    ~TFToolForm() override; // FormDestroy

    TMoravinDesigner *designer() const;
    TEDesigner *FormDesigner() const;
    // The speed button with this hint; null when there is none.
    QToolButton *button(const QString &hint) const;

    // --- components ---
    QTabWidget *pgcMain = nullptr;
    ToolImageList *ImageList1 = nullptr;
    QMenu *pmnMain = nullptr; // attached to nothing

    // --- state ---
    QString PaletteClass;                    // the class the next click inserts; empty: none
    QString RemovedNames;                    // 'a','b': quoted names of controls deleted since the last save
    QList<QPointer<QWidget>> ChangedControls; // added, moved or sized since the last save; never "Panel3"
    core::DataSet *DetailSet = nullptr;       // writes FORMDETAY rows during a save

    // --- handlers ---
    void sbtOpenClick();
    void sbtSaveClick();
    void eveCut();
    void eveCopy();
    void evePaste();
    void eveDelete();
    void eveSelectAll();
    // fromButton: the click toggled the button itself; otherwise (the popup) it is toggled here.
    void eveLock(bool fromButton);
    void eveAlign();
    void sbtSizeClick();
    void eveTabOrder();
    void sbtAboutClick();
    void sbtSetupClick();
    void sbtPaletteButtonClick(QToolButton *button);
    void FormDesignerSelectControl(QWidget *control);
    void FormDesignerKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormDesignerAddControl(QWidget *control);
    void FormDesignerMoveSizeControl(QWidget *control);
    void FormDesignerDeleteControl(QWidget *control);
    // A control renamed in the inspector: its row under the old name goes at the next save.
    void FormDesignerRenameControl(QWidget *control, const QString &oldName);
    // True when the window may close: nothing unsaved, or the question answered No, or Yes and
    // the save went through.
    bool FormCloseQuery();
    void FormClose();

    // Stores the design: deletions, changed controls, script, event bindings and window state,
    // in one transaction. False (and the lists kept) when nothing was stored.
    bool SaveDesign();
    // Something the save would store: changed or deleted controls, or an edited script.
    bool hasUnsavedChanges() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildButtons();
    void buildPalette();
    void buildCloseTarget();
    void buildPopup();
    void wireDesigner();
    QToolButton *addSpeedButton(const QString &name, const QString &hint, int column, int row);
    QString scriptText() const;
    void writeChangedControls();
    void noteChanged(QWidget *control);
    // Appends the quoted name to RemovedNames.
    void noteRemoved(const QString &name);

    QPointer<TMoravinDesigner> m_designer;
    QPointer<QWidget> m_fieldList;
    QString m_savedScript; // the script text when design mode started, or the last save stored
    QString m_savedEvents; // the event bindings likewise
};

// The open tool window; null while none is.
extern QPointer<TFToolForm> FToolForm;
