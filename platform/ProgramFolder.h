#pragma once

#include <filesystem>

namespace numbrio {

// The running executable, whatever folder or link it was started from; empty when
// the system cannot tell.
std::filesystem::path ExecutablePath();

// The folder of the running executable (where the settings file and the help
// pages live), or the folder a test has put in its place.
std::filesystem::path ProgramFolder();
// Tests point the program at a folder of their own; an empty path restores the real one.
void SetProgramFolderOverride(const std::filesystem::path& folder);

} // namespace numbrio
