#include "ui/common/DisplayGuard.h"

#include "platform/ExitStatus.h"

#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace numbrio {

namespace {

// What the program says when it must open a window and cannot: Qt's own cause,
// in one line, and what the user can do about it.
constexpr std::string_view kDesktopAdvice = "run it in a desktop session, or use --help";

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
// While the guard is held, standard error goes to a file of its own: Xlib writes a
// display's refusal there itself ("Authorization required, ..."). -1 when not held.
int gSavedError = -1;
int gCaughtError = -1;

// What was written to standard error under the guard, and standard error back.
std::string ReleaseStandardError() {
    std::string caught;
    if (gSavedError < 0) {
        return caught;
    }
    std::fflush(stderr);
    if (gCaughtError >= 0) {
        ::lseek(gCaughtError, 0, SEEK_SET);
        char block[4096];
        for (ssize_t read = 0; (read = ::read(gCaughtError, block, sizeof block)) > 0;) {
            caught.append(block, static_cast<std::size_t>(read));
        }
        ::close(gCaughtError);
    }
    ::dup2(gSavedError, STDERR_FILENO);
    ::close(gSavedError);
    gSavedError = gCaughtError = -1;
    return caught;
}

// The lines of text, blank ones left out, joined by "; ".
QString JoinedLines(const std::string& text) {
    QStringList lines = QString::fromLocal8Bit(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines) {
        line = line.trimmed();
    }
    lines.removeAll(QString());
    return lines.join(QStringLiteral("; "));
}

// The Debian package that brings a platform plugin of this name; empty for a
// name Debian's Qt has no plugin of.
QString PluginPackage(const QString& plugin) {
    static const QStringList kBase = {QStringLiteral("xcb"),    QStringLiteral("offscreen"),
                                      QStringLiteral("minimal"), QStringLiteral("minimalegl"),
                                      QStringLiteral("eglfs"),  QStringLiteral("linuxfb"),
                                      QStringLiteral("vnc"),    QStringLiteral("vkkhrdisplay")};
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("qt6-wayland");
    }
    return kBase.contains(plugin) ? QStringLiteral("qt6-qpa-plugins") : QString();
}

// The text between the first pair of double quotes after start, or none.
QString Quoted(const QString& text, qsizetype start = 0) {
    const qsizetype open = text.indexOf(QLatin1Char('"'), start);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// The plugin folder Qt named, as a clause, when it was not the default one.
QString InFolder(const QString& text) {
    const qsizetype in = text.indexOf(QLatin1String(" in \""));
    const QString folder = in < 0 ? QString() : Quoted(text, in);
    return folder.isEmpty() ? QString() : QStringLiteral(" in ") + folder;
}

// One line from what Qt said before it gave up: the cause of each platform it
// tried, in its order, or its own last words when it named none.
std::string StartFailureLine(const std::vector<HeldMessage>& held, const QString& fatal,
                             const std::string& written) {
    // The reason the X server gave for turning the program away, when it gave one.
    const QString said = JoinedLines(written);
    const QString refusal = said.isEmpty() ? QString() : QStringLiteral(" (") + said + QLatin1Char(')');
    QStringList causes;
    bool display = false;
    bool plugins = false;
    bool told = false; // the platform being tried has its cause said
    for (const HeldMessage& message : held) {
        const QString& text = message.text;
        if (text.startsWith(QLatin1String("could not connect to display"))) {
            const QString name = text.mid(int(std::strlen("could not connect to display"))).trimmed();
            causes << (name.isEmpty() ? QStringLiteral("cannot open an X display: DISPLAY is not set")
                                      : QStringLiteral("cannot open display ") + name + refusal);
            display = told = true;
        } else if (text.startsWith(QLatin1String("Failed to create wl_display"))) {
            const QByteArray name = qgetenv("WAYLAND_DISPLAY");
            causes << QStringLiteral("cannot open Wayland display %1 (%2)")
                          .arg(name.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(name),
                               text.section(QLatin1Char('('), 1).chopped(text.endsWith(QLatin1Char(')')) ? 1 : 0));
            display = told = true;
        } else if (text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            const QString plugin = Quoted(text);
            const QString package = PluginPackage(plugin);
            // Qt's last words end "Available platform plugins are: xcb, wayland."
            const QLatin1String availableLead("Available platform plugins are: ");
            const qsizetype lead = fatal.indexOf(availableLead);
            QString available = lead < 0 ? QString() : fatal.mid(lead + availableLead.size()).section(QLatin1Char('\n'), 0, 0);
            if (available.endsWith(QLatin1Char('.'))) {
                available.chop(1);
            }
            QString cause = QStringLiteral("could not find the Qt platform plugin \"%1\"%2").arg(plugin, InFolder(text));
            if (!package.isEmpty()) {
                cause += QStringLiteral("; install ") + package;
            } else if (!available.isEmpty()) {
                cause += QStringLiteral("; the installed ones are ") + available;
            }
            causes << cause;
            plugins = true;
        } else if (text.contains(QLatin1String("even though it was found"))) {
            // Found but not started, and no display to blame: the plugin itself is broken.
            if (!told) {
                const QString plugin = Quoted(text);
                const QString package = PluginPackage(plugin);
                causes << QStringLiteral("the Qt platform plugin \"%1\"%2 could not be loaded").arg(plugin, InFolder(text)) +
                              (package.isEmpty() ? QString() : QStringLiteral("; reinstall ") + package);
                plugins = true;
            }
            told = false;
        }
    }
    QString line = QStringLiteral("numbrio: ");
    if (causes.isEmpty()) {
        line += fatal.section(QLatin1Char('\n'), 0, 0);
    } else {
        line += causes.join(QStringLiteral(", and "));
    }
    if (display || !plugins) {
        line += QStringLiteral("; ") + QLatin1String(kDesktopAdvice.data(), qsizetype(kDesktopAdvice.size()));
    }
    return line.toLocal8Bit().toStdString();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Connecting to the window system is all that runs under the guard, so a
        // fatal message here means that no platform could be started.
        std::vector<HeldMessage> held;
        {
            const std::lock_guard lock(gHeldLock);
            held.swap(gHeld);
        }
        const std::string written = ReleaseStandardError();
        std::string line = StartFailureLine(held, text, written);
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

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(HoldMessage)) {
    std::fflush(stderr);
    gCaughtError = ::memfd_create("numbrio-start", MFD_CLOEXEC);
    gSavedError = gCaughtError < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (gSavedError >= 0) {
        ::dup2(gCaughtError, STDERR_FILENO);
    } else if (gCaughtError >= 0) {
        ::close(gCaughtError);
        gCaughtError = -1;
    }
}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previous_);
    // A start that succeeded says what it said, as it would have.
    const std::string written = ReleaseStandardError();
    if (!written.empty()) {
        [[maybe_unused]] const ssize_t put = ::write(STDERR_FILENO, written.data(), written.size());
    }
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
