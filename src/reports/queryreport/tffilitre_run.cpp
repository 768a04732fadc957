// TFFilitre: building the SQL from the rows, running it and sending the result to its output.
#include "reports/queryreport/tffilitre.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/reportrunners/queryreportkeys.h"
#include "core/reportrunners/reportrunners.h"
#include "core/textreport/printlistreport.h"
#include "core/textreport/textreportkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/queryreport/queryreportfile.h"
#include "reports/queryreport/radiogroup.h"
#include "reports/queryreport/reportsql.h"
#include "reports/queryreport/reportwhere.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace reports;

namespace {

// The scratch query is closed when a run ends, however it ends.
struct CloseScratchQuery {
    ~CloseScratchQuery()
    {
        if (FSDM && FSDM->q)
            nvx::guarded([] { FSDM->q->Close(); });
    }
};

} // namespace

void TFFilitre::RaporlaClick()
{
    if (PC->currentIndex() == 1) {
        saveDesign();
        return;
    }
    BuildReportWhere();
    RunReport();
}

ReportWhereInput TFFilitre::whereInput() const
{
    ReportWhereInput in;
    in.reportSql = m_reportSql;
    in.designText = m_designText;
    for (int i = 0; i < kRows; ++i)
        in.rows.append({TableCB[i]->currentText(), EDeger[i]->text(), EDegerS[i]->text()});
    in.extraWhere = EkWhere->text();
    in.orderBy = OrderByEdit->currentText();
    in.groupBy = GruplaE->currentText();
    return in;
}

void TFFilitre::BuildReportWhere()
{
    m_conditionText.clear();
    m_workingSql = m_reportSql;
    ReportConditions.clear();
    ReportTitle.clear();
    const ReportWhere r = reports::BuildReportWhere(whereInput(), ReportSqlContext::current());
    m_conditionText = r.conditionText;
    ReportConditions = r.reportConditions;
    // A run without a group puts back the design an earlier grouped run had marked.
    const QString group = GruplaE->currentText().trimmed();
    if (!group.isEmpty() || m_tsrGrouped)
        writeTsrGroup(group);
    OrderByEdit->setEditText(r.orderBy);
    m_workingSql = r.workingSql;
}

// The design copy in Tsr\ gets the group mark on the group field's slot (none: the design as filed).
void TFFilitre::writeTsrGroup(const QString &group)
{
    const ReportLines file = readReportLines(m_reportPath);
    if (!file.ok)
        nvx::refuse(m_reportPath + QLatin1Char(' ') + Translate(QStringLiteral("Rapor Dosyasi Bulunamadi")));
    const QStringList design = markGroupInDesign(splitReport(file.lines).design, group);
    const QString tsr = nvx::programPath(QStringLiteral("Tsr\\") + m_fileName);
    if (!writeReportLines(tsr, design, file.encoding))
        nvx::refuse(tsr + QStringLiteral(" dosyası yazılamadı"));
    m_tsrGrouped = !group.isEmpty();
}

void TFFilitre::RunReport()
{
    BusyCursorScope busy;
    CloseScratchQuery closeAtEnd;
    // The working SQL is final: BuildReportWhere normalised the stored parts and quoted the values.
    if (ShowSqlWithFilters)
        nvx::dialogs().message(nvx::MsgKind::Info, m_workingSql);
    if (!isQueryStatement(m_workingSql)) {
        RunSQL(m_workingSql);
        return;
    }
    openQuery();
    sendResult();
}

void TFFilitre::openQuery()
{
    TDDSet *q = FSDM->q;
    q->Close();
    const int timeout = q->CommandTimeout;
    q->CommandTimeout = QueryTimeout();
    q->CommandText = m_workingSql;
    try {
        q->Open();
    } catch (...) {
        q->CommandTimeout = timeout;
        throw;
    }
    q->CommandTimeout = timeout;
    activateWindow(); // back in front after a long query
}

void TFFilitre::sendResult()
{
    TDDSet *q = FSDM->q;
    if (RGCiktiTuru->itemIndex() >= 0)
        ListOutputKind = RGCiktiTuru->itemIndex();
    switch (ListOutputKind) {
    case kChartOutput:
        FSDM->dsGrafik->setDataSet(q);
        ShowFormModal(QStringLiteral("TFGrafik"));
        break;
    case kFirstEngineOutput:
        ReportTitle = Panel1->text();
        RunFrfQueryReport(frfDesignName(m_fileName), q);
        break;
    case kSecondEngineOutput:
        ReportTitle = Panel1->text();
        RunFr3Report(fr3DesignName(m_fileName), q);
        break;
    default:
        printRows();
        break;
    }
}

void TFFilitre::printRows()
{
    TDDSet *q = FSDM->q;
    // Written only when changed: an unchanged value is not worth a durable write per report.
    if (GetStationParam(core::keys::kPrinter, core::keys::kWinLines, QStringLiteral("75")) != ESS->text())
        SetStationParam(core::keys::kPrinter, core::keys::kWinLines, ESS->text());
    if (!isPerRecordTemplate(m_fileName)) {
        core::PrintListReport(m_fileName, q, q, QString());
    } else {
        // One document per row, from the current one to the last; a print that fails ends the run.
        const QString printer = GetParam(core::keys::kPrinter, core::keys::kTemplatePrinter, QString());
        const int count = q->RecordCount();
        for (int row = q->RecNo(); row >= 1 && row <= count; ++row) {
            q->setRecNo(row);
            if (!core::PrintListReport(m_fileName, q, q, printer))
                break;
        }
    }
    ESS->setText(GetStationParam(core::keys::kPrinter, core::keys::kWinLines, QStringLiteral("75")));
}
