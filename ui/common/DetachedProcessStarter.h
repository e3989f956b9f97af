#pragma once

#include "platform/ProcessStart.h"

namespace numbrio {

// The real thing: the program is started directly, never through a shell.
class DetachedProcessStarter final : public ProcessStarter {
public:
    bool StartDetached(const std::string& program) override;
};

} // namespace numbrio
