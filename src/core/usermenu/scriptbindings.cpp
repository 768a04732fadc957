// The framework's vocabulary of scripts: the main form and the data module with their named
// components, field access, statements on a connection, opening forms, reports and a question.
#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/forms/namedform.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/messages.h"
#include "core/script/engine.h"
#include "core/script/hostmembers.h"
#include "core/usermenu/scriptreports.h"
#include "core/usermenu/usermenu.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

using script::Args;
using script::Value;

namespace {

// Each named component below the owner as a property of its class. The component is looked up
// at each use: a form scripter lives as long as its form, and the main form makes some of its
// components again (table buttons).
void bindComponents(script::Engine &engine, const QString &className, QObject *owner)
{
    script::ClassBinding &binding = engine.registerClass(className);
    QSet<QString> seen;
    const QPointer<QObject> held(owner);
    for (const QObject *component : owner->findChildren<QObject *>()) {
        const QString name = component->objectName();
        if (name.isEmpty() || seen.contains(name.toUpper()))
            continue;
        seen.insert(name.toUpper());
        binding.property(name, [held, name](const Value &) {
            QObject *current = held ? script::findNamedChild(held, name) : nullptr;
            if (!current)
                script::fail(QStringLiteral("Object '%1' has been freed").arg(name));
            return Value::object(current, name);
        });
    }
}

void bindObject(script::Engine &engine, const QString &name, const QString &className, QObject *object)
{
    engine.registerObject(name, object);
    if (object)
        bindComponents(engine, className, object);
}

core::DataSet *dataSetArgument(const Value &v)
{
    QObject *o = v.toObject();
    auto *ds = qobject_cast<core::DataSet *>(o);
    if (o && !ds)
        script::fail(QStringLiteral("'%1' is not a dataset").arg(o->objectName()));
    return ds;
}

// FieldByName of a dataset and Value of a field are members every script already has (core/script/
// hostmembers.h); a connection's Execute is the one the framework adds.
void bindDataAccess(script::Engine &engine)
{
    // Through the connection's one statement path: the file dialect is translated there.
    engine.registerClass(QStringLiteral("TMoravinDB"))
        .method(QStringLiteral("Execute"), 1, [](const Value &self, const Args &a) {
            qobject_cast<TMoravinDB *>(self.toObject())->Execute(a[0].toString());
            return Value();
        });
}

void bindRoutines(script::Engine &engine)
{
    // A marker in event routines: where it stands decides whether the routine runs after the
    // compiled handler, before it or in its place.
    engine.registerProcedure(QStringLiteral("inherited"), 0, [](const Args &) {});
    engine.registerProcedure(QStringLiteral("FCSR"), 2,
                             [](const Args &a) { FCSR(a[0].toString(), int(a[1].toInteger())); });
    engine.registerProcedure(QStringLiteral("RaporHazirla"), 1,
                             [](const Args &a) { core::RunScriptQueryReport(a[0].toString()); });
    engine.registerProcedure(QStringLiteral("FRYazdir"), 2, [](const Args &a) {
        core::RunScriptDesignedReport(a[0].toString(), dataSetArgument(a[1]));
    });
    engine.registerFunction(QStringLiteral("Confirm"), 1, [](const Args &a) { return Value(AskYesNo(a[0].toString())); });
}

} // namespace

void TFSDM::RegisterScriptBindings(script::Engine &engine)
{
    // The touch main form lives in a library above the core: found by its name.
    bindObject(engine, QStringLiteral("FMain"), QStringLiteral("TFMain"), core::FindNamedForm(QStringLiteral("FMain")));
    bindObject(engine, QStringLiteral("FSDM"), QStringLiteral("TFSDM"), this);
    bindDataAccess(engine);
    bindRoutines(engine);
}
