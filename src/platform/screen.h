#pragma once
// Where windows go on the screen.
#include <QRect>

class QWidget;

namespace nvx {

// Moves a window so that its frame is centred on the available area of its screen (the primary
// screen while it has none).
void centreOnScreen(QWidget *window);
// Centres a window the first time it shows as a window of its own (not maximised or full screen);
// `centred` remembers that it was.
void centreOnFirstShow(QWidget *window, bool &centred);

// The available area of the window's screen (the primary screen while it has none).
QRect availableArea(const QWidget *window);
// Where a window frame goes in the area, each way on its own: no longer than the area (but not
// below `minimum`), centred when it had to shrink, moved in when part of it lies outside; a frame
// that cannot shrink enough starts at the area's start, so its top left stays reachable.
QRect fittedFrame(const QRect &frame, const QRect &area, const QSize &minimum = QSize());
// Fits a top-level window into the available area of its screen (fittedFrame); a window asking
// to be maximised gets the whole area, since without a window manager nothing else gives it.
void fitOnScreen(QWidget *window);

} // namespace nvx
