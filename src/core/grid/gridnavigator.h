#pragma once
// The navigator under a grid: first, prior, next, last, insert, delete, edit, post, cancel and
// refresh over the view's dataset. Insert, delete and edit follow the view's switches; every
// button is enabled only where its command can run.
#include <QWidget>

class QToolButton;

namespace core::grid {

class GridView;

class GridNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh, nbCount };

    explicit GridNavigator(GridView *view, QWidget *parent = nullptr);
    QToolButton *button(Button b) const { return m_buttons[b]; }
    // Runs the button's command as a click does (nothing when it is disabled).
    void act(Button b);
    // Enables the buttons for the dataset's state and position.
    void refreshButtons();

private:
    GridView *m_view;
    QToolButton *m_buttons[nbCount] = {};
};

} // namespace core::grid
