/*
 * Host form of the second engine. It adds six dataset slots, three detail queries and the designer
 * settings frxDesigner1, then loads the built-in report. ConvertTemplate hands the whole form to
 * TextTemplateToReport, which reads TemplateFileName as set through SetTemplateFileName.
 */
#include "reports/hosts/tffastreport3.h"

#include "reports/hosts/templateconversion.h"

TFFastReport3::TFFastReport3(QWidget *parent)
    : ReportHostForm(QStringLiteral("FastReport3"), QStringLiteral(":/reports/FastReport3.xml"), parent)
{
    frDB = addSlot(QStringLiteral("frDB"));
    frDB2 = addSlot(QStringLiteral("frDB2"));
    frDB3 = addSlot(QStringLiteral("frDB3"));
    frDB4 = addSlot(QStringLiteral("frDB4"));
    frDB5 = addSlot(QStringLiteral("frDB5"));
    frDB6 = addSlot(QStringLiteral("frDB6"));
    qFRD = addDetailQuery(QStringLiteral("qFRD"));
    QFRD2 = addDetailQuery(QStringLiteral("QFRD2"));
    QFRD3 = addDetailQuery(QStringLiteral("QFRD3"));
    // Parented to the form, so Qt deletes the settings together with it.
    frxDesigner1 = new reports::ReportDesignerSettings(this);
    frxDesigner1->setObjectName(QStringLiteral("frxDesigner1"));
    LoadBuiltIn();
}

void TFFastReport3::ConvertTemplate()
{
    reports::TextTemplateToReport(*this);
}
