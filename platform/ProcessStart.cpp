/*
 * Starts the system information tool that FindSystemInfoTool picks, without waiting for it. Any
 * std::exception thrown on the way gives false. FileExistsOnDisk counts only regular files, and
 * treats a filesystem error as no file.
 */
#include "platform/ProcessStart.h"

#include <exception>
#include <filesystem>

namespace numbrio {

bool FileExistsOnDisk(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool LaunchSystemInfo(Registry& registry, ProcessStarter& starter, const FileExists& fileExists) {
    try {
        const std::optional<std::string> program = FindSystemInfoTool(registry, fileExists);
        return program && starter.StartDetached(*program);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace numbrio
