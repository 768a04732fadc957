/*
 * Turns settings text into whole numbers and switches, falling back to the default whenever the
 * text does not parse.
 */
#include "pos/mainform/settingvalues.h"

#include "core/fsdm/params.h"

namespace pos {

int wholeNumber(const QString &text, int def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

int wholeSetting(const QString &section, const QString &key, int def, int minimum)
{
    const int v = wholeNumber(GetParam(section, key, QString::number(def)), def);
    // Below the minimum gives def, not the minimum: with a minimum of 1, a stored "0" yields def.
    return v < minimum ? def : v;
}

bool switchOn(const QString &section, const QString &key, const QString &def)
{
    return GetParam(section, key, def) == QLatin1String("1");
}

} // namespace pos
