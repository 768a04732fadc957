#pragma once
// Drawing the next number of a series from SAYACLAR (one row per series, SIRANO holding the next
// free number) so that two stations never get the same number.
#include <QString>

#include <functional>

class TMoravinDB;

namespace core {

// Returns the number to use. When the series has no row yet, firstNumber() gives it and the row
// is created holding the number after it. Throws DbError when the counter cannot be drawn.
qint64 drawCounter(TMoravinDB &db, const QString &series, const std::function<qint64()> &firstNumber);

} // namespace core
