#pragma once

namespace numbrio {

class frmSplash;

// Shows the splash and, when its two seconds are up, the main window, made and
// loaded before the splash goes. Returns the splash (it destroys itself).
frmSplash* StartProgram();

} // namespace numbrio
