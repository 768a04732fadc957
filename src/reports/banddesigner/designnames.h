#pragma once
// Names in a design: new objects and bands are named after their kind with the first free number
// ("Memo6" beside Memo1 to Memo5); a name is letters, digits and "_", unique in the report.
#include "reports/engine/reportmodel.h"

#include <QString>

namespace reports::design {

enum class ObjectKind { Memo, Picture, Line, Shape, CheckBox };

// Names of a design are compared without regard to case, as the engine finds them.
inline bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString kindPrefix(ObjectKind kind);
QString kindPrefix(NodeType type);
ObjectKind kindOf(NodeType type);

// prefix + the first number from 1 that no page, band or object of the report has, without
// regard to case.
QString nextFreeName(const Report &report, const QString &prefix);

// Refuses a name that is empty, holds other than letters, digits and "_", or that another node
// than `self` has ("Bu ad kullanılıyor: " + name).
void checkName(const Report &report, const QString &name, const ReportNode *self);

} // namespace reports::design
