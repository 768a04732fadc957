#pragma once
// Where exports, prepared reports and designs are written: a file the user named in a save or
// open dialog must stay in the folder the dialog offered, and files are written whole or not at all.
#include <QByteArray>
#include <QString>

namespace reports {

// The full path of the chosen file inside the folder: a plain name, or a path whose folder is that
// folder. Anything else refuses with "Dosya adı geçersiz: " + the name as chosen.
QString fileInFolder(const QString &chosen, const QString &folder);

// The path with the extension added when it has none (extension without the dot).
QString withSuffix(const QString &path, const QString &extension);

// The whole file; refuses with the path + " okunamadı: " + the reason.
QByteArray readFileWhole(const QString &path);

// Writes through a temporary file; refuses with the path and the reason when that fails, leaving
// an older file of that name whole.
void writeFileWhole(const QString &path, const QByteArray &bytes);

} // namespace reports
