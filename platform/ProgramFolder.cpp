#include "platform/ProgramFolder.h"

#include <system_error>

namespace numbrio {

namespace {

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path ExecutableFolder() {
    if (const std::filesystem::path executable = ExecutablePath(); executable.has_parent_path()) {
        return executable.parent_path();
    }
    // Without /proc the working folder is the best guess left.
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

} // namespace

std::filesystem::path ExecutablePath() {
    std::error_code error;
    // Linux names the running executable here, whatever folder it was started from.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path ProgramFolder() {
    if (!FolderOverride().empty()) {
        return FolderOverride();
    }
    // Found once: the executable cannot move while it runs.
    static const std::filesystem::path folder = ExecutableFolder();
    return folder;
}

void SetProgramFolderOverride(const std::filesystem::path& folder) {
    FolderOverride() = folder;
}

} // namespace numbrio
