/*
 * Keeps a single design hook in a function-local static, which SetQueryDesignHook swaps and
 * DesignQueryReport calls, refusing when none is installed.
 */
#include "core/reportrunners/querydesignhook.h"

#include "platform/dialogs.h"

namespace core {

namespace {

QueryDesignHook &hook()
{
    static QueryDesignHook h;
    return h;
}

} // namespace

QueryDesignHook SetQueryDesignHook(QueryDesignHook h)
{
    QueryDesignHook old = hook();
    hook() = std::move(h);
    return old;
}

void DesignQueryReport(const QString &designName, DataSet *master)
{
    // Called through a copy, so the hook can replace or remove itself while it runs.
    const QueryDesignHook h = hook();
    if (!h)
        nvx::refuse(designName + QStringLiteral(" : rapor tasarımı bu sürümde kullanılamıyor."));
    h(designName, master);
}

} // namespace core
