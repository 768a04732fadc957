// TFFilitre: the rights of the report, its entry in the station's menu and the report design
// front end over its file.
#include "reports/queryreport/tffilitre.h"

#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/queryreport/queryreportfile.h"

#include <QFileInfo>
#include <QPointer>

using namespace reports;

void TFFilitre::SpeedButton1Click()
{
    // RightsFormCaption is set before the rights form opens, and the form is filtered on FORM
    // equal to the quoted file name.
    if (!CheckSystemPassword())
        return;
    RightsFormCaption = m_fileName;
    OpenForm(QStringLiteral("TFYetkiTDev"), nullptr, 0, QStringLiteral("FORM=") + SqlQuote(m_fileName), true);
}

void TFFilitre::BitBtn1Click()
{
    if (!AskYesNo(QStringLiteral("Seçtiğiniz Rapor Raporlar Menüsüne Eklenecek ; Emin misiniz ?")))
        return;
    const QString path = UserMenuFile;
    if (path.isEmpty())
        nvx::refuse(QStringLiteral("Menü dosyası tanımlı değil"));
    nvx::ensureDir(QFileInfo(path).absolutePath());
    ReportLines menu = readReportLines(path);
    // A blank title falls back to the file name. Title "Satış Listesi" with file "SATIS.RPR"
    // appends "Satış Listesi=SATIS.RPR"; running it twice appends the line twice.
    QString title = m_title.trimmed();
    if (title.isEmpty())
        title = m_fileName;
    menu.lines << title + QLatin1Char('=') + m_fileName;
    if (!writeReportLines(path, menu.lines, menu.encoding))
        nvx::refuse(path + QStringLiteral(" dosyası yazılamadı"));
    ShowInfo(QStringLiteral("Seçtiğiniz Rapor Raporlar Menüsüne Eklendi."));
}

void TFFilitre::GroupBox7Click()
{
    // The QPointer goes null if the form deletes itself, so the Free guard's delete then does
    // nothing; otherwise the guard deletes the form after the modal run or on an exception.
    QPointer<QWidget> form = core::CreateFormByClass(QStringLiteral("TFRaporTas"));
    if (!form)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFRaporTas"));
    struct Free {
        QPointer<QWidget> &form;
        ~Free() { delete form.data(); }
    } freeAfter{form};
    if (QWidget *memo = form->findChild<QWidget *>(QStringLiteral("MM")))
        memo->setProperty("plainText", readReportLines(m_reportPath).lines.join(QLatin1Char('\n')));
    core::RunModal(form);
}
