// TFStdAdo: the template commands of the popup menu, the report design front end on the list's
// statement and the statements LOGO shows.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/utilities.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/messages.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "stdforms/stdformkeys.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <memory>

namespace stdado = stdforms::stdado;

// --- the templates in the text editor

void TFStdAdo::editTemplate(const QString &templateName)
{
    // A failed system password check opens nothing.
    if (!CheckSystemPassword())
        return;
    // A missing file opens empty.
    OpenInNotepad(nvx::programPath(stdado::TsrPath(templateName)));
}

// The list template, the same file the list print writes and uses.
void TFStdAdo::RaporFormat1Click()
{
    editTemplate(stdado::ListTemplateName(objectName()));
}

// The form's record template, named after the object name without the "D" prefix the detail uses.
void TFStdAdo::YazdrFormat1Click()
{
    editTemplate(stdado::RecordTemplateName(objectName()));
}

// The detail list template, written by BitBtn8Click from DBD.
void TFStdAdo::DetayRaporFormu1Click()
{
    editTemplate(stdado::DetailListTemplateName(objectName()));
}

// The detail record template that BitBtn7Click prints.
void TFStdAdo::DetayYazdrFormu1Click()
{
    editTemplate(stdado::DetailRecordTemplateName(objectName()));
}

void TFStdAdo::ListektsnOtomaikDizaynEt1Click()
{
    if (!AskYesNo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak")))
        return;
    const QString path = nvx::programPath(stdado::TsrPath(stdado::ListTemplateName(objectName())));
    // The old list template is removed first so WriteListDesign writes it anew from the grid's
    // current columns. If removal fails, refuse stops before anything is written.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        nvx::refuse(path + QStringLiteral(" silinemedi"));
    WriteListDesign(DBG);
    ShowInfo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"));
}

// --- the report design front end

void TFStdAdo::openReportDesign()
{
    if (!CheckNamedPassword(stdforms::keys::ReportDesignPassword))
        return;
    // The design form is deleted by the unique_ptr after the modal run or on refuse.
    std::unique_ptr<QWidget> design(core::CreateFormByClass(QStringLiteral("TFRaporTas")));
    auto *memo = design ? design->findChild<QPlainTextEdit *>(QStringLiteral("MM")) : nullptr;
    if (!memo)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFRaporTas"));
    // The memo's first line is the report's statement.
    const QString sql = listDataSet()->CommandText;
    const QString lines = memo->toPlainText();
    memo->setPlainText(lines.isEmpty() ? sql : sql + QLatin1Char('\n') + lines);
    core::RunModal(design.get());
}

void TFStdAdo::RaporTasarm1Click()
{
    openReportDesign();
}

void TFStdAdo::RapImgClick()
{
    openReportDesign();
}

// --- the statements of the lists

void TFStdAdo::LOGOClick()
{
    // The detail is marked present when the DBD grid exists. Its open state and statement are
    // filled in only when a detail dataset exists, and otherwise keep their defaults.
    stdado::DetailStatement detail;
    detail.present = DBD != nullptr;
    if (const TDDSet *ds = detailDataSet()) {
        detail.open = ds->Active();
        detail.sql = ds->CommandText;
    }
    ShowInfo(stdado::ListStatementsText(listDataSet()->CommandText, detail));
}
