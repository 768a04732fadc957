#pragma once
// How a list form opens its report catalogue: a new host TFFastReport3 under FFastReport3 (one
// left open is freed first) whose datasets the caller binds, TFRaporSec set up on
// RPRTSR\<form name>\ with the list's view, shown modally; both freed afterwards, also after a
// failure. The caller refreshes its list then.
#include <QString>

#include <functional>

class QAbstractItemView;
class TFFastReport3;

namespace reports {

int OpenReportCatalogue(const QString &formName, QAbstractItemView *rowsView,
                        const std::function<void(TFFastReport3 &host)> &bindDataSets);

} // namespace reports
