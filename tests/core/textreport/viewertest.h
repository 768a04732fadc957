#pragma once
// Fixture of the text viewer and printer settings tests: the framework on a file database with
// scripted dialogs, modal forms answered by a runner, a recording launcher and font dialog.
#include "coretest.h"
#include "testlauncher.h"

#include "core/boot/coreforms.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/textreport/viewer/tfcikti.h"
#include "platform/launcher.h"

#include <QFont>
#include <QStringList>

namespace viewertest {

struct Framework {
    Framework()
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        core::registerCoreForms();
        oldLauncher = nvx::setLauncher(launcher);
        core::SetModalRunner([this](QWidget *form) {
            modalForms << form->objectName();
            return answerModal ? answerModal(form) : 0;
        });
        core::TFCikti::setFontChooser([this](QFont &font, QWidget *) {
            ++fontDialogs;
            if (chosenFont.family().isEmpty())
                return false;
            font = chosenFont;
            return true;
        });
    }
    ~Framework()
    {
        core::SetModalRunner(nullptr);
        core::TFCikti::setFontChooser(nullptr);
        nvx::setLauncher(oldLauncher);
    }
    QString station(const QString &key, const QString &def = QStringLiteral("<none>"))
    {
        ClearParamCache();
        return GetStationParam(QStringLiteral("Printer"), key, def);
    }
    coretest::Station st;
    TFSDM module{nullptr, false};
    std::shared_ptr<testsupport::RecordingLauncher> launcher = std::make_shared<testsupport::RecordingLauncher>();
    std::shared_ptr<nvx::Launcher> oldLauncher;
    QStringList modalForms;
    std::function<int(QWidget *)> answerModal;
    QFont chosenFont; // no family: the font dialog is cancelled
    int fontDialogs = 0;
};

} // namespace viewertest
