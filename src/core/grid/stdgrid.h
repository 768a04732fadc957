#pragma once
// The grid container of the list forms (cxStdGrid, cxStdRGrid, cxStdDGrid): the filter row above
// the grid view, and the navigator below it when shown.
#include <QWidget>

class QVBoxLayout;

namespace core::grid {

class FilterRow;
class GridNavigator;
class GridView;

class StdGrid : public QWidget
{
    Q_OBJECT
public:
    // The view is named viewName (DBG, RDBD, DBD).
    StdGrid(const QString &viewName, QWidget *parent = nullptr);

    GridView *view() const { return m_view; }
    FilterRow *filterRow() const { return m_filterRow; }
    GridNavigator *navigator();

    bool filterRowVisible() const;
    void setFilterRowVisible(bool on);
    bool navigatorVisible() const;
    void setNavigatorVisible(bool on);

private:
    GridView *m_view;
    FilterRow *m_filterRow;
    GridNavigator *m_navigator = nullptr;
    QVBoxLayout *m_layout;
};

} // namespace core::grid
