#pragma once
// Template files in the folder Tsr beside the program.
#include <QString>
#include <QStringList>

namespace core {

// The path of a template ("Tsr\<name>" below the program folder).
QString templatePath(const QString &templateName);
// The template's lines (UTF-8 or CP1254, CR LF or LF). A missing or unreadable file, or a name
// that would lead outside Tsr, refuses with the path and "Form Dosyasi Bulunamadi".
QStringList loadTemplate(const QString &templateName);

} // namespace core
