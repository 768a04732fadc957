// TFStdDev: the run-time design commands (designer, design reset, settings row, user menu), the
// script routines run at fixed moments of the form and of its list's updates, and the tools
// bound to nothing in the base.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formhooks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>

// --- design commands

// Stored designs and scripts run for every user: only the system password starts the designer.
void TFStdDev::AFormDizaynExecute()
{
    if (!CheckSystemPassword())
        return;
    core::formhooks::StartDesign(VemkoDesigner, true);
}

// A form defined only by its FORMLAR row keeps the row, which is its definition; the design
// stored in it goes.
void TFStdDev::resetStoredDesign()
{
    const QString name = SqlQuote(objectName());
    RunSQL2(QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI=") + name);
    if (metaObject() == &TFStdDev::staticMetaObject)
        RunSQL2(QStringLiteral("UPDATE FORMLAR SET FSCRIPT=NULL, SCRIPTEVENTS=NULL, ETIKETLER=NULL, ZORUNLUALAN=NULL "
                               "WHERE FORMADI=")
                + name);
    else
        RunSQL2(QStringLiteral("DELETE FROM FORMLAR WHERE FORMADI=") + name);
    if (AskYesNo(QStringLiteral("Kolon Tasarımları da Silinsin mi ?")))
        QFile::remove(nvx::resolvePath(LayoutFile));
}

void TFStdDev::AFormSilExecute()
{
    if (!AskYesNo(QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?")))
        return;
    const QString reopen = QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız");
    try {
        resetStoredDesign();
    } catch (...) {
        ShowInfo(reopen); // the statement's error follows
        throw;
    }
    ShowInfo(reopen);
}

void TFStdDev::AFormTasAcExecute()
{
    if (!CheckSystemPassword())
        return;
    OpenForm(QStringLiteral("TFFormList"), nullptr, 1, QStringLiteral("FORMADI=") + SqlQuote(objectName()), true);
}

void TFStdDev::AMenuTasarimExecute()
{
    if (!CheckSystemPassword())
        return;
    core::formhooks::BuildFormMenu(this);
    if (core::formhooks::ShowMenuDesigner(this, StdMenu))
        core::formhooks::BuildFormMenu(this);
}

void TFStdDev::ADizaynExecute()
{
}

// --- script routines

bool TFStdDev::RunScriptEvent(const QString &routine)
{
    try {
        return core::formhooks::RunScriptEvent(this, VemkoDesigner, routine);
    } catch (const nvx::Abort &) {
    } catch (const std::exception &e) {
        nvx::showException(e);
    }
    return true; // the routine was there; its error has been shown
}

void TFStdDev::tDBGBeforePost()
{
    RunScriptEvent(QStringLiteral("onRecordBeforePost"));
}

void TFStdDev::tDBGAfterPost()
{
    RunScriptEvent(QStringLiteral("onRecordAfterPost"));
}

void TFStdDev::tDBGBeforeDelete()
{
    RunScriptEvent(QStringLiteral("onRecordBeforeDelete"));
}

void TFStdDev::tDBGAfterDelete()
{
    RunScriptEvent(QStringLiteral("onRecordAfterDelete"));
}

// --- tools

void TFStdDev::Manual1Click()
{
    OpenForm(QStringLiteral("TFManual"), nullptr, 0, QString(), true);
}

void TFStdDev::elefonRehberi1Click()
{
    ShowFormModal(QStringLiteral("TFRehber"));
}

void TFStdDev::HesapMakinesi1Click()
{
    RunCalculator();
}
