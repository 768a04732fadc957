/*
 * Keeps one process-wide map from form class names to factories. Every call keys it by the
 * trimmed, upper-cased name, so " tflogin" and "TFLogin" reach the same entry. A new registration
 * replaces the old factory and the stored spelling. Creation calls the factory and names the
 * widget after that stored spelling.
 */
#include "core/forms/formregistry.h"

#include <QMap>
#include <QWidget>

namespace core {

namespace {

struct Entry {
    QString className;
    FormFactory factory;
};

// Keyed by the upper-case class name; the entry keeps the spelling given at registration.
QMap<QString, Entry> &registry()
{
    static QMap<QString, Entry> r;
    return r;
}

QString key(const QString &className)
{
    return className.trimmed().toUpper();
}

} // namespace

void RegisterFormClass(const QString &className, FormFactory factory)
{
    registry().insert(key(className), Entry{className.trimmed(), std::move(factory)});
}

void UnregisterFormClass(const QString &className)
{
    registry().remove(key(className));
}

bool IsFormClassRegistered(const QString &className)
{
    return registry().contains(key(className));
}

QStringList RegisteredFormClasses()
{
    QStringList names;
    for (const Entry &e : registry())
        names << e.className;
    return names;
}

QString FormInstanceName(const QString &className)
{
    // Cuts the first character whatever it is: "TFMesaj" gives "FMesaj", and an empty name stays
    // empty.
    return className.mid(1);
}

QWidget *CreateFormByClass(const QString &className, QWidget *parent)
{
    const auto it = registry().constFind(key(className));
    // An entry whose factory is empty still counts as registered but creates nothing.
    if (it == registry().constEnd() || !it->factory)
        return nullptr;
    QWidget *form = it->factory(parent);
    if (form)
        form->setObjectName(FormInstanceName(it->className));
    return form;
}

} // namespace core
