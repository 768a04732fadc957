#pragma once
// Texts and values a list form works out from its settings, as pure functions: the expanded
// detail caption (stdforms/common), the grid layout file, the date range defaults and the value
// tab captions.
#include "stdforms/common/detailcaption.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace stdforms {

// A user code or form name as one folder or file name below Tnm: "/" and "\" become "_", and a
// name of dots only becomes "_".
QString SafePathPart(const QString &name);
// The grid layout file: <tnm>/<name>2.tnm, or <tnm>/<user code>/<name>2.tnm when layouts are
// kept per user and the code is not empty.
QString LayoutFilePath(const QString &tnmFolder, const QString &userCode, const QString &formName, bool perUser);

// The date range defaults by the Tag of the first date: 1 both today, 2 the current month,
// 3 the current year; any other value both empty (null dates).
std::pair<QDate, QDate> DateRangeDefaults(int tag, const QDate &today);

// The value tabs: "&0 HEPSI", then "&<n> <value>" for the values of the tab query in order.
QStringList ValueTabCaptions(const QStringList &values);
// The value tabs of fixed values: "&0 HEPSI", then the lines as written.
QStringList ValueTabCaptionsFromLines(const QString &tabs);

} // namespace stdforms
