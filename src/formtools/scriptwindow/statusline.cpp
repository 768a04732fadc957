/*
 * Builds the status bar as a row of sunken labels that are sized once here and later filled by the
 * show methods. Each label gets a fixed width from its longest text before that text is cleared,
 * so later updates never resize the row. panelText and panelWidth take panel numbers from 1; the
 * show methods write straight into the array, which is indexed from 0.
 */
#include "formtools/scriptwindow/statusline.h"

#include "platform/text/formats.h"

#include <QDate>
#include <QLabel>
#include <QTime>

#include <algorithm>

namespace formtools {

namespace {

// These are the designed widths in pixels, indexed from 0. panelWidth returns these, and the real
// label may be wider.
constexpr int kWidths[StatusLine::kPanels] = {50, 200, 120, 50, 50, 50};

// The longest text each panel shows.
QString longestText(int index)
{
    switch (index) {
    case 0: return QStringLiteral("9999:99999");
    case 1: return QStringLiteral("Overwrite");
    // The clock panel is measured with the same formatters that showClock uses, so the width fits
    // whatever they produce.
    case 2: return nvx::formatTime(QTime(20, 48, 28)) + QLatin1Char(' ') + nvx::formatDate(QDate(2028, 12, 28));
    case 3: return QStringLiteral("NUM");
    case 4: return QStringLiteral("CAP");
    default: return QStringLiteral("SCRL");
    }
}

} // namespace

StatusLine::StatusLine(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < kPanels; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The longest text is set only so that sizeHint can be read. If "NUM" measures 40, max(50,
        // 40) keeps 50. clear() then leaves the panel empty until a show method fills it.
        label->setText(longestText(i));
        label->setFixedWidth(std::max(kWidths[i], label->sizeHint().width()));
        label->clear();
        addWidget(label);
        m_panels[i] = label;
    }
}

QString StatusLine::panelText(int panel) const
{
    // Any number outside 1..6, including 0, gives an empty string. Panel 1 reads m_panels[0].
    return panel >= 1 && panel <= kPanels ? m_panels[panel - 1]->text() : QString();
}

int StatusLine::panelWidth(int panel) const
{
    return panel >= 1 && panel <= kPanels ? kWidths[panel - 1] : 0;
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
