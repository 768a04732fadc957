#include "formtools/scriptwindow/statusline.h"

#include "platform/text/formats.h"

#include <QLabel>

namespace formtools {

namespace {
constexpr int kWidths[StatusLine::kPanels] = {50, 200, 120, 50, 50, 50};
}

StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < kPanels; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFixedWidth(kWidths[i]);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(label);
        m_panels[i] = label;
    }
}

QString StatusLine::panelText(int panel) const
{
    return panel >= 1 && panel <= kPanels ? m_panels[panel - 1]->text() : QString();
}

int StatusLine::panelWidth(int panel) const
{
    return panel >= 1 && panel <= kPanels ? m_panels[panel - 1]->minimumWidth() : 0;
}

void StatusLine::showCaret(int line, int column)
{
    m_panels[0]->setText(QStringLiteral("%1:%2").arg(column).arg(line));
}

void StatusLine::showOverwrite(bool overwrite)
{
    m_panels[1]->setText(overwrite ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
}

void StatusLine::showClock(const QDateTime &now, const LockStates &locks)
{
    m_panels[2]->setText(nvx::formatTime(now.time()) + QLatin1Char(' ') + nvx::formatDate(now.date()));
    m_panels[3]->setText(locks.num ? QStringLiteral("NUM") : QString());
    m_panels[4]->setText(locks.caps ? QStringLiteral("CAP") : QString());
    m_panels[5]->setText(locks.scroll ? QStringLiteral("SCRL") : QString());
}

} // namespace formtools
