#pragma once
// One-time schema changes, run on SQL Server only (the file engine's schema already holds them),
// each guarded by a flag in CONFIG.
#include <QString>

// Drops and creates the view once per version.
void CreateViewOnce(const QString &version, const QString &view, const QString &body);
// The one-time upgrade of the framework tables.
void UpgradeSchema();
