/*
 * Registers two form classes under their class names, then runs the design mode installer and the
 * menu designer installer, in that order.
 */
#include "formtools/formtoolsforms.h"

#include "core/forms/formregistry.h"
#include "formtools/designer/designmode.h"
#include "formtools/menudesigner/tfmenudesigner.h"
#include "formtools/scriptwindow/tfdebugform.h"

namespace formtools {

void registerFormToolsForms()
{
    core::RegisterFormClass<TFDebugForm>(QStringLiteral("TFDebugForm"));
    core::RegisterFormClass<TFMenuDesigner>(QStringLiteral("TFMenuDesigner"));
    InstallDesignMode();
    InstallMenuDesigner();
}

} // namespace formtools
