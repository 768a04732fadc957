// Component captions from LANGCAPT.
#include "core/forms/translate.h"

#include "core/dataset/ddset.h"
#include "core/forms/captions.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

#include <QWidget>

#include <memory>

void ApplyLangCaptions(QWidget *form, const QString &language)
{
    if (!form)
        return;
    TDDSet *opened = nullptr;
    OpenNewQuery(QStringLiteral("SELECT * FROM LANGCAPT WHERE FORMNAME=") + SqlQuote(form->objectName()), opened);
    // OpenNewQuery hands the dataset back through opened, and the unique_ptr owns it from here, so
    // every return deletes it.
    const std::unique_ptr<TDDSet> ds(opened);
    if (!ds->Active())
        return; // the failed query has been reported
    // Language "0" reads CAPTION, and any other value v reads column LANGv, so "2" reads LANG2.
    const QString column = language == QLatin1String("0") ? QStringLiteral("CAPTION") : QStringLiteral("LANG") + language;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString caption = ds->FieldByName(column)->AsString();
        const QString name = ds->FieldByName(QStringLiteral("COMPNAME"))->AsString();
        QObject *component = core::findComponent(form, name);
        // Rows naming a component the form lacks, or with an empty caption in that column, are
        // skipped without notice; only a found component that takes no caption is refused.
        if (!component || caption.isEmpty())
            continue;
        if (!core::setCaption(component, caption))
            nvx::refuse(QStringLiteral("Bileşenin başlığı yok: ") + form->objectName() + QLatin1Char('.') + name);
    }
}

void TranslateForm(QWidget *)
{
}
