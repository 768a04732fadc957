/*
 * Connects the list forms' hooks to TMoravinDesigner. Attaching sets up the scripter, connection
 * and root, adds the framework's script bindings when the data module exists, then applies the
 * stored form. Script events run standard routines, and starting design skips the password.
 */
#include "core/formdesign/formdesignhooks.h"

#include "core/formdesign/moravindesigner.h"
#include "core/formdesign/scriptevents.h"
#include "core/forms/formhooks.h"
#include "core/fsdm/fsdm.h"

namespace core {

namespace {

void attachDesigner(const formhooks::DesignerAttach &attach)
{
    auto *designer = qobject_cast<TMoravinDesigner *>(attach.designer);
    if (!designer)
        return;
    // Scripter, connection and bindings come first: ApplyStoredForm reads through Connection and
    // loads the script into that scripter.
    designer->InitScripter();
    designer->setConnection(attach.connection);
    designer->setRoot(attach.root);
    if (FSDM && designer->Scripter())
        FSDM->RegisterScriptBindings(*designer->Scripter());
    designer->ApplyStoredForm();
}

} // namespace

void InstallFormDesignHooks()
{
    formhooks::setAttachDesigner(attachDesigner);
    formhooks::setRunScriptEvent([](QWidget *, QObject *designer, const QString &routine) {
        return RunStandardRoutine(qobject_cast<TMoravinDesigner *>(designer), routine);
    });
    // The list forms' design command asks the system password itself, just before.
    formhooks::setStartDesign([](QObject *designer, bool show) {
        if (auto *d = qobject_cast<TMoravinDesigner *>(designer))
            d->StartDesign(show, true);
    });
}

} // namespace core
