/*
 * Recognises password columns by name, after trimming and upper-casing: a SIFRE prefix, PASSWORD
 * or PAROLA anywhere, or exactly PSWD or GSIFRE.
 */
#include "core/dataset/passwordcolumns.h"

namespace core {

bool isPasswordColumn(const QString &columnName)
{
    const QString n = columnName.trimmed().toUpper();
    return n.startsWith(QLatin1String("SIFRE")) || n.contains(QLatin1String("PASSWORD"))
        || n.contains(QLatin1String("PAROLA")) || n == QLatin1String("PSWD")
        || n == QLatin1String("GSIFRE"); // the waiters' passwords
}

} // namespace core
