/*
 * Keeps one provider function pointer; FrameworkConnection calls it and gives null while none is
 * set.
 */
#include "core/dataset/frameworkconnection.h"

namespace core {

namespace {
ConnectionProvider g_provider = nullptr;
}

void SetFrameworkConnectionProvider(ConnectionProvider provider)
{
    g_provider = provider;
}

TMoravinDB *FrameworkConnection()
{
    return g_provider ? g_provider() : nullptr;
}

} // namespace core
