#pragma once
// What a window manager does for the program's windows, done by the program itself, so that a
// station without one (a kiosk touch terminal) works the same: every top-level window is kept
// within the available area of its screen (fitOnScreen when it shows, and again once it has
// grown, moved or changed its state while shown), and a window that shows, or that is clicked,
// takes the keyboard (tool windows only when clicked); when the window with the keyboard goes, the
// modal window left, or else the window it belonged to, takes it back.
class QToolButton;
class QWidget;

namespace nvx {

// Installs the keeper on the application once; further calls do nothing.
void keepWindowsManaged();

// Makes a top-level window belong to the owner's window (transient for it) without making it a
// child widget: the owner's modality then never blocks it, and a window manager keeps it above
// the owner. Nothing when either is missing.
void belongTo(QWidget *window, QWidget *owner);

// Escape that nothing inside the window took closes it as its close button would (close(), so
// its own close handling and questions run): for windows that have no close button of their own.
void closeOnEscape(QWidget *window);

// A touch target ("Kapat", named "BtnPencereKapat") that closes the window as a window manager's
// close button would (close(), so its own close handling and questions run): for windows whose
// form gives them no close command, since a station without a window manager has no other. The
// caller places it among the window's own controls.
QToolButton *closeButton(QWidget *window);

} // namespace nvx
