#include "ui/common/DisplayGuard.h"

#include "platform/ExitStatus.h"

#include <QString>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace numbrio {

namespace {

// What the program says when it must open a window and no display can be opened.
constexpr std::string_view kNoDisplayMessage =
    "numbrio: cannot open a display; run it in a desktop session, or use --help";

struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

std::mutex gHeldLock;
std::vector<HeldMessage> gHeld;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Connecting to the window system is all that runs under the guard, so a
        // fatal message here means that no display could be opened.
        std::string line(kNoDisplayMessage);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        ::_exit(kFailure);
    }
    const std::lock_guard lock(gHeldLock);
    gHeld.push_back({type, context.category ? context.category : "",
                     context.file ? context.file : "", context.function ? context.function : "",
                     context.line, text});
}

} // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(HoldMessage)) {}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previous_);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(gHeldLock);
        held.swap(gHeld);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace numbrio
