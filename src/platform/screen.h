#pragma once
// Where windows go on the screen.
class QWidget;

namespace nvx {

// Moves a window so that its frame is centred on the available area of its screen (the primary
// screen while it has none).
void centreOnScreen(QWidget *window);
// Centres a window the first time it shows as a window of its own (not maximised or full screen);
// `centred` remembers that it was.
void centreOnFirstShow(QWidget *window, bool &centred);

} // namespace nvx
