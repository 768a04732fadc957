#pragma once
// The designed-report runners and the query report opener of the framework. Report names carry
// their extension (".FRF", ".FR3", ".RPR"). Refusals raise nvx::Refusal with the message text.
#include <QString>

namespace core {
class DataSet;
}

// First engine over the caller's datasets (each may be null); direct or the print answer prints,
// otherwise preview.
void RunFrfReport(const QString &reportName, core::DataSet *frDB, core::DataSet *frDB2, core::DataSet *frDB4,
                  core::DataSet *frDB3, bool direct);
// First engine for a query result: the detail query comes from "SQLD"; preview only.
void RunFrfQueryReport(const QString &reportName, core::DataSet *master);
// Second engine for a query result or a converted template: details from "SQLD" and "SQLD2".
void RunFr3Report(const QString &reportName, core::DataSet *master);
// Second engine over the caller's datasets (record and label prints).
void RunFr3RecordReport(const QString &reportName, core::DataSet *frDB, core::DataSet *frDB2, core::DataSet *frDB6,
                        core::DataSet *frDB5, core::DataSet *frDB4, core::DataSet *frDB3, bool direct);
// Opens the query form TFFilitre on Rpr\ + fileName.
void RunQueryReport(const QString &fileName);
