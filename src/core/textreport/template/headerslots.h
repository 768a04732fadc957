#pragma once
// Header slots: every slot of a line other than the detail line, filled from the header
// dataset's current record or from a keyword.
#include <QString>

namespace core {

class RecordSource;
struct TemplateContext;

// Fills every slot of the line. A missing field gives "UNDEFINED"; an index that is not a
// field, or "BUGUN+" without a whole number, stops the printout (nvx::Refusal).
QString fillHeaderSlots(const QString &line, const RecordSource *header, const TemplateContext &ctx);

} // namespace core
