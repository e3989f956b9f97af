#pragma once

// What a Wayland compositor offers the program's windows.
namespace numbrio {

// True when the compositor at the given display (a socket name in the runtime folder or
// a path) offers to draw title bars itself (the xdg-decoration protocol), as KDE's and
// wlroots' compositors do; false when it leaves them to the program (weston, GNOME) or
// cannot be reached.
bool CompositorDrawsTitleBars(const char* display);

} // namespace numbrio
