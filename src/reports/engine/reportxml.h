#pragma once
// The report file: UTF-8 XML, root <NuvrexReport version="1" engine="FRF|FR3">, one element per
// page, band and object, pictures in base64. The same format serves FRF\, FR3\ and RPRTSR\.
// Unknown attributes are ignored (a newer program may add some); unknown elements and newer
// versions are refused, since dropping what a newer designer wrote would lose it on the next save.
#include "reports/engine/reportmodel.h"

#include <QByteArray>
#include <QString>

namespace reports {

constexpr int kReportFileVersion = 1;

QByteArray reportToXml(const Report &report);
// Refuses (nvx::Refusal) with where + " satır " + line + ": " + reason; the report is untouched then.
void reportFromXml(const QByteArray &xml, Report &report, const QString &where);

// Files: saving goes through a temporary file, so a failed save leaves the old design whole.
void loadReportFile(const QString &path, Report &report);
void saveReportFile(const Report &report, const QString &path);

} // namespace reports
