#include "app/program.h"

#include <QApplication>
#include <QLabel>

namespace program {

int run(QApplication &app)
{
    QLabel window(QStringLiteral("Moravin  Dokunmatik POS"));
    window.setWindowTitle(QStringLiteral("Moravin  Dokunmatik POS"));
    window.resize(240, 275);
    window.show();
    return app.exec();
}

} // namespace program
