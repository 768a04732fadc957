#pragma once
// TFSimple: the base of the framework's small modal dialogs. A title panel with the help button,
// a body for the derived dialog and a button row with save and cancel. It applies the rights
// table to its save button when configured, records its caption for the rights editors, turns
// Enter into "next field" and drops its tab when it was opened as one.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;


class TFSimple : public QDialog
{
    Q_OBJECT
public:
    explicit TFSimple(QWidget *parent = nullptr);

    QFrame *Panel2 = nullptr;       // title panel
    QLabel *Panel2Caption = nullptr; // the caption shown on the title panel
    QToolButton *SBHelp = nullptr;
    QFrame *Panel3 = nullptr;       // body, filled by derived dialogs
    QFrame *Panel1 = nullptr;       // button row
    QFrame *Panel44 = nullptr;
    QPushButton *BtnPost = nullptr;
    QPushButton *BtnVazgec = nullptr;

    // The result BtnPost ends the dialog with; 0 leaves the dialog open.
    int BtnPostResult = QDialog::Accepted;

    // Handlers; derived dialogs call the base first from their own.
    virtual void FormShow();
    // True when the key was used (Enter moved the focus).
    virtual bool FormKeyDown(QKeyEvent *event);
    virtual void BtnPostClick();
    virtual void BtnVazgecClick();
    virtual void SBHelpClick();
    virtual void FormClose();

    // Applies the rights of the user's group for this caption to the save button and the
    // data-aware controls (only while the security switch is on).
    void ApplyRights();
    // The status text of a rights check (the program has no status bar to show it in).
    QString RightsStatusText() const;
    // Whether the user's group may save in this dialog.
    bool MaySave() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void buildPanels();
    void setDataControlsEnabled(bool on);
    bool m_closing = false;
};

