/*
 * Host form of the first engine. The constructor adds four dataset slots (frDB to frDB4) and the
 * detail query qFRD. FormCreate then reads two parameters and loads the built-in report, which
 * completeBuiltIn finishes with two variables.
 */
#include "reports/hosts/tffastreport.h"

#include "core/fsdm/params.h"

TFFastReport::TFFastReport(QWidget *parent)
    : ReportHostForm(QStringLiteral("Fast Report"), QStringLiteral(":/reports/FastReport.xml"), parent)
{
    frDB = addSlot(QStringLiteral("frDB"));
    frDB2 = addSlot(QStringLiteral("frDB2"));
    frDB3 = addSlot(QStringLiteral("frDB3"));
    frDB4 = addSlot(QStringLiteral("frDB4"));
    qFRD = addDetailQuery(QStringLiteral("qFRD"));
    // Runs last, after the slots and the detail query exist.
    FormCreate();
}

void TFFastReport::FormCreate()
{
    // Read so that they are registered in the parameter store; nothing uses their values.
    GetParam(QStringLiteral("Fast Report"), QStringLiteral("Bilgi Font Size"), QStringLiteral("8"));
    GetParam(QStringLiteral("Fast Report"), QStringLiteral("Font-Alan Genislik Katsayisi"), QStringLiteral("10"));
    LoadBuiltIn();
}

void TFFastReport::completeBuiltIn(reports::Report &report)
{
    // Both variable names are set exactly as written, including the leading space of the second.
    report.setVariable(QStringLiteral("hesaplar"), QString());
    report.setVariable(QStringLiteral(" 100B"), QStringLiteral("1111"));
}
