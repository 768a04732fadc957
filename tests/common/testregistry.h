#pragma once
// Each test file registers its Qt Test class with NUVREX_TEST(Class); the suite name is the
// file's base name without "tst_", so CTest can run one suite of an area executable.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

struct Suite {
    QString name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Suite> &suites();
QString suiteNameFromFile(const char *file);

struct Registrar {
    Registrar(const char *file, std::function<std::unique_ptr<QObject>()> make)
    {
        suites().push_back({suiteNameFromFile(file), std::move(make)});
    }
};

} // namespace testsupport

#define NUVREX_TEST(Class)                                                                         \
    static testsupport::Registrar nuvrexRegistrar_##Class(                                         \
        __FILE__, [] { return std::unique_ptr<QObject>(new Class); });
