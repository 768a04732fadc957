#include "app/program.h"

#include "core/formregistry.h"
#include "reports/reportforms.h"

#include <QApplication>
#include <QLabel>

namespace program {

int run(QApplication &app)
{
    core::registerCoreForms();
    reports::registerReportForms();
    QLabel window(QStringLiteral("Moravin  Dokunmatik POS"));
    window.setWindowTitle(QStringLiteral("Moravin  Dokunmatik POS"));
    window.resize(240, 275);
    window.show();
    return app.exec();
}

} // namespace program
