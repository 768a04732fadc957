#pragma once
// Columns that hold passwords: never shown in audit rows, lists, prints or exports.
#include <QString>

namespace core {

bool isPasswordColumn(const QString &columnName);

} // namespace core
