#pragma once

#include <filesystem>
#include <string_view>

namespace numbrio {

// The window program's file name: it is kept beside this one, in the build's
// program folder and in the installed one alike.
inline constexpr std::string_view kWindowProgramName = "numbrio-window";

// The window program beside the running executable, found through /proc/self/exe
// so that neither PATH nor the working folder can put another program in its
// place; empty when the running executable cannot be found.
std::filesystem::path WindowProgramPath();

// Replaces this process by the window program with the same arguments, argv[0]
// included: the window keeps the process, its name and its class. Returns only
// when that cannot be done, with the failure status, having said why.
int StartWindowProgram(std::string_view program, char** argv);

} // namespace numbrio
