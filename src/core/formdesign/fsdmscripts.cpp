// The framework data module's script host. The vocabulary it registers on every engine
// (TFSDM::RegisterScriptBindings) is defined with the user menus (core/usermenu).
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"

TMoravinDesigner *MoravinScripterOf(TFSDM &fsdm)
{
    if (!fsdm.MoravinScripter) {
        fsdm.MoravinScripter = new TMoravinDesigner(&fsdm);
        fsdm.MoravinScripter->setObjectName(QStringLiteral("MoravinScripter"));
    }
    return fsdm.MoravinScripter;
}
