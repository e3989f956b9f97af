#pragma once

#include "platform/HelpPages.h"

#include <string_view>

namespace numbrio {

inline constexpr int kNormalWindow = 1;

// Opens a help page name or a web address with the desktop's default program.
// A bare page name is looked up in the program folder; nothing else is. The
// page may name a section after '#' ("lines.html#check"). Returns
// whether the desktop accepted the request; failures are silent.
bool OpenDocument(std::string_view target, int windowMode = kNormalWindow);

} // namespace numbrio
