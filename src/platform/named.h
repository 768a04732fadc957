#pragma once
// Gives a new object its name and hands it back, so the building of a form reads as a list.
#include <QString>

namespace nvx {

template <typename T>
T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

} // namespace nvx
