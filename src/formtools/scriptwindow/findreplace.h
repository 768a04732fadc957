#pragma once
// FindDialog and ReplaceDialog of the script window, and the searches they run on the editor.
// A search that finds nothing says "Text not found".
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace formtools {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
};

// From the caret on; the hit is selected. False when there is none.
bool findText(QPlainTextEdit *editor, const QString &text, const SearchOptions &options);
// Replaces the selection when it is the text looked for; true when it did.
bool replaceSelection(QPlainTextEdit *editor, const QString &text, const QString &replacement,
                      const SearchOptions &options);
// Every occurrence from the top, as one step to undo; the number replaced.
int replaceAll(QPlainTextEdit *editor, const QString &text, const QString &replacement, const SearchOptions &options);

// "Text not found" through the dialogs service.
void textNotFound();

class FindTextDialog : public QDialog
{
    Q_OBJECT
public:
    FindTextDialog(QPlainTextEdit *editor, QWidget *parent);

    QLineEdit *FindText = nullptr;
    QCheckBox *WholeWord = nullptr;
    QCheckBox *MatchCase = nullptr;
    QRadioButton *Up = nullptr;
    QRadioButton *Down = nullptr;
    QPushButton *BtnFindNext = nullptr;

    // Opens with the word at the caret.
    void execute(const QString &word);
    // False (and the message) when nothing was found.
    bool findNext();

private:
    QPlainTextEdit *m_editor;
};

class ReplaceTextDialog : public QDialog
{
    Q_OBJECT
public:
    ReplaceTextDialog(QPlainTextEdit *editor, QWidget *parent);

    QLineEdit *FindText = nullptr;
    QLineEdit *ReplaceText = nullptr;
    QCheckBox *WholeWord = nullptr;
    QCheckBox *MatchCase = nullptr;
    QPushButton *BtnFindNext = nullptr;
    QPushButton *BtnReplace = nullptr;
    QPushButton *BtnReplaceAll = nullptr;

    void execute(const QString &word);
    bool findNext();
    // Replaces the found text and finds the next.
    bool replace();
    int replaceAllText();

private:
    SearchOptions options() const;
    QPlainTextEdit *m_editor;
};

} // namespace formtools
