// TFStdAdo: the tools of the popup menu and of the title (contacts, calculator, active
// parameters, the translation file, help, the currency conversion and the manual).
#include "stdforms/stdado/tfstdado.h"

#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/tfhelp.h"
#include "core/dialogs/utilities.h"
#include "core/script/eventtable.h"
#include "platform/paths.h"
#include "stdforms/stddev/formtexts.h"

#include <QAction>

void TFStdAdo::installToolHandlers()
{
    using script::setEvent;
    using Member = void (TFStdAdo::*)();
    const std::pair<QObject *, Member> handlers[] = {
        {elefonRehberi1, &TFStdAdo::elefonRehberi1Click},
        {HesapMakinesi1, &TFStdAdo::HesapMakinesi1Click},
        {AktifParametreler1, &TFStdAdo::AktifParametreler1Click},
        {LanguageDesign1, &TFStdAdo::LanguageDesign1Click},
    };
    for (const auto &[source, member] : handlers)
        setEvent(source, QStringLiteral("OnClick"), [this, member] { (this->*member)(); });
}

void TFStdAdo::elefonRehberi1Click()
{
    ShowFormModal(QStringLiteral("TFRehber"));
}

void TFStdAdo::HesapMakinesi1Click()
{
    RunCalculator();
}

// The window of the active parameters is not part of this system: the password alone.
void TFStdAdo::AktifParametreler1Click()
{
    CheckSystemPassword();
}

void TFStdAdo::LanguageDesign1Click()
{
    OpenInNotepad(nvx::programPath(QStringLiteral("Lng\\") + stdforms::SafePathPart(objectName()) + QStringLiteral(".Lng")));
}

void TFStdAdo::SBHelpClick()
{
    ShowHelp(objectName());
}

void TFStdAdo::BtncevirClick()
{
    ShowFormModal(QStringLiteral("TFYTLCevir"));
}

void TFStdAdo::Manual1Click()
{
    OpenForm(QStringLiteral("TFManual"), nullptr, 0, QString(), true);
}
