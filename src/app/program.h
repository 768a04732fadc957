#pragma once
// The program block: fills the globals, creates the data modules and the main form in order and
// runs the message loop. Kept out of main() so the end-to-end test runs the very same code.
#include <QStringList>

#include <functional>

class QApplication;

namespace program {

// The application's title.
inline constexpr const char *ApplicationTitle = "Moravin MV POS";

// Runs the program on the application's own arguments.
int run(QApplication &app);
// As run, on the given arguments (without the program name), with loop in place of the message
// loop once the main form is shown (tests look at the running program there and return).
int run(QApplication &app, const QStringList &arguments, const std::function<int()> &loop);

} // namespace program
