#pragma once
// Prepared reports kept as files (".XRP"): UTF-8 XML, root <NuvrexPrepared version="1">, the pages
// with their drawing items as the layout made them and each picture once in base64 (PNG). A file
// read back paints and exports exactly as the report it was saved from.
#include "reports/engine/prepared.h"

#include <QByteArray>
#include <QString>

namespace reports {

constexpr int kPreparedFileVersion = 1;

QByteArray preparedToXml(const PreparedReport &report);
// Refuses (nvx::Refusal) with where + " satır " + line + ": " + reason; the report is untouched then.
void preparedFromXml(const QByteArray &xml, PreparedReport &report, const QString &where);

void savePreparedFile(const PreparedReport &report, const QString &path);
void loadPreparedFile(const QString &path, PreparedReport &report);

} // namespace reports
