// Opening a form by its FORMLAR name, for scripts.
#include "core/usermenu/usermenu.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

void FCSR(const QString &name, int mode)
{
    if (!FSDM)
        return;
    if (!RunSQL(QStringLiteral("SELECT ISNULL(CLASSNAME,'T' + FORMADI)  FROM FORMLAR WHERE FORMADI = ") + SqlQuote(name)))
        return;
    const bool found = !FSDM->q->Eof();
    const QString className = found ? FSDM->q->Fields(0)->AsString() : QString();
    if (found && className.compare(QLatin1String("TFStdDev"), Qt::CaseInsensitive) != 0) {
        // Refused before the opener frees an open form of the same name.
        if (!core::IsFormClassRegistered(className))
            nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: ") + className);
        OpenForm(className, nullptr, mode, QString(), true);
        return;
    }
    OpenDefinedForm(name, mode);
}
