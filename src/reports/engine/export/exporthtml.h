#pragma once
// The prepared pages as one HTML file: a box per page, each text at its place in its font, fills,
// lines and shapes drawn under the texts, pictures embedded.
#include "reports/engine/prepared.h"

#include <QByteArray>
#include <QString>

namespace reports {

QByteArray exportHtml(const PreparedReport &report, const QString &title);

} // namespace reports
