#pragma once
// The form "FList" of the user-menu tests: a main window whose menu bar is "StdMenu", over the
// framework data module on a file database, with helpers for TDMENU rows and menu items.
#include "moduletest.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace usermenutest {

struct ListForm {
    explicit ListForm(const QString &name = QStringLiteral("FList"))
    {
        form = std::make_unique<QMainWindow>();
        form->setObjectName(name);
        StdMenu = new QMenuBar(form.get());
        StdMenu->setObjectName(QStringLiteral("StdMenu"));
        form->setMenuBar(StdMenu);
    }
    std::unique_ptr<QMainWindow> form;
    QMenuBar *StdMenu;
};

// A TDMENU row; a null parent or command is NULL.
inline void addRow(TMoravinDB &db, qint64 id, const QString &caption, const QVariant &parent = QVariant(),
                   const QVariant &command = QVariant(), const QString &form = QStringLiteral("FList"))
{
    db.ExecSQL(QStringLiteral("INSERT INTO TDMENU (MENUID, FORMADI, CAPTION, USTMENU, KOMUT) VALUES (?,?,?,?,?)"),
               {id, form, caption, parent, command});
}

// The first item with that caption at any depth below the actions.
inline QAction *findItem(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *a : actions) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction *below = findItem(a->menu()->actions(), caption))
                return below;
    }
    return nullptr;
}

// "caption:tag" of each item, children in brackets: the shape of a menu in one text.
inline QString shape(const QList<QAction *> &actions)
{
    QStringList parts;
    for (QAction *a : actions) {
        QString part = a->text() + QLatin1Char(':') + QString::number(a->data().toLongLong());
        if (a->menu())
            part += QLatin1Char('[') + shape(a->menu()->actions()) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace usermenutest
