#pragma once
// StatusBar1 of the script window: six panels of widths 50, 200, 120, 50, 50 and 50 holding the
// caret ("column:line"), "Insert" or "Overwrite", the time and date, and NUM, CAP and SCRL while
// those locks are on. A panel is wider than its designed width where its longest text needs it at
// the window's font, so the date is never cut.
#include "formtools/scriptwindow/lockkeys.h"

#include <QDateTime>
#include <QStatusBar>

class QLabel;

namespace formtools {

class StatusLine : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    static constexpr int kPanels = 6;
    // Panels are counted from 1.
    QString panelText(int panel) const;
    // The designed width; the panel itself may be wider (above).
    int panelWidth(int panel) const;

    void showCaret(int line, int column);
    void showOverwrite(bool overwrite);
    void showClock(const QDateTime &now, const LockStates &locks);

private:
    QLabel *m_panels[kPanels] = {};
};

} // namespace formtools
