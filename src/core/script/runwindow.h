#pragma once
// The window that shows a script is running. Once the runs of a thread have kept it busy for
// about a second (time the user spent in a dialog of the script does not count), it says so and
// offers a button that stops every run of the thread, the same stop as the time limit's. It is
// application modal: while it is up, the rest of the program takes no input, so the button (or
// closing the window) is the only way out of a runaway script, and the time limit the last one.
#include <QDialog>

class QLabel;
class QPushButton;

namespace script {

class RunWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RunWindow(QWidget *parent = nullptr);

    QLabel *LblRunning;
    QPushButton *BtnStop;
};

namespace runwatch {

// The outermost run of the thread begins and ends (the window goes with it).
void begin();
void end();
// At a check of a run: shows the window when the runs have been busy long enough and the run
// may show it (a run under the debugger does not). True while the window is up.
bool showWhenLong(bool allowed);
// The window's button was pressed (or the window closed) during the runs of this thread.
bool stopAsked();

} // namespace runwatch

} // namespace script
