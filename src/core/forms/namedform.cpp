#include "core/forms/namedform.h"

#include <QApplication>
#include <QWidget>

namespace core {

QWidget *FindNamedForm(const QString &name)
{
    if (name.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // A form of the name may stay shown below a new one of it: the one on top is meant.
    if (QWidget *top = QApplication::activeModalWidget(); top && top->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return top;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

} // namespace core
