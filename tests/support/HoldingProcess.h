#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace numbrio::testing {

// Another process that takes something (a lock on a file, say) and keeps it until the
// test lets go. The work runs in the child and calls holding(true) once it holds what
// it took, or holding(false); the child then keeps it, waiting, until Release().
class HoldingProcess {
public:
    using Work = std::function<void(const std::function<void(bool)>& holding)>;

    explicit HoldingProcess(const Work& work) {
        if (::pipe(ready_) != 0) {
            ready_[0] = ready_[1] = -1;
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const auto tell = [this](bool held) {
                const char byte = held ? 1 : 0;
                [[maybe_unused]] const auto written = ::write(ready_[1], &byte, 1);
                for (;;) {
                    ::pause();
                }
            };
            work(tell);
            tell(false);
        }
        char byte = 0;
        holding_ = pid_ > 0 && ::read(ready_[0], &byte, 1) == 1 && byte == 1;
    }
    ~HoldingProcess() { Release(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    // Whether the child holds what it took.
    bool Holding() const { return holding_; }

    // Ends the child, and with it everything it held.
    void Release() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        for (int& end : ready_) {
            if (end >= 0) {
                ::close(end);
                end = -1;
            }
        }
        holding_ = false;
    }

private:
    int ready_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holding_ = false;
};

} // namespace numbrio::testing
