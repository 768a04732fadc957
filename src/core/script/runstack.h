#pragma once
// The stack script runs go on. A tree walker nests C++ calls for every script call, so deep
// recursion in a script would soon reach the end of the thread's own stack (8 MB on the GUI
// thread, less on others). The outermost run of a thread is therefore moved onto a stack of the
// script's own, reserved once per thread and large enough for tens of thousands of nested calls;
// its pages are taken from the system only as deep as a run goes, and given back after a deep one.
#include <cstddef>
#include <functional>

namespace script {

// Runs fn on this thread's script stack (switching to it unless a run is on it already); what fn
// throws is thrown here.
void runOnScriptStack(const std::function<void()> &fn);

// The lowest address a script call may start at on the script stack: below it too little would
// be left for the host routines it calls (a dialog, an event loop), and the call ends the run
// with "Stack overflow". nullptr off the script stack.
const char *stackFloor();

// The deepest point a run reached, so that the pages below those kept are given back after it.
void noteStackDepth(const char *lowest);

} // namespace script
