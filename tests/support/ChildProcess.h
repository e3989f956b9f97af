#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

namespace numbrio::testing {

// How long a child that saves the settings file may take: a save waits 2 s at most
// for another writer, so anything near this has hung.
inline constexpr std::chrono::seconds kChildPatience{60};

// The wait status of the child once it has ended; none when it has not ended within
// limit, and it is then killed, so that a test that would hang fails instead.
inline std::optional<int> WaitForChild(pid_t child,
                                       std::chrono::milliseconds limit = kChildPatience) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return status;
        }
        if (ended < 0 || std::chrono::steady_clock::now() >= giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace numbrio::testing
