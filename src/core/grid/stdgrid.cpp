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
    m_navigator = new GridNavigator(m_view, this);
    m_navigator->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_navigator);
}

bool StdGrid::filterRowVisible() const
{
    return !m_filterRow->isHidden();
}

bool StdGrid::navigatorVisible() const
{
    return !m_navigator->isHidden();
}

void StdGrid::setFilterRowVisible(bool on)
{
    m_filterRow->setVisible(on);
}

void StdGrid::setNavigatorVisible(bool on)
{
    m_navigator->setVisible(on);
}

} // namespace core::grid
