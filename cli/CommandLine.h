#pragma once

#include "platform/ExitStatus.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numbrio {

// Draws asked for at once are at most this many.
inline constexpr int kMostLines = 1000;

// What a command line asks for: the exit status when the program is to end at
// once (nothing when it is to start), and the texts for standard output and
// standard error.
struct CommandLineOutcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Reads the command line and answers it before any window exists, so that none
// of its options needs a display. Draws, lists and odds come from the catalogue;
// a draw of the played lotteries reads the settings file SettingsFilePath()
// names, and nothing is ever written. arguments excludes the program's own name.
CommandLineOutcome ReadCommandLine(std::string_view program,
                                   std::span<const std::string_view> arguments);

// The same for main's own arguments, written to the standard streams, with the
// settings file the program would use, looked up without making anything.
// Returns the exit status when the program is to end here.
std::optional<int> HandleCommandLine(int argc, char** argv);

} // namespace numbrio
