/*
 * Keeps the installed design-mode starter in one function-local static and sends the designer's
 * start and close through it, while IsDesigning reads the run-time designer's Active property.
 */
#include "core/formdesign/designmode.h"

#include "core/dialogs/passwordchecks.h"
#include "core/formdesign/moravindesigner.h"

#include <QWidget>

namespace core {

namespace {

DesignModeStarter &starter()
{
    static DesignModeStarter s;
    return s;
}

} // namespace

void SetDesignModeStarter(DesignModeStarter s)
{
    starter() = std::move(s);
}

} // namespace core

void TMoravinDesigner::StartDesign(bool show, bool passwordAsked)
{
    // Returns first when already designing, without an owner form or without a start function,
    // then asks the password, so a refusal leaves scripter and root as they were.
    if (IsDesigning() || !ownerForm() || !core::starter().start)
        return;
    if (show && !passwordAsked && !CheckSystemPassword())
        return;
    if (!Scripter())
        InitScripter();
    if (!Root())
        setRoot(parent());
    core::starter().start(*this, show);
}

void TMoravinDesigner::CloseDesigner()
{
    if (core::starter().close)
        core::starter().close(*this);
}

bool TMoravinDesigner::IsDesigning() const
{
    return m_formDesigner && m_formDesigner->property("Active").toBool();
}
