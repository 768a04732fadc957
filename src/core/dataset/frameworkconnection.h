#pragma once
// Datasets without a connection of their own use the framework's main connection. The framework
// data module sits above the datasets, so it announces how to reach that connection here.
class TMoravinDB;

namespace core {

using ConnectionProvider = TMoravinDB *(*)();
void SetFrameworkConnectionProvider(ConnectionProvider provider);
// The main connection; null while no framework data module exists.
TMoravinDB *FrameworkConnection();

} // namespace core
