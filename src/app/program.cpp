#include "app/program.h"

#include "core/boot/coreforms.h"
#include "core/dataset/ddset.h"
#include "core/forms/barextensionicons.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/programfiles.h"
#include "core/textreport/template/templatecontextfill.h"
#include "formtools/formtoolsforms.h"
#include "platform/dialogs.h"
#include "platform/windowkeeper.h"
#include "pos/fdm.h"
#include "pos/mainform/tfmain.h"
#include "reports/reportforms.h"
#include "stdforms/stdforms.h"

#include <QApplication>

#include <memory>

namespace program {

namespace {

void setStartValues(const QStringList &arguments)
{
    DbIniSection = QStringLiteral("Hotel");
    TemplateDbName = QStringLiteral("DevIrovo.MDB");
    ProgramCode = QStringLiteral("NUVREX");
    ProgramModule = 8;
    CommandLineArgs = arguments;
}

void registerForms()
{
    core::registerCoreForms();
    reports::registerReportForms();
    formtools::registerFormToolsForms();
    stdforms::registerStdForms();
    pos::registerPosForms();
}

} // namespace

int run(QApplication &app)
{
    return run(app, QApplication::arguments().mid(1), [&app] { return app.exec(); });
}

int run(QApplication &app, const QStringList &arguments, const std::function<int()> &loop)
{
    Q_UNUSED(app);
    setStartValues(arguments);
    QApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    nvx::keepWindowsManaged(); // a kiosk station may run without a window manager
    core::ShareBarExtensionIcons(); // before any window: none is polished again for it
    registerForms();
    core::ClearTerminateRequest();

    // Created in this order and freed in the reverse one: the main form's datasets and views
    // hang on the point-of-sale module, which hangs on the framework module's connection.
    std::unique_ptr<TFSDM> fsdm;
    std::unique_ptr<TFDM> fdm;
    std::unique_ptr<TFMain> mainForm;
    int result = 1;
    nvx::guarded([&] {
        core::InstallDefaultFiles(); // a new program folder gets the shipped templates
        fsdm = std::make_unique<TFSDM>();
        // No usable database (its message was shown, the choice cancelled): nothing can run.
        if (!DatabaseSelected) {
            result = 0;
            return;
        }
        core::FillTemplateContext();
        fdm = std::make_unique<TFDM>();
        mainForm = std::make_unique<TFMain>();
        mainForm->show();
        result = 0;
        if (!mainForm->Terminated() && !core::TerminateRequested())
            result = loop();
    });
    mainForm.reset();
    fdm.reset();
    fsdm.reset();
    return result;
}

} // namespace program
