/*
 * Opens a short-lived Wayland connection of its own and asks the compositor for its registry; a
 * listener sets a flag if the decoration manager global is announced. Registry and connection are
 * torn down before returning, so nothing stays open.
 */
#include "ui/common/WaylandDecorations.h"

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

#include <cstring>

namespace numbrio {

namespace {

constexpr const char* kDecorationManager = "zxdg_decoration_manager_v1";

void NoteGlobal(void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, kDecorationManager) == 0) {
        *static_cast<bool*>(found) = true;
    }
}

void ForgetGlobal(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {NoteGlobal, ForgetGlobal};

} // namespace

bool CompositorDrawsTitleBars(const char* display) {
    if (display == nullptr || *display == '\0') {
        return false;
    }
    // A connection of its own, asked only for the list of what the compositor offers.
    wl_display* connection = wl_display_connect(display);
    if (connection == nullptr) {
        return false;
    }
    bool found = false;
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &kListener, &found);
    // The round trip blocks until the compositor has answered, so every global has reached
    // NoteGlobal by then; a negative result means the connection failed, and found is then not
    // relied on.
    const bool answered = wl_display_roundtrip(connection) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    return answered && found;
}

} // namespace numbrio
