// Showing and closing the touch main form: the settings, the touch login, the department set-up
// and the main menu, in that order; the program ends only after the question was answered yes.
#include "pos/mainform/tfmain.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "platform/dialogs.h"
#include "pos/fdm.h"
#include "pos/mainform/mainformkeys.h"
#include "pos/widgets/pagebar.h"

#include <QCloseEvent>
#include <QMenuBar>

using namespace pos::mainkeys;

void TFMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    nvx::guarded([this] { FormShow(); });
}

void TFMain::FormShow()
{
    ApplySettings();
    LoginAndDepartment();
    FDM->TreatInProgress = false;
}

void TFMain::LoginAndDepartment()
{
    if (!RunLogin())
        return;
    ApplyDepartment();
    if (m_terminated)
        return;
    MR->setCurrentIndex(PageMasa);
    MRChange(MR->currentIndex(), PageMasa);
    MM->setVisible(GetParam(SecProgramMenu, KeyMenuHidden, QStringLiteral("1")) != QLatin1String("1"));
}

bool TFMain::RunLogin()
{
    ShowFormModal(QStringLiteral("TFTSLogin"));
    if (core::TerminateRequested()) {
        // The waiter chose to leave the program at the login.
        m_terminated = true;
        m_closeConfirmed = true;
        close();
        return false;
    }
    return true;
}

void TFMain::ReLoginClick()
{
    LoginAndDepartment();
}

bool TFMain::AskToClose(const QString &question)
{
    if (!AskYesNo(question))
        return false;
    CloseConfirmed();
    return true;
}

void TFMain::CloseConfirmed()
{
    m_terminated = true;
    m_closeConfirmed = true;
    close();
}

void TFMain::closeEvent(QCloseEvent *e)
{
    // A window manager's close goes through the same question as the form's own buttons.
    if (!m_closeConfirmed && !AskYesNo(QStringLiteral("Program Kapanacaktır ? "))) {
        e->ignore();
        return;
    }
    m_terminated = true;
    m_closeConfirmed = true;
    e->accept();
}
