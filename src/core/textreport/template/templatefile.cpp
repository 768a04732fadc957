/*
 * Locates report templates under the program's Tsr folder and reads one into lines for the
 * expander, normalising line ends and refusing with the path when the file cannot be used.
 */
#include "core/textreport/template/templatefile.h"

#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

namespace core {

QString templatePath(const QString &templateName)
{
    return nvx::programPath(QStringLiteral("Tsr\\") + templateName);
}

QStringList loadTemplate(const QString &templateName)
{
    const QString path = templatePath(templateName);
    // A name that is not a plain file name is not read at all.
    const nvx::TextFile f = nvx::isPlainFileName(templateName) ? nvx::readTextFile(path) : nvx::TextFile{};
    if (!f.ok)
        nvx::refuse(path + u' ' + templateContext().tr(QStringLiteral("Form Dosyasi Bulunamadi")));
    QString text = f.text;
    // Only CR LF is folded; a lone CR stays inside its line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // The line end after the last line does not start another line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace core
