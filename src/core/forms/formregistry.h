#pragma once
// The form registry: every form class registers a factory under its class name ("TFLogin"),
// and forms are created by name through it, so a library can open a form of a library above it
// without including its header. Each library registers its forms in one function that the
// program block calls (core::registerCoreForms() in core/boot, ...); nothing registers itself statically.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace core {

using FormFactory = std::function<QWidget *(QWidget *parent)>;

// Registers (or replaces) the factory of a form class.
void RegisterFormClass(const QString &className, FormFactory factory);
template <typename Form>
void RegisterFormClass(const QString &className)
{
    RegisterFormClass(className, [](QWidget *parent) -> QWidget * { return new Form(parent); });
}
void UnregisterFormClass(const QString &className);

// Class names are matched without regard to case.
bool IsFormClassRegistered(const QString &className);
QStringList RegisteredFormClasses();

// A form's instance name: its class name without the leading "T" ("TFMesaj" gives "FMesaj").
QString FormInstanceName(const QString &className);

// Creates a form of the class and names it by FormInstanceName; null when the class is unknown.
QWidget *CreateFormByClass(const QString &className, QWidget *parent = nullptr);

} // namespace core
