#pragma once
// TFFastReport3: the host form of the second report engine ("FastReport3").
#include "reports/hosts/reporthostform.h"

class TFFastReport3 : public reports::ReportHostForm
{
    Q_OBJECT
public:
    explicit TFFastReport3(QWidget *parent = nullptr);

    reports::ReportDataSlot *frDB = nullptr;
    reports::ReportDataSlot *frDB2 = nullptr;
    reports::ReportDataSlot *frDB3 = nullptr;
    reports::ReportDataSlot *frDB4 = nullptr;
    reports::ReportDataSlot *frDB5 = nullptr;
    reports::ReportDataSlot *frDB6 = nullptr;
    TDDSet *qFRD = nullptr;
    TDDSet *QFRD2 = nullptr;
    TDDSet *QFRD3 = nullptr;
    reports::ReportDesignerSettings *frxDesigner1 = nullptr;

    // The text template the converter reads.
    QString TemplateFileName;

    // core::ReportHost: the converter over TemplateFileName.
    void SetTemplateFileName(const QString &templateName) override { TemplateFileName = templateName; }
    void ConvertTemplate() override;
};
