#pragma once
// The default files shipped with the program (templates, lists) land in a new program folder:
// any file of <executable dir>/resources that the program folder lacks is copied there at start.
// Files that exist are never overwritten, so a site's own templates stay.
#include <QString>
#include <QStringList>

namespace core {

// Copies each file below fromDir that is missing below toDir (names matched without regard to
// case); returns the copied paths relative to toDir.
QStringList InstallDefaultFiles(const QString &fromDir, const QString &toDir);
// From <executable dir>/resources into the program folder.
void InstallDefaultFiles();

} // namespace core
