#pragma once
// Num Lock, Caps Lock and Scroll Lock as the desktop shows them. Only an X11 session tells
// them (through the keyboard extension); elsewhere (offscreen, Wayland) they are unknown.
namespace formtools {

struct LockStates {
    bool known = false;
    bool num = false;
    bool caps = false;
    bool scroll = false;
};

LockStates readLockStates();

} // namespace formtools
