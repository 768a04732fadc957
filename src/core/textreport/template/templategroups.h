#pragma once
// Group heads, group and sub-group closing blocks and the closing lines of a detail expansion:
// the writer the expander uses by default.
#include "core/textreport/template/detailgroups.h"

#include <QString>

namespace core {

struct DetailSlot;
struct ColumnTotals;

class TemplateGroups : public DetailGroups
{
public:
    void groupKeyFilled(DetailExpansion &e, const QString &keyText) override;
    void recordFilled(DetailExpansion &e) override;
    void closing(DetailExpansion &e) override;
};

// Which running total a totals line prints.
enum class TotalLevel { Sub, Group, Grand };

// The detail line with every slot replaced by its total cell (blanks for the others).
QString totalsLine(DetailExpansion &e, TotalLevel level);

} // namespace core
