#pragma once
namespace core {
// Hands the runners to the rooms below that call them (the text-report engine's list designs and
// its designed output of templates).
void InstallReportRunners();
}
