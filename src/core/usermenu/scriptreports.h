#pragma once
// The report runners the script vocabulary calls (RaporHazirla, FRYazdir). They sit in a room
// above this one, so the boot room hands them over; until then a script's call is refused.
#include <QString>

#include <functional>

namespace core {

class DataSet;

using ScriptQueryReport = std::function<void(const QString &fileName)>;
using ScriptDesignedReport = std::function<void(const QString &reportName, DataSet *dataSet)>;

// Installing empty functions removes them.
void SetScriptReportRunners(ScriptQueryReport queryReport, ScriptDesignedReport designedReport);

// The saved query report Rpr\<fileName> (RunQueryReport).
void RunScriptQueryReport(const QString &fileName);
// The second engine's report on the dataset (RunFr3Report).
void RunScriptDesignedReport(const QString &reportName, DataSet *dataSet);

} // namespace core
