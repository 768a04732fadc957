/*
 * Wraps the dialogs service's open or save choice, picked by the kind, with a filter and a default
 * extension.
 */
#include "formtools/scriptwindow/scriptfiledialog.h"

#include "platform/dialogs.h"

#include <QFileInfo>

namespace formtools {

ScriptFileDialog::ScriptFileDialog(Kind kind, const QString &name, QObject *parent) : QObject(parent), m_kind(kind)
{
    setObjectName(name);
}

QString ScriptFileDialog::execute(const QString &dir) const
{
    QString path = m_kind == Kind::Open ? nvx::dialogs().openFileName(QString(), dir, filter)
                                        : nvx::dialogs().saveFileName(QString(), dir, filter);
    // defaultExt is appended as is, so it carries its own dot: "notes" becomes "notes.psc".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !defaultExt.isEmpty())
        path += defaultExt;
    return path;
}

} // namespace formtools
