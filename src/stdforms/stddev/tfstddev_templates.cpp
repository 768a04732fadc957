// TFStdDev: the list printed through its text template (ReportClick, KYazClick) and the four
// templates of the form edited; none of these is bound in the base.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/textreport/printlistreport.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "stdforms/stddev/printtexts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

using stdforms::TemplateKind;

namespace {

// The output chooser's "&Kapat".
constexpr int kChooserCancelled = 2;

} // namespace

void TFStdDev::ReportClick()
{
    // Choosing the chooser's close button ends here; an empty or closed list is then refused.
    if (ShowFormModal(QStringLiteral("TFLCTuru")) == kChooserCancelled)
        return;
    TDDSet *list = ListDataSet();
    if (!list->Active() || list->IsEmpty())
        nvx::refuse(Translate(QStringLiteral("Yazdırılacak Kayıt Yok ! ")));
    const QString title = CurrentTitle();
    if (!AskYesNoCancel(title + QLatin1Char(' ') + Translate(QStringLiteral("Yazdırılacaktır. Emin misiniz ? "))))
        return;
    // The destructor of Enable switches the controls back on however printing ends, even by
    // exception; the QPointer skips a dataset that was deleted.
    list->DisableControls();
    struct Enable {
        QPointer<TDDSet> ds;
        ~Enable()
        {
            if (ds)
                ds->EnableControls();
        }
    } enable{list};
    // ReportTitle is set before printing, with the same title the question showed.
    ReportTitle = title;
    core::PrintListReport(stdforms::TemplateName(objectName(), TemplateKind::List), list, list, QString());
}

void TFStdDev::KYazClick()
{
    TDDSet *list = ListDataSet();
    // A browsing list is put into edit before saveBeforePrint, and the print then goes through
    // AYazdirExecute.
    if (list->Active() && list->State() == core::DataSetState::Browse)
        list->Edit();
    saveBeforePrint(list);
    AYazdirExecute();
}

namespace {

void editTemplate(const QString &formName, TemplateKind kind)
{
    // Without the system password no template file is opened.
    if (!CheckSystemPassword())
        return;
    OpenInNotepad(nvx::programPath(stdforms::TemplatePath(formName, kind)));
}

} // namespace

void TFStdDev::RaporFormat1Click()
{
    editTemplate(objectName(), TemplateKind::List);
}

void TFStdDev::YazdrFormat1Click()
{
    editTemplate(objectName(), TemplateKind::Record);
}

void TFStdDev::DetayRaporFormu1Click()
{
    editTemplate(objectName(), TemplateKind::DetailList);
}

void TFStdDev::DetayYazdrFormu1Click()
{
    editTemplate(objectName(), TemplateKind::DetailRecord);
}

void TFStdDev::ListektsnOtomaikDizaynEt1Click()
{
    if (!AskYesNo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak")))
        return;
    const QString path = nvx::programPath(stdforms::TemplatePath(objectName(), TemplateKind::List));
    // A missing file is not an error; a file that cannot be removed is refused before the message
    // is shown.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        nvx::refuse(path + QStringLiteral(" silinemedi"));
    ShowInfo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"));
}
