#pragma once
// Where windows go on the screen.
class QWidget;

namespace nvx {

// Moves a window so that its frame is centred on the available area of its screen (the primary
// screen while it has none).
void centreOnScreen(QWidget *window);

} // namespace nvx
