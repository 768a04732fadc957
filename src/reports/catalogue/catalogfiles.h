#pragma once
// What the catalogue does with its report files: copies beside the file, removal into the
// folder SIL beside it, renaming within the folder.
#include <QString>

namespace reports {

// path + " Kopya " + n for the first n from 1 that is free; returns the copy's path.
QString CopyReportFile(const QString &path);
// Moves the file to SIL\<name> Sil-n (the first n from 1 that is free; SIL made when missing)
// and returns the new path; refuses when it cannot.
QString RemoveReportFile(const QString &path);
// Renames the file within its folder. A name with a path part refuses ("Dosya adı geçersiz: "
// + name); false when the file keeps its name (an empty or equal name, or one that is taken).
bool RenameReportFile(const QString &path, const QString &newName);

} // namespace reports
