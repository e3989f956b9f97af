#pragma once

#include <QtGlobal>

#include <vector>

namespace numbrio {

// Held while the application object connects to the window system. When Qt
// cannot start it (no display, one that refuses, a platform plugin missing or
// broken), Qt ends the program with an abort and several lines of its own; under
// the guard the program says in one line the cause Qt gave (and the X server's
// reason for a refusal), with what to install where a plugin is missing, and ends
// with the failure status. What a start that succeeds says is passed on unchanged
// when the guard goes.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace numbrio
