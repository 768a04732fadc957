#pragma once
// The FORMDETAY columns of one designed component, as the save writes them and the designer's
// clipboard carries them: class, parent, binding, combo items, lookup list, geometry, visibility,
// tab order, name and a label's caption. A column the component has nothing for is left out, so
// a row being edited keeps what it held there.
#include <QVariantMap>

class QObject;

namespace core {

QVariantMap DesignRowColumns(QObject *component);

} // namespace core
