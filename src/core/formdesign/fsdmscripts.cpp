// The framework data module's side of the scripts: its script host and the vocabulary it
// registers on every engine.
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"

void TFSDM::RegisterScriptBindings(script::Engine &engine)
{
    // A marker in event routines: where it stands decides whether the routine runs after the
    // compiled handler, before it or in its place.
    engine.registerProcedure(QStringLiteral("inherited"), 0, [](const script::Args &) {});
}

TMoravinDesigner *MoravinScripterOf(TFSDM &fsdm)
{
    if (!fsdm.MoravinScripter) {
        fsdm.MoravinScripter = new TMoravinDesigner(&fsdm);
        fsdm.MoravinScripter->setObjectName(QStringLiteral("MoravinScripter"));
    }
    return fsdm.MoravinScripter;
}
