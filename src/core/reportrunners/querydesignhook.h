#pragma once
// Designing the second-engine counterpart of a query report ("&Dizayn" of the query form): the
// query form checks the right and prepares the master dataset, the report designer does the rest
// (host form, design file, detail queries, the designer itself) through the hook it installs.
#include <QString>

#include <functional>

namespace core {

class DataSet;

using QueryDesignHook = std::function<void(const QString &designName, DataSet *master)>;

// Installs the designer's hook; an empty one removes it. Returns the previous one.
QueryDesignHook SetQueryDesignHook(QueryDesignHook hook);
// Opens the design; without a hook it refuses, saying the designer is not available.
void DesignQueryReport(const QString &designName, DataSet *master);

} // namespace core
