#pragma once
// The detail caption of the list forms: each ":NAME" placeholder stands for that field of the
// current list record.
#include <QString>

#include <functional>
#include <optional>

namespace stdforms {

// The text of a field of the current record; none when there is no such field.
using FieldText = std::function<std::optional<QString>(const QString &fieldName)>;

// Each placeholder (":" up to the next blank or the end) replaced by the value of the field of
// that name; a name without a field leaves nothing, a colon without a name stays as it is. One
// pass: an inserted value is not searched again, so a value holding a placeholder cannot loop.
QString ExpandDetailCaption(const QString &caption, const FieldText &fieldText);

} // namespace stdforms
