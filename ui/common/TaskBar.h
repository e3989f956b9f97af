#pragma once

class QWidget;

namespace numbrio {

// Asks the window manager to give the window no task-bar button of its own (X11's
// _NET_WM_STATE_SKIP_TASKBAR, set each time before the window is mapped). Some window
// managers leave a dialog off the task bar by themselves, others do only when asked.
// Elsewhere it does nothing: Wayland has no such request. Once for each window.
void KeepOffTaskBar(QWidget& window);

} // namespace numbrio
