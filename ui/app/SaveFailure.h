#pragma once

#include "settings/modCommon_INI.h"

#include <QString>

namespace numbrio {

// What the window says when the choice of lotteries could not be stored: the settings
// layer says what failed and the system's reason; the words are the window's, in the
// user's language. Empty for a save that succeeded.
QString SaveFailureText(const WriteResult& result);

} // namespace numbrio
