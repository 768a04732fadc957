#pragma once
// The text viewer of the text-report engine: the expanded lines on screen, with the commands to
// save them, open an old report file, print them on a page printer or raw on a DOS printer, mail
// them and change the screen and printer settings.
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace core {

class TFCikti : public QDialog
{
    Q_OBJECT
public:
    explicit TFCikti(QWidget *parent = nullptr);

    // The memo shows the first lines at once and the rest as it is scrolled to them (or as a
    // command needs them all), so a long report opens without laying out every line.
    void setLines(const QStringList &lines);
    QStringList lines() const;
    // Lines given to the memo so far, and the lines set (of a report set by setLines).
    int shownLineCount() const { return m_shownLines; }
    int lineCount() const { return m_lines.isEmpty() ? m_shownLines : int(m_lines.size()); }

    // Creates the viewer captioned with the template name, shows the lines modally, frees it.
    static void showLines(const QString &caption, const QStringList &lines);
    // The same, keeping the page header lines of the expanded template for raw printing.
    static void showLines(const QString &caption, const QStringList &lines, const QString &headerLine1,
                          const QString &headerLine2);
    // The page header lines raw printing repeats: those of the last expanded template.
    static void setPageHeaderLines(const QString &line1, const QString &line2);
    static QString pageHeaderLine1();
    static QString pageHeaderLine2();

    // The font dialog (fixed-pitch fonts only); false when cancelled. Tests install their own.
    using FontChooser = std::function<bool(QFont &font, QWidget *parent)>;
    static FontChooser setFontChooser(FontChooser chooser); // returns the previous one
    bool chooseFont(QFont &font);

    // Commands, by their keys.
    void Save();          // F1
    void ChangeFont();    // F2 and the popup menu
    void OpenFile();      // F3
    void PrintWindows();  // F4
    void PrintText();     // F5
    void FilterHint();    // F6
    void SendMail();      // F7
    void Settings();      // F8
    void ShowLineCount(); // double click on the tool bar
    // Runs the command of a key; false when the key has none (Alt held: none).
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    // Reads the station's screen and printer settings into the memo and the edits.
    void FormShow();
    // Takes new settings from the settings dialog.
    void applySettings(const QString &screenFontName, int screenFontSize, const QString &winLines,
                       const QString &winFontSize);

    QPlainTextEdit *M;
    QMenu *PopupMenu1;
    QAction *FontuDegistir;
    QToolBar *ToolBar1;
    QToolButton *TBKaydet, *TBBuyut, *TBAc, *TBGrafik, *TBText, *TBEMail, *TBAyarlar, *TBKapat;
    QGroupBox *WinCikti;
    QLineEdit *ESS;
    QLineEdit *EFB;
    QAction *SendMail1;
    QStatusBar *StatusBar1;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QToolButton *addButton(const char *name, const QString &caption, void (TFCikti::*command)());
    void buildMemo();
    void buildToolBar();
    void showMoreLines(int count);
    void showAllLines();

    QStringList m_lines; // the lines set, until the memo holds them all
    int m_shownLines = 0;
};

// The open viewer, while there is one (the settings dialog updates it).
extern QPointer<TFCikti> FCikti;

} // namespace core
