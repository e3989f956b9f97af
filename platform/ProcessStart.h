#pragma once

#include "platform/Registry.h"

#include <string>
#include <string_view>

namespace numbrio {

// Starts a program file in a process of its own, without waiting for it.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Whether the program could be started.
    virtual bool StartDetached(const std::string& program) = 0;
};

bool FileExistsOnDisk(const std::string& file);

// Starts the system information tool the registry names. False when there is none
// or it cannot be started: the caller then tells the user kSystemInfoUnavailable.
bool LaunchSystemInfo(Registry& registry, ProcessStarter& starter, const FileExists& fileExists);

inline constexpr std::string_view kSystemInfoUnavailable =
    "System Information Is Unavailable At This Time";

} // namespace numbrio
