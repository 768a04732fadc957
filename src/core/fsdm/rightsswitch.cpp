/*
 * Sets RightsActive from the stored switch. Only the exact text "1" turns rights on, and a missing
 * row reads as "0", which is off. A failed read forces rights on and logs the database error.
 */
#include "core/fsdm/rightsswitch.h"

#include "core/fsdm/errorlog.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"

void LoadRightsSwitch()
{
    QString value;
    QString error;
    if (!ReadConfigChecked(core::keys::SecYetkilendirme, core::keys::KeyRightsActive, QStringLiteral("0"), value,
                           &error)) {
        RightsActive = true;
        AppendErrorLog(QStringLiteral("Güvenlik Sistemi Devrede okunamadı, yetki kontrolü açık kaldı : ") + error);
        return;
    }
    RightsActive = value == QLatin1String("1");
}
