#pragma once
// Texts and values a list form works out from its settings, as pure functions: the expanded
// detail caption, the grid layout file, the date range defaults and the value tab captions.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace stdforms {

// The detail caption with each placeholder (":" up to the next blank or the end) replaced by
// the value of the field of that name; a name without a field leaves nothing. One pass: an
// inserted value is not searched again.
using FieldText = std::function<std::optional<QString>(const QString &fieldName)>;
QString ExpandDetailCaption(const QString &caption, const FieldText &fieldText);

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
