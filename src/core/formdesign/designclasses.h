#pragma once
// The classes a stored form may create, found by name without regard to case: controls and
// editors made with the form as owner, and the persistent field classes, which add a field of
// their kind to a dataset. A name that is not registered creates nothing.
#include "core/db/dbtypes.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace core {

class DataSet;
class DesignField;

// Makes a component for the owner: a widget gets a widget owner as its parent (a widget asked
// for with another owner comes back without one), anything else gets the owner as its parent.
using DesignFactory = std::function<QObject *(QObject *owner)>;

// The designable classes of the framework; registering again changes nothing.
void RegisterDesignClasses();
// A later registration of a name replaces the earlier one.
void RegisterDesignClass(const QString &className, DesignFactory factory);
void RegisterDesignFieldClass(const QString &className, FieldKind kind);
bool IsDesignClass(const QString &className);

// Letters A to Z, digits and underscores, not beginning with a digit: what a component or a script
// routine may be called.
bool IsIdentifier(const QString &name);

// Names a component its class name without the "T" and the first number no component below owner
// has (any case), unless its own name is already free there. True when it was renamed.
bool GiveUniqueName(QObject *component, const QObject *owner);

// Null when the class is not registered or is a field class.
QObject *CreateDesignComponent(const QString &className, QObject *owner);

// The kind of a registered field class.
std::optional<FieldKind> DesignFieldKind(const QString &className);
// The class name a field of that kind has in the class library ("TStringField", "TSmallintField").
QString FieldClassName(FieldKind kind);
// Adds a persistent field of the registered class's kind to the dataset and returns its component
// (named dataset name + field name); null for a class that is not registered. Raises when the
// dataset refuses the field (it is open, or has one of that name).
DesignField *CreateDesignField(const QString &className, DataSet *ds, const QString &fieldName, int size,
                               const QString &displayLabel);

} // namespace core
