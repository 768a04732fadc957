#pragma once
// The help window: per-form help text and user notes from the folder Help beside the program.
// A file holding HTML is shown as HTML, anything else as plain text.
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTextEdit;


class TFHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TFHelp(QWidget *parent = nullptr);

    QLabel *LDosya = nullptr; // the form Name whose help is shown
    QTabWidget *PageControl1 = nullptr;
    QTextBrowser *HelpText = nullptr;
    QTextEdit *KullaniciText = nullptr;
    QPushButton *BtnKapat = nullptr;
    QMenu *PM = nullptr;

    void FormShow();
    void KaydetClick();     // pop-up "Kaydet"
    void YazilabilirClick(); // pop-up "Yazılabilir Yap"
    void BtnKapatClick();

    // The files of the current Name: Help/<Name> and Help/<Name>Ek; empty for a name that
    // would lead outside the folder.
    QString HelpFileName() const;
    QString NotesFileName() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void saveNotes();
    void saveHelp();
    bool m_helpIsHtml = false;
    bool m_notesAreHtml = false;
};

// The one help window (created on first use).
extern QPointer<TFHelp> FHelp;

// Creates the help window when missing, sets its file to the form Name and shows it.
void ShowHelp(const QString &formName);

