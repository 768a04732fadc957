#pragma once
// TFFastReport: the host form of the first report engine ("Fast Report").
#include "reports/hosts/reporthostform.h"

class TFFastReport : public reports::ReportHostForm
{
    Q_OBJECT
public:
    explicit TFFastReport(QWidget *parent = nullptr);

    reports::ReportDataSlot *frDB = nullptr;
    reports::ReportDataSlot *frDB2 = nullptr;
    reports::ReportDataSlot *frDB3 = nullptr;
    reports::ReportDataSlot *frDB4 = nullptr;
    TDDSet *qFRD = nullptr;

    void FormCreate();

protected:
    void completeBuiltIn(reports::Report &report) override;
};
