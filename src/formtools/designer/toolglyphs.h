#pragma once
// The designer tool window's own glyphs, drawn rather than shipped: one for each palette class
// (and the selection arrow) and one for each command button.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace formtools {

// The class's picture at size by size; the arrow for an empty class name.
QPixmap paletteGlyph(const QString &className, int size = 32);
// The picture of the command button with this hint.
QIcon commandGlyph(const QString &hint);

} // namespace formtools
