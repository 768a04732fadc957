/*
 * Holds the suite list, which Registrar fills during static initialization.
 */
#include "testregistry.h"

#include <QFileInfo>

namespace testsupport {

std::vector<Suite> &suites()
{
    static std::vector<Suite> all;
    return all;
}

QString suiteNameFromFile(const char *file)
{
    // For example, "…/tst_orders.cpp" gives "orders", and "helpers.cpp" stays "helpers".
    QString base = QFileInfo(QString::fromUtf8(file)).completeBaseName();
    return base.startsWith(QLatin1String("tst_")) ? base.mid(4) : base;
}

} // namespace testsupport
