#pragma once
// ScriptMemo: the script editor. A plain-text editor with a gutter that numbers the lines and
// marks breakpoints and the execution point (a click in the gutter asks for a breakpoint), the
// Insert key switching between inserting and overwriting, and hints for names under the mouse.
// Lines and columns are counted from 1, as the script engine counts them.
#include <QPlainTextEdit>
#include <QSet>

#include <functional>

class QCompleter;

namespace formtools {

class ScriptEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);

    int caretLine() const;
    int caretColumn() const;
    // Puts the caret on the line and column (clamped to the text) and shows it.
    void setCaret(int line, int column = 1);

    void setBreakpoints(const QSet<int> &lines);
    QSet<int> breakpoints() const { return m_breakpoints; }
    // 0: none.
    void setExecutionLine(int line);
    int executionLine() const { return m_executionLine; }

    // The name under a point of the viewport, with the names before it joined by dots
    // ("Edit1.Text"); empty over anything else.
    QString nameAt(const QPoint &viewportPos) const;
    // The name at the caret, or the selected text.
    QString nameAtCaret() const;
    // The hint for a name under the mouse; none gives no hint.
    void setHintProvider(std::function<QString(const QString &name)> provider) { m_hint = std::move(provider); }
    QString hintAt(const QPoint &viewportPos) const;

    // While its list is up, the completer gets the keys that choose from it.
    void setCompleter(QCompleter *completer) { m_completer = completer; }

    // The gutter's width and what it paints.
    int gutterWidth() const;
    void paintGutter(QPaintEvent *event);
    // The line at a y position of the gutter; 0 below the last line.
    int lineAtY(int y) const;

signals:
    void gutterClicked(int line);
    void overwriteModeToggled(bool overwrite);
    void completionRequested();
    void parameterHintRequested();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateGutterWidth();
    void updateGutter(const QRect &rect, int dy);
    void updateMarks();
    QString nameAround(const QTextCursor &cursor) const;

    QWidget *m_gutter = nullptr;
    QSet<int> m_breakpoints;
    int m_executionLine = 0;
    std::function<QString(const QString &)> m_hint;
    QCompleter *m_completer = nullptr;
};

} // namespace formtools
