// TFRaporSec: the actions of TasPanel on the report files and the designer.
#include "reports/catalogue/tfraporsec.h"

#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "reports/catalogue/catalogfiles.h"
#include "reports/catalogue/filelistbox.h"
#include "reports/hosts/tffastreport3.h"

#include <QFileInfo>

// The new name is what the user typed into the input dialog. The list is refreshed whether or not
// the rename worked, and the new name is selected only when it did.
void TFRaporSec::YenidenAdlandirExecute()
{
    const QString file = RFLB->FileName();
    if (file.isEmpty())
        return;
    // The dialog starts from the bare file name without its directory, and the edited text is
    // passed on as the new name.
    QString name = QFileInfo(file).fileName();
    if (!nvx::dialogs().inputText(QStringLiteral("Moravin"), QStringLiteral("Yeni adı"), name))
        return;
    const bool renamed = reports::RenameReportFile(file, name);
    // The list is updated before selecting, so the renamed file is already listed when selectFile
    // looks for it.
    RFLB->Update();
    if (renamed)
        RFLB->selectFile(name);
}

void TFRaporSec::RaporSilExecute()
{
    const QString file = RFLB->FileName();
    // With no selected file, this returns before the question is asked.
    if (file.isEmpty() || !AskYesNo(file + QStringLiteral(" Silinecektir ; Emin misiniz")))
        return;
    reports::RemoveReportFile(file);
    RFLB->Update();
}

void TFRaporSec::KopyalaExecute()
{
    const QString file = RFLB->FileName();
    if (file.isEmpty())
        return;
    reports::CopyReportFile(file);
    RFLB->Update();
}

void TFRaporSec::TasarimExecute()
{
    const QString file = RFLB->FileName();
    if (file.isEmpty())
        return;
    TFFastReport3 &h = host();
    h.LoadFromFile(file);
    h.Design();
}

void TFRaporSec::YeniRaporExecute()
{
    TFFastReport3 &h = host();
    // A new report has no file yet, so the designer saves into the listed directory; the list is
    // refreshed after the designer call to show a saved design.
    h.frxDesigner1->SaveDir = RFLB->Directory();
    h.fr->report.clear();
    h.fr->prepared = reports::PreparedReport();
    h.Design();
    RFLB->Update();
}
