#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numbrio {

// Exit status for a command line the program does not understand.
inline constexpr int kUsageError = 2;

// What a command line asks for: the exit status when the program is to end at
// once (nothing when it is to start), and the texts for standard output and
// standard error.
struct CommandLineOutcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Reads the command line before any window exists, so that --version and --help
// work without a display. arguments excludes the program's own name.
CommandLineOutcome ReadCommandLine(std::string_view program,
                                   std::span<const std::string_view> arguments);

// The same for main's own arguments, written to the standard streams. Returns
// the exit status when the program is to end here.
std::optional<int> HandleCommandLine(int argc, char** argv);

} // namespace numbrio
