#pragma once
// The program block: fills the globals, creates the data modules and the main form in order and
// runs the message loop. Kept out of main() so the end-to-end test runs the very same code.
class QApplication;

namespace program {

int run(QApplication &app);

} // namespace program
