/*
 * Stacks a GridView below its FilterRow with no margins or spacing, and creates a navigator only
 * when it is first asked for. That navigator is appended below the view, hidden.
 */
#include "core/grid/stdgrid.h"

#include "core/grid/filterrow.h"
#include "core/grid/gridnavigator.h"
#include "core/grid/gridview.h"

#include <QVBoxLayout>

namespace core::grid {

StdGrid::StdGrid(const QString &viewName, QWidget *parent)
    : QWidget(parent)
{
    m_view = new GridView(this);
    m_view->setObjectName(viewName);
    m_filterRow = new FilterRow(m_view, this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_filterRow);
    // A stretch of 1 gives the view all the height the filter row and navigator leave.
    m_layout->addWidget(m_view, 1);
}

// Most grids never show their navigator: it is made when first asked for.
GridNavigator *StdGrid::navigator()
{
    if (!m_navigator) {
        m_navigator = new GridNavigator(m_view, this);
        m_navigator->hide();
        m_layout->addWidget(m_navigator);
    }
    return m_navigator;
}

bool StdGrid::filterRowVisible() const
{
    // isHidden reports the row's own setting, even while this widget itself is hidden.
    return !m_filterRow->isHidden();
}

bool StdGrid::navigatorVisible() const
{
    // False while no navigator has been made.
    return m_navigator && !m_navigator->isHidden();
}

void StdGrid::setFilterRowVisible(bool on)
{
    m_filterRow->setVisible(on);
}

void StdGrid::setNavigatorVisible(bool on)
{
    // Hiding a navigator that was never made does not create one.
    if (on || m_navigator)
        navigator()->setVisible(on);
}

} // namespace core::grid
