#pragma once
// The second-engine design of a query report ("Dizayn" of the query form), once the form has
// checked the right and set the master query's SQL: the host TFFastReport3 with frDB on the
// master, the design loaded (or made from the built-in report with the information that it was
// made), the detail query from the design's variables, the designer, and at the end the host
// freed with FFastReport3 cleared and the report texts emptied. The query form reaches it
// through the core's query-design hook (core::SetQueryDesignHook).
#include <QString>

namespace core {
class DataSet;
}

namespace reports {

void DesignFr3QueryReport(const QString &designName, core::DataSet *master);

} // namespace reports
