// TFFilitre: the design page (the report file as plain text, behind the counter-code lock), the
// output choice and the design of the second-engine counterpart.
#include "reports/queryreport/tffilitre.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/countercode.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/reportrunners/menureportright.h"
#include "core/reportrunners/querydesignhook.h"
#include "core/reportrunners/queryreportkeys.h"
#include "platform/dialogs.h"
#include "reports/queryreport/queryreportfile.h"
#include "reports/queryreport/radiogroup.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace reports;

// Index 1 is the design page. Entering it turns Raporla into the save button, maximizes the window
// and shows the wrap check box; any other page puts the run caption back, un-maximizes and hides
// the check box.
void TFFilitre::PCChange()
{
    if (PC->currentIndex() != 1) {
        Raporla->setText(Translate(QStringLiteral("&Raporla")));
        setWindowState(windowState() & ~Qt::WindowMaximized);
        cb1->setVisible(false);
        return;
    }
    // The lock holds only when the parameter reads exactly "1"; an absent parameter defaults to
    // "0", which leaves the page open.
    const bool locked = GetParam(core::keys::SecYetkilendirme, core::keys::kReportDesignLocked, QStringLiteral("0")) == u"1";
    if (locked && !AskCounterCode()) {
        // The tab is set back to the run page before the refusal is raised.
        PC->setCurrentIndex(0);
        nvx::refuse(QStringLiteral("Yetkili Değilsiniz. Bu Modulu Kullanamazsınız..."));
    }
    setWindowTitle(m_fileName);
    Raporla->setText(Translate(QStringLiteral("Kayde&t")));
    setWindowState(windowState() | Qt::WindowMaximized);
    cb1->setVisible(true);
}

void TFFilitre::saveDesign()
{
    if (!AskYesNo(QStringLiteral("Rapor Tasarımında Değişiklikleri kaydetmek İstiyor musunuz")))
        return;
    cb1->setChecked(false);
    cb1Click();
    // Text ending in a newline splits with a trailing empty item: "A\nB\n" gives ["A","B",""],
    // saved as ["A","B"]. Dropping it keeps the file from gaining a blank line at each save.
    QStringList lines = MMTasarim->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Written in the encoding the file was read with, which LoadReportFile keeps in m_encoding.
    if (!writeReportLines(m_reportPath, lines, m_encoding))
        nvx::refuse(m_reportPath + QStringLiteral(" dosyası yazılamadı"));
    ShowInfo(QStringLiteral("Yaptığınız Değişiklikler Kaydedildi."));
    // The reload splits the saved file again, rewrites the Tsr copy, refreshes the field lists and
    // returns to the run page.
    LoadReportFile();
}

void TFFilitre::cb1Click()
{
    MMTasarim->setLineWrapMode(cb1->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TFFilitre::RGCiktiTuruClick()
{
    // At level 5 or below, the visibility LoadReportFile gave the button is left as it is.
    if (UserLevel > 5)
        BDizayn->setVisible(RGCiktiTuru->itemIndex() == kSecondEngineOutput);
}

void TFFilitre::BDizaynClick()
{
    const QString design = fr3DesignName(m_fileName);
    CheckReportRight(design);
    // The texts set for the run apply to this design only.
    struct ClearReportTexts {
        ~ClearReportTexts()
        {
            ReportConditions.clear();
            ReportTitle.clear();
        }
    } clear;
    // The designer gets the scratch query closed and set to the working SQL of the last
    // BuildReportWhere, or of the load if none has run.
    TDDSet *q = FSDM->q;
    q->Close();
    q->CommandText = m_workingSql;
    core::DesignQueryReport(design, q);
}
