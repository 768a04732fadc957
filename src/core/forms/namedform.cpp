#include "core/forms/namedform.h"

#include <QApplication>
#include <QWidget>

namespace core {

QWidget *FindNamedForm(const QString &name)
{
    if (name.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

} // namespace core
