#include "ui/common/TaskBar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace numbrio {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)),
                        name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds the state to what the window already asks for; the toolkit merges its own
// states into the same list as it maps the window.
void AskToSkipTaskBar(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) {
        return;
    }
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / 4);
    }
    if (std::find(states.begin(), states.end(), skip) != states.end()) {
        return;
    }
    states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

// The window manager drops the state whenever the window is withdrawn, so it is asked
// for again before every showing.
class TaskBarSkipper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent while the native window exists but is not yet mapped.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            // Other platforms may answer the interface without an X connection.
            xcb_connection_t* connection = native != nullptr ? native->connection() : nullptr;
            if (connection != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
                AskToSkipTaskBar(connection,
                                 static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId()));
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepOffTaskBar(QWidget& window) {
    window.installEventFilter(new TaskBarSkipper(&window));
}

} // namespace numbrio
