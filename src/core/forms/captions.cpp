/*
 * Reads and writes the visible caption of a form component, whatever its kind. kindOf sorts an
 * object into one kind in a fixed order, and captionOf and setCaption switch on that kind and cast
 * to the matching Qt class. A tab of a QTabBar is not an object of its own, so findComponent hands
 * out a TabRef child of the bar, one per name, and the TabRef looks up its tab by tab data on
 * every use. A tab page is found through the parent chain from the page to its QTabWidget.
 */
#include "core/forms/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace core {

namespace {

// A tab of a tab bar stands in for a component: the bar and the name in the tab's data. The
// index is looked up at each use, so moved or removed tabs are followed.
class TabRef : public QObject
{
public:
    TabRef(QTabBar *bar, const QString &name)
        : QObject(bar)
        , bar(bar)
        , name(name)
    {
    }
    // Scans the tabs and returns the first whose data equals the name; once that tab is removed
    // this gives -1, and kindOf then reports None, so caption calls return empty or false.
    int index() const
    {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabData(i).toString() == name)
                return i;
        return -1;
    }
    QTabBar *bar;
    QString name;
};

// The tab widget that shows the widget as one of its pages, and the page's index.
QTabWidget *tabWidgetOf(const QWidget *page, int &index)
{
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that stack
    // and the stack's parent is the tab widget; a page of any other stack gives null here.
    const auto *stack = qobject_cast<const QStackedWidget *>(page->parentWidget());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    index = tabs ? tabs->indexOf(const_cast<QWidget *>(page)) : -1;
    // The tab widget is returned only when indexOf found the page; otherwise index stays -1 and
    // the result is null.
    return index >= 0 ? tabs : nullptr;
}

// None marks an object whose caption this adapter can neither read nor set.
enum class Kind { None, Action, Button, Label, GroupBox, Menu, TabPage, Tab, Window };

// The order decides the kind: a menu is also a window and a group box can be a tab page, but the
// earlier checks win, so they report their title rather than a window title or tab text.
Kind kindOf(const QObject *o)
{
    // TabRef declares no Q_OBJECT, so it is recognised by dynamic_cast and not by qobject_cast; a
    // TabRef whose tab is gone counts as None.
    if (const auto *t = dynamic_cast<const TabRef *>(o))
        return t->index() >= 0 ? Kind::Tab : Kind::None;
    if (qobject_cast<const QAction *>(o))
        return Kind::Action;
    if (qobject_cast<const QAbstractButton *>(o))
        return Kind::Button;
    if (qobject_cast<const QLabel *>(o))
        return Kind::Label;
    if (qobject_cast<const QGroupBox *>(o))
        return Kind::GroupBox;
    if (qobject_cast<const QMenu *>(o))
        return Kind::Menu;
    const auto *w = qobject_cast<const QWidget *>(o);
    if (!w)
        return Kind::None;
    int index = -1;
    if (tabWidgetOf(w, index))
        return Kind::TabPage;
    // Only a top-level widget that matched nothing above has a caption, its window title; other
    // plain widgets are None.
    if (w->isWindow())
        return Kind::Window;
    return Kind::None;
}

} // namespace

bool hasCaption(const QObject *component)
{
    return component && kindOf(component) != Kind::None;
}

QString captionOf(const QObject *o)
{
    if (!o)
        return QString();
    int index = -1;
    switch (kindOf(o)) {
    case Kind::Action:
        return static_cast<const QAction *>(o)->text();
    case Kind::Button:
        return static_cast<const QAbstractButton *>(o)->text();
    case Kind::Label:
        return static_cast<const QLabel *>(o)->text();
    case Kind::GroupBox:
        return static_cast<const QGroupBox *>(o)->title();
    case Kind::Menu:
        return static_cast<const QMenu *>(o)->title();
    // kindOf has just found this page through tabWidgetOf, so the second lookup gives the same
    // non-null tab widget and a valid index.
    case Kind::TabPage: {
        const QTabWidget *tabs = tabWidgetOf(static_cast<const QWidget *>(o), index);
        return tabs->tabText(index);
    }
    case Kind::Tab: {
        const auto *t = static_cast<const TabRef *>(o);
        // The index is looked up again; kindOf has just shown that it is not -1.
        return t->bar->tabText(t->index());
    }
    case Kind::Window:
        return static_cast<const QWidget *>(o)->windowTitle();
    case Kind::None:
        break;
    }
    return QString();
}

bool setCaption(QObject *o, const QString &caption)
{
    if (!o)
        return false;
    int index = -1;
    switch (kindOf(o)) {
    case Kind::Action:
        static_cast<QAction *>(o)->setText(caption);
        return true;
    case Kind::Button:
        static_cast<QAbstractButton *>(o)->setText(caption);
        return true;
    case Kind::Label:
        static_cast<QLabel *>(o)->setText(caption);
        return true;
    case Kind::GroupBox:
        static_cast<QGroupBox *>(o)->setTitle(caption);
        return true;
    case Kind::Menu:
        static_cast<QMenu *>(o)->setTitle(caption);
        return true;
    case Kind::TabPage:
        tabWidgetOf(static_cast<QWidget *>(o), index)->setTabText(index, caption);
        return true;
    case Kind::Tab: {
        auto *t = static_cast<TabRef *>(o);
        t->bar->setTabText(t->index(), caption);
        return true;
    }
    case Kind::Window:
        static_cast<QWidget *>(o)->setWindowTitle(caption);
        return true;
    case Kind::None:
        break;
    }
    return false;
}

QObject *findComponent(QWidget *form, const QString &name)
{
    if (!form || name.isEmpty())
        return nullptr;
    // A child whose object name matches wins over a tab whose data holds the same name.
    if (QObject *o = form->findChild<QObject *>(name))
        return o;
    // findChildren searches recursively, so this also reaches the tab bars inside tab widgets and
    // nested panels.
    const auto bars = form->findChildren<QTabBar *>();
    for (QTabBar *bar : bars)
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabData(i).toString() == name) {
                // One stand-in per tab, kept by the bar.
                for (QObject *c : bar->children())
                    if (auto *t = dynamic_cast<TabRef *>(c); t && t->name == name)
                        return t;
                // Two lookups of the same name return the same TabRef, because the second finds
                // the first among the bar's children.
                return new TabRef(bar, name);
            }
    return nullptr;
}

} // namespace core
