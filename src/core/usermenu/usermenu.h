#pragma once
// User menus: items of the list forms' main menus kept as TDMENU rows (form, caption, parent,
// command). The framework rebuilds a form's user items from the table and runs an item's command,
// a short script, when it is clicked.
//
// A user item is a QAction (with a submenu when it has children) whose objectName is empty and
// whose data() is its row's MENUID. A designed item whose caption a row names is taken over: it
// gets the row's tag and click, and keeps its name, so rebuilds do not free it.
#include <QString>

class QAction;
class QWidget;

// Rebuilds the user items of the form's menu bar from the TDMENU rows of its Name. No row, or a
// statement that fails (reported by the SQL routines), leaves the menu as it was. A form without
// a menu bar builds into one that is not attached to it. Rows the menu cannot reach are named in
// one message; the menu holds the others.
void BuildFormMenu(QWidget *form);

// The click of every user item: runs the KOMUT of the item's row when it is not blank. A row
// deleted meanwhile does nothing. Errors reach the caller.
void UserMenuClick(QAction *item);

// Runs one script in a fresh plain engine of the data module's script host, with the framework's
// vocabulary (TFSDM::RegisterScriptBindings). Compile and run errors reach the caller.
void RunScript(const QString &text);

// Opens a form by its FORMLAR name: its class (CLASSNAME, else "T" + FORMADI) modally through
// OpenForm, or, for "TFStdDev" and a name without a row, the generic form through
// OpenDefinedForm. A class the registry does not know is refused.
void FCSR(const QString &name, int mode);
