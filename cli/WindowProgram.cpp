/*
 * Finds the window program beside the running executable and replaces this process with it through
 * execv, writing the reason to standard error when that cannot be done.
 */
#include "cli/WindowProgram.h"

#include "platform/ExitStatus.h"
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace numbrio {

std::filesystem::path WindowProgramPath() {
    const std::filesystem::path self = ExecutablePath();
    return self.empty() ? self : self.parent_path() / kWindowProgramName;
}

int StartWindowProgram(std::string_view program, char** argv) {
    const std::filesystem::path window = WindowProgramPath();
    // ENOENT stands in when the executable's own path is unknown, so the message still gives a
    // reason; execv returns only on failure, leaving its cause in errno.
    int error = ENOENT;
    if (!window.empty()) {
        ::execv(window.c_str(), argv);
        error = errno;
    }
    const std::string message = std::string(program) + ": cannot start the window program " +
                                (window.empty() ? std::string(kWindowProgramName) : window.string()) + ": " +
                                std::strerror(error) + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
    return kFailure;
}

} // namespace numbrio
