#pragma once
// The menu designer under test: the framework on a file database, the system password and the
// modal windows answered by the runner, and the stand-in list form "FList" whose menu bar is
// "StdMenu". The designer is opened the way the list form's menu command does it: the menu is
// built from TDMENU first, then ShowMenuDesigner runs `steps` on the window while it is shown.
#include "designwintest.h"

#include "core/boot/coreforms.h"
#include "core/usermenu/usermenu.h"
#include "formtools/menudesigner/menutree.h"
#include "formtools/menudesigner/tfmenudesigner.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace menudesignertest {

struct Designer {
    explicit Designer(const QString &formName = QStringLiteral("FList"))
    {
        core::registerCoreForms();
        form = std::make_unique<QMainWindow>();
        form->setObjectName(formName);
        StdMenu = new QMenuBar(form.get());
        StdMenu->setObjectName(QStringLiteral("StdMenu"));
        form->setMenuBar(StdMenu);
        st.onModal = [this](QWidget *w) {
            if (auto *d = qobject_cast<TFMenuDesigner *>(w)) {
                ++designerShows;
                d->show();
                if (steps)
                    steps(*d);
                return d->result();
            }
            if (auto *script = qobject_cast<TFDebugForm *>(w)) {
                ++scriptShows;
                if (scriptSteps)
                    scriptSteps(*script);
                return 0;
            }
            return 0;
        };
    }

    TMoravinDB &db() { return st.db(); }
    nvx::ScriptedDialogs &dialogs() { return st.dialogs(); }

    // A TDMENU row of the form; a null parent, kind or command is NULL.
    void addRow(qint64 id, const QString &caption, const QVariant &parent = QVariant(), const QVariant &kind = QVariant(),
                const QVariant &command = QVariant())
    {
        db().ExecSQL(QStringLiteral("INSERT INTO TDMENU (MENUID, FORMADI, CAPTION, USTMENU, TUR, KOMUT) VALUES (?,?,?,?,?,?)"),
                     {id, form->objectName(), caption, parent, kind, command});
    }

    // Every TDMENU row as "id|form|caption|parent|kind|command", NULL as "-", in MENUID order.
    QStringList rows()
    {
        const core::ResultSet rs = db().OpenQuery(
            QStringLiteral("SELECT MENUID, FORMADI, CAPTION, USTMENU, TUR, KOMUT FROM TDMENU ORDER BY MENUID"));
        QStringList out;
        for (const core::Row &row : rs.rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The list form's menu command: the menu built from TDMENU, then the designer.
    bool run(bool passwordAsked = false)
    {
        BuildFormMenu(form.get());
        return ShowMenuDesigner(form.get(), StdMenu, passwordAsked);
    }

    designwin::Station st;
    std::unique_ptr<QMainWindow> form;
    QMenuBar *StdMenu = nullptr;
    std::function<void(TFMenuDesigner &)> steps;
    std::function<void(TFDebugForm &)> scriptSteps;
    int designerShows = 0;
    int scriptShows = 0;
};

// The node with that caption at any depth; null when there is none.
inline QTreeWidgetItem *node(TFMenuDesigner &d, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = d.Tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

inline void focus(TFMenuDesigner &d, const QString &caption)
{
    d.Tree->setCurrentItem(node(d, caption));
}

// The popup opened over the tree and its command with that text chosen; false when the popup
// has it disabled.
inline bool choose(TFMenuDesigner &d, const QString &text)
{
    d.PopupMenu1->popup(d.Tree->viewport()->mapToGlobal(QPoint(5, 5)));
    QAction *chosen = nullptr;
    for (QAction *a : d.PopupMenu1->actions())
        if (a->text() == text)
            chosen = a;
    const bool enabled = chosen && chosen->isEnabled();
    if (enabled)
        chosen->trigger();
    d.PopupMenu1->hide();
    return enabled;
}

// A new item through the popup (a sub-item of the focused one when sub), given its caption.
inline QTreeWidgetItem *addItem(TFMenuDesigner &d, const QString &caption, bool sub = false)
{
    choose(d, sub ? QStringLiteral("Yeni Alt Menü Ekle") : QStringLiteral("Yeni Menü Ekle"));
    QTreeWidgetItem *added = d.Tree->currentItem();
    added->setText(TFMenuDesigner::ColCaption, caption);
    return added;
}

// The nodes below the tree's top as "caption|name|id|command", children in brackets.
inline QString shape(const QList<QTreeWidgetItem *> &nodes)
{
    QStringList parts;
    for (QTreeWidgetItem *n : nodes) {
        QString part = n->text(0) + QLatin1Char('|') + n->text(1) + QLatin1Char('|') + n->text(2) + QLatin1Char('|') + n->text(3);
        QList<QTreeWidgetItem *> children;
        for (int i = 0; i < n->childCount(); ++i)
            children << n->child(i);
        if (!children.isEmpty())
            part += QLatin1Char('[') + shape(children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

inline QString shape(TFMenuDesigner &d)
{
    QList<QTreeWidgetItem *> top;
    for (int i = 0; i < d.Tree->topLevelItemCount(); ++i)
        top << d.Tree->topLevelItem(i);
    return shape(top);
}

} // namespace menudesignertest
