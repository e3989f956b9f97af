#pragma once

namespace numbrio {

class frmSplash;

// One identity on every desktop, set once before the first window: the X11 window
// class and the Wayland app_id name the desktop entry, and every window, dialogs
// and message boxes too, shows the program's icon.
void SetUpApplication();

// Shows the splash and, when its two seconds are up, the main window, made and
// loaded before the splash goes. Returns the splash (it destroys itself).
frmSplash* StartProgram();

} // namespace numbrio
