#pragma once
// Where group heads, group and sub-group totals and the closing lines of a detail expansion
// hang on. The expansion calls these at the points the format fixes; the group and totals
// writer overrides them.
#include <QString>

namespace core {

class DetailExpansion;

class DetailGroups
{
public:
    virtual ~DetailGroups() = default;
    // Right after the group key column of a record was filled with keyText.
    virtual void groupKeyFilled(DetailExpansion &, const QString &keyText) {}
    // After all slots of a record were filled, before its line goes out.
    virtual void recordFilled(DetailExpansion &) {}
    // After the last record: by default only the blank lines that fill the detail area up to
    // the count written after "}".
    virtual void closing(DetailExpansion &e);
};

// The writer used when the caller names none.
DetailGroups &defaultDetailGroups();

} // namespace core
