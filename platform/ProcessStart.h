#pragma once

#include "platform/Registry.h"

#include <string>

class QWidget;

namespace numbrio {

// Starts a program file in a process of its own, without waiting for it.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Whether the program could be started.
    virtual bool StartDetached(const std::string& program) = 0;
};

// The real thing: the program is started directly, never through a shell.
class DetachedProcessStarter final : public ProcessStarter {
public:
    bool StartDetached(const std::string& program) override;
};

bool FileExistsOnDisk(const std::string& file);

// Starts the system information tool the registry names. When there is none, or
// it cannot be started, a message box over parent says so.
void LaunchSystemInfo(Registry& registry, ProcessStarter& starter, const FileExists& fileExists,
                      QWidget* parent = nullptr);

inline constexpr std::string_view kSystemInfoUnavailable =
    "System Information Is Unavailable At This Time";

} // namespace numbrio
