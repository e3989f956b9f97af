#pragma once

#include "cli/Output.h"
#include "cli/Request.h"
#include "platform/ExitStatus.h"

#include <string>
#include <string_view>

namespace numbrio {

// Answers a request other than the window's: draws, lists and odds come from the
// catalogue; a draw of the played lotteries reads the settings file
// SettingsFilePath() names, and nothing is ever written. Output is written as it
// is made; messages go to err. Returns the exit status.
int AnswerRequest(std::string_view program, const Request& request, Output& out, Output& err);

// main's own arguments answered on the standard streams, with the settings file
// the program would use, looked up without making anything. Starts the window
// program in place of this one when no terminal command is asked for; returns
// the exit status otherwise.
int HandleCommandLine(int argc, char** argv);

} // namespace numbrio
