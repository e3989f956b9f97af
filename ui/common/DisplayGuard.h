#pragma once

#include <QtGlobal>

#include <vector>

namespace numbrio {

// Held while the application object connects to the window system. When no
// display can be opened, Qt ends the program with an abort and several lines of
// its own; under the guard the program says so in one line of its own instead,
// and ends with the failure status. Messages of a start that succeeds are passed
// on unchanged when the guard goes.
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
