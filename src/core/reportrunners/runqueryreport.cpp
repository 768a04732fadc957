#include "core/reportrunners/reportrunners.h"

#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/reportrunners/menureportright.h"
#include "core/reportrunners/queryreportkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

// QueryFormActive is on exactly while the form lives, whatever happens while it is shown.
struct QueryFormScope {
    QueryFormScope() { QueryFormActive = true; }
    ~QueryFormScope() { QueryFormActive = false; }
    QueryFormScope(const QueryFormScope &) = delete;
    QueryFormScope &operator=(const QueryFormScope &) = delete;
};

// Frees the form when the showing ends, also by an exception.
struct FormOwner {
    QPointer<QWidget> form;
    ~FormOwner() { delete form.data(); }
};

} // namespace

void RunQueryReport(const QString &fileName)
{
    CheckReportRight(fileName);
    if (!CheckNamedPassword(core::keys::kReportPassword))
        return;
    const QString path = nvx::programPath(QStringLiteral("Rpr\\") + fileName);
    // Only a plain name: a name that leads out of Rpr\ is taken for a missing file.
    if (!nvx::isPlainFileName(fileName) || !QFileInfo(path).isFile())
        nvx::refuse(path + QStringLiteral(" ") + Translate(QStringLiteral("Dosyası Bulunamadı")));
    QueryFormScope active; // cleared after the form is freed
    FormOwner owner{core::CreateFormByClass(QStringLiteral("TFFilitre"))};
    if (!owner.form)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFFilitre"));
    owner.form->setProperty("ReportFileName", fileName);
    core::RunModal(owner.form);
}
