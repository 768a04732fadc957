#pragma once
// The program folder and the one path helper every file name goes through.
#include <QString>

namespace nvx {

// The folder of the executable, or the folder named by NUVREX_HOME.
QString programDir();

// Resolves a path written with "\" or "/" and in any case: each component is matched without
// regard to case against what exists; components that do not exist keep the caller's spelling.
// A relative path is taken below the program folder.
QString resolvePath(const QString &path);

// resolvePath(rel) for a path below the program folder, e.g. programPath("Tsr\\ADISYON.RPF").
QString programPath(const QString &rel);

// Creates the folder (resolved as above) with all missing parents; true when it exists afterwards.
bool ensureDir(const QString &path);
// ensureDir, refused with "<path> klasörü oluşturulamadı." when the folder cannot be made.
void requireDir(const QString &path);

// True when a name typed by a user stays inside its folder (no separators, no "..").
bool isPlainFileName(const QString &name);

} // namespace nvx
