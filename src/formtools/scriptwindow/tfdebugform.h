#pragma once
// TFDebugForm: the script window ("Vemko Designer IDE"). It edits a form's script, or a loose one,
// with Pascal colours and completion from its scripter; offers the standard events of the list
// forms, file commands and a status line; and runs and debugs the script in place (breakpoints,
// steps, watches, a console that print writes to).
//
// The designer creates it with the form scripter (setScripter) and the scripter's source
// (setMemoText), and takes the text back (memoText) when design mode ends.
#include "formtools/scriptwindow/debugsession.h"
#include "platform/dialogs.h"
#include "platform/text/textfile.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTimer;
class QToolBar;

namespace script {
class Engine;
}

namespace formtools {
class FindTextDialog;
class MemoInterface;
class PascalStyler;
class ReplaceTextDialog;
class ScriptEditor;
class ScriptFileDialog;
class SourceExplorer;
class StatusLine;
class WatchList;
} // namespace formtools

class TFDebugForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFDebugForm(QWidget *parent = nullptr);
    ~TFDebugForm() override;

    // --- components ---
    formtools::ScriptEditor *ScriptMemo = nullptr;
    formtools::PascalStyler *PascalMemoStyler = nullptr;
    formtools::MemoInterface *MemoInterface = nullptr;
    formtools::StatusLine *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // the console
    QSplitter *Splitter1 = nullptr;  // between the editor and the console
    formtools::SourceExplorer *SourceExplorer1 = nullptr;
    formtools::ScriptFileDialog *OpenDialog1 = nullptr;
    formtools::ScriptFileDialog *SaveDialog1 = nullptr;
    formtools::FindTextDialog *FindDialog = nullptr;
    formtools::ReplaceTextDialog *ReplaceDialog = nullptr;
    formtools::WatchList *WatchWindow = nullptr;
    QObject *ActionList1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *mnuStdEvents = nullptr; // "Standart Events"
    QToolBar *ToolBar1 = nullptr;

    // File.
    QAction *acNew = nullptr, *acOpen = nullptr, *acSave = nullptr, *acSaveAs = nullptr;
    // Run.
    QAction *acRun = nullptr, *acPause = nullptr, *acStepOver = nullptr, *acTraceInto = nullptr;
    QAction *acRunToCursor = nullptr, *acRunUntilReturn = nullptr, *acShowExecPoint = nullptr, *acReset = nullptr;
    QAction *acToggleBreak = nullptr, *acAddWatch = nullptr, *acViewWatches = nullptr, *acEvaluate = nullptr;
    QAction *acViewBreakpoints = nullptr;
    // Edit and view.
    QAction *acCut = nullptr, *acCopy = nullptr, *acPaste = nullptr, *acUndo = nullptr, *acRedo = nullptr;
    QAction *acFind = nullptr, *acReplace = nullptr, *acCodeExplorer = nullptr, *acConsole = nullptr;
    QAction *acClearConsole = nullptr;

    // --- what the designer uses ---
    // nullptr: a plain scripter of the window's own. The scripter's form is kept open while a
    // run is in progress.
    void setScripter(script::Engine *scripter);
    script::Engine *scripter() const;
    // Loading text counts as unchanged.
    void setMemoText(const QString &text);
    QString memoText() const;
    // Set by editing the memo; cleared when its text goes into the scripter.
    bool sourceChanged() const { return m_sourceChanged; }
    QString fileName() const { return m_fileName; }
    formtools::DebugSession *session() const { return m_session; }
    // The memo's text goes into the scripter when it differs (its compiled code then goes).
    void syncScripter();
    // Declares a procedure of that name in the script through the scripter, unless it has one,
    // keeping the memo's edits; the memo shows the result. Returns the line of its body.
    int declareRoutine(const QString &name);

    // --- handlers ---
    void mnuStdSubRoutinesClick(QAction *item);
    void acNewExecute();
    void acOpenExecute();
    void acSaveExecute();
    void acSaveAsExecute();
    void runCommand(formtools::DebugCommand command);
    void acPauseExecute();
    void acResetExecute();
    void acShowExecPointExecute();
    void acToggleBreakExecute();
    void toggleBreakpoint(int line);
    void acAddWatchExecute();
    void acViewWatchesExecute();
    // The hint over a name while paused ("value = 5: integer"); empty otherwise.
    QString valueHintFor(const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Construction, one part each.
    void buildEditor();
    void buildActions();
    void buildMenus();
    void wireEditor();
    QAction *addAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                       std::function<void()> handler);

    void updateActions();
    void updateCaption();
    void showStatus();
    void loadFile(const QString &path);
    bool writeFile(const QString &path);
    void setMemoLines(const QString &text);

    // Runs.
    void registerPrint(script::Engine *engine);
    bool compileMemo();
    void onPaused(int line);
    void onFinished(const QString &error, int line, int column);
    void refreshWatches();

    formtools::DebugSession *m_session = nullptr;
    QString m_fileName;
    nvx::TextEncoding m_encoding = nvx::TextEncoding::Utf8;
    bool m_sourceChanged = false;
    bool m_loading = false;
    std::optional<nvx::Answer> m_lastAnswer; // to the restart question, until the next edit
    QString m_runSource;                      // the text the run in progress was compiled from
    struct Pending {
        formtools::DebugCommand command;
        int line;
    };
    std::optional<Pending> m_pending;         // a command waiting for the run to unwind
    bool m_closeAfterRun = false;
};
