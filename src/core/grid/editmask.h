#pragma once
// Edit masks as the forms store them ("!99/99/0000;1;_": mask, keep literals, blank character)
// turned into the input mask of a Qt line edit.
#include <QString>

namespace core::grid {

// 0 (digit required) and 9 (digit optional) swap meaning; "/" and ":" become the fixed date
// and time separators; the leading "!" (trim blanks) has no counterpart and goes. Empty: none.
QString QtInputMask(const QString &editMask);

} // namespace core::grid
