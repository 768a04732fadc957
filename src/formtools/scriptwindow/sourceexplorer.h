#pragma once
// SourceExplorer1, the code explorer: the script's routines and globals, read from the editor's
// text a moment after it stops changing (on the user-interface thread; the parser is quick).
// A click on an entry goes to its line. Text that does not parse keeps the last list.
#include <QTreeWidget>

class QPlainTextEdit;
class QTimer;

namespace formtools {

class SourceExplorer : public QTreeWidget
{
    Q_OBJECT
public:
    explicit SourceExplorer(QWidget *parent = nullptr);

    // Follows the editor's text.
    void attach(QPlainTextEdit *editor);
    // Reads the text now; false when it does not parse (the list stays).
    bool parse(const QString &text);
    QTreeWidgetItem *routinesItem() const { return m_routines; }
    QTreeWidgetItem *globalsItem() const { return m_globals; }

signals:
    void lineChosen(int line);

private:
    QTreeWidgetItem *m_routines = nullptr;
    QTreeWidgetItem *m_globals = nullptr;
    QTimer *m_delay = nullptr;
    QPlainTextEdit *m_editor = nullptr;
};

} // namespace formtools
