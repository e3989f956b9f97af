#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace numbrio {

// Exit status for a command line the program does not understand.
inline constexpr int kUsageError = 2;

// Reads the command line before any window exists, so that --version and --help
// work without a display. Returns the exit status when the program is to end
// here; nothing when it is to start. arguments excludes the program's own name.
std::optional<int> HandleCommandLine(std::string_view program,
                                     std::span<const std::string_view> arguments, std::ostream& out,
                                     std::ostream& err);

// The same for main's own arguments, writing to the standard streams.
std::optional<int> HandleCommandLine(int argc, char** argv);

} // namespace numbrio
