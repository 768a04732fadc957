#pragma once
// Members of host objects, looked up by name (without regard to case) when a script uses them:
// the members a registered class adds, those of datasets, fields and controls, the usual
// property names (Caption, Text, Left ...), the object's Qt properties and its named children.
#include "core/script/engine.h"

#include <memory>
#include <vector>

namespace script {

using ClassBindings = std::vector<std::unique_ptr<ClassBinding>>;

// object.name or object.name(args); key is the name upper-cased, as the parser keeps it.
Value getMember(const ClassBindings &classes, const Value &object, const QString &name, const QString &key,
                const Args &args);
// Whether a record has the field or an object the member (with resolves names by it); without
// qtProperties the object's own Qt properties do not count, its usual names (Caption, Text,
// Left ...), registered members, dynamic properties and named children do.
bool hasMember(const ClassBindings &classes, const Value &object, const QString &name, const QString &key,
               bool qtProperties = true);
// object.name := value
void setMember(const ClassBindings &classes, const Value &object, const QString &name, const QString &key,
               const Value &value);

// The members a script may name on the object, as the completion list of the script window
// offers them: a registered class's, a dataset's or control's, the usual names, the Qt and
// dynamic properties and the named objects below it.
QStringList memberNames(const ClassBindings &classes, QObject *object);

// The first object below root (at any depth) with that name, without regard to case.
QObject *findNamedChild(const QObject *root, const QString &name);

} // namespace script
