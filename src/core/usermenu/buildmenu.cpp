// Rebuilding the user items of a form's menu bar from its TDMENU rows.
#include "core/usermenu/usermenu.h"

#include "core/forms/captions.h"
#include "core/fsdm/fsdm.h"
#include "core/script/eventtable.h"
#include "core/usermenu/menurows_p.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>

using core::usermenu::MenuRow;

namespace {

// Marks the submenus the rebuild made, so it can take them away again.
constexpr char kUserSubmenu[] = "nvxUserSubmenu";

QMenuBar *menuBarOf(QWidget *form)
{
    if (auto *main = qobject_cast<QMainWindow *>(form))
        if (auto *bar = qobject_cast<QMenuBar *>(main->menuWidget()))
            return bar;
    if (form->layout())
        if (auto *bar = qobject_cast<QMenuBar *>(form->layout()->menuBar()))
            return bar;
    return form->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
}

// A designed submenu's own item belongs to (is a child of) its menu and is never freed here.
bool isMenuOwnItem(const QAction *item)
{
    const QMenu *menu = item->menu();
    return menu && item->parent() == menu;
}

bool isUserItem(const QAction *item)
{
    return item->objectName().isEmpty() && !isMenuOwnItem(item) && item->data().toLongLong() > 0;
}

bool isUserSubmenu(const QMenu *menu)
{
    return menu && menu->property(kUserSubmenu).toBool();
}

// The user items below the actions, children before their parents.
void collectUserItems(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *a : actions) {
        if (QMenu *menu = a->menu())
            collectUserItems(menu->actions(), out);
        if (isUserItem(a))
            out.append(a);
    }
}

// Designed items keep what the rebuild gave them, except a submenu it made that is now empty.
void dropEmptyUserSubmenus(const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        QMenu *menu = a->menu();
        if (!menu)
            continue;
        dropEmptyUserSubmenus(menu->actions());
        if (isUserSubmenu(menu) && menu->actions().isEmpty()) {
            a->setMenu(static_cast<QMenu *>(nullptr));
            delete menu;
        }
    }
}

void freeUserItems(QMenuBar *bar)
{
    QList<QAction *> items;
    collectUserItems(bar->actions(), items);
    for (QAction *item : std::as_const(items)) {
        QMenu *submenu = item->menu();
        delete item;
        if (isUserSubmenu(submenu))
            delete submenu;
    }
    dropEmptyUserSubmenus(bar->actions());
}

// Captions are compared without regard to case and to the accelerator marks ("&&" stands for "&").
QString plainCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                out.append(caption.at(++i));
            continue;
        }
        out.append(caption.at(i));
    }
    return out;
}

QAction *itemWithCaption(const QList<QAction *> &actions, const QString &caption)
{
    const QString wanted = plainCaption(caption);
    for (QAction *a : actions)
        if (!a->isSeparator() && plainCaption(a->text()).compare(wanted, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

// The item's click runs its row's command in place of whatever the design bound to it.
void bindClick(QAction *item)
{
    if (script::EventTable *table = script::EventTable::of(item, false))
        table->setHandler(QStringLiteral("OnExecute"), {});
    QPointer<QAction> guard(item);
    script::setEvent(item, QStringLiteral("OnClick"), [guard] {
        nvx::guarded([&] {
            if (guard)
                UserMenuClick(guard);
        });
    });
}

QMenu *submenuOf(QAction *item, QWidget *owner)
{
    if (QMenu *menu = item->menu())
        return menu;
    auto *menu = new QMenu(owner);
    menu->setProperty(kUserSubmenu, true);
    item->setMenu(menu);
    return menu;
}

void addItems(QWidget *container, const QList<MenuRow> &rows, QWidget *owner)
{
    for (const MenuRow &row : rows) {
        QAction *item = itemWithCaption(container->actions(), row.caption);
        if (!item) {
            item = new QAction(container);
            container->addAction(item);
        }
        core::setCaption(item, row.caption);
        item->setData(row.id);
        bindClick(item);
        if (!row.children.isEmpty())
            addItems(submenuOf(item, owner), row.children, owner);
    }
}

} // namespace

void BuildFormMenu(QWidget *form)
{
    if (!form || !FSDM)
        return;
    QList<MenuRow> rows;
    if (!core::usermenu::ReadMenuRows(form->objectName(), rows))
        return;
    // Rows the menu cannot reach are said once; the menu shows the others.
    const QStringList unreached = core::usermenu::UnreachedMenuRows(form->objectName(), rows);
    if (!unreached.isEmpty())
        nvx::dialogs().message(nvx::MsgKind::Warning,
                               form->objectName() + QStringLiteral(" formunun menüye konamayan menü satırları:\n")
                                   + unreached.join(QLatin1Char('\n')));
    if (rows.isEmpty())
        return;
    QMenuBar *bar = menuBarOf(form);
    std::unique_ptr<QMenuBar> detached;
    if (!bar) {
        detached = std::make_unique<QMenuBar>();
        bar = detached.get();
    }
    freeUserItems(bar);
    addItems(bar, rows, bar);
}
