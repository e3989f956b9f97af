# Debian's sway for a test: headless, with a runtime folder, home and configuration of
# its own, no XWayland. Sourced by the tests that run the program under sway.
# shellcheck shell=bash

SWAY_PID=""
SWAY_SOCKET=""
WAYLAND_SOCKET_PATH=""

# start_sway FOLDER: sway on one 1280x1024 output, its log in FOLDER/sway.log; sets
# SWAY_PID, SWAY_SOCKET (its IPC socket) and WAYLAND_SOCKET_PATH. sway will not run as
# root: where the tests do, it runs as nobody, and FOLDER is opened to it. Fails with
# the reason on standard error when sway has not started within 20 seconds.
start_sway() {
    local folder="$1"
    local runtime="$folder/sway-runtime" home="$folder/sway-home"
    mkdir -m 700 "$runtime"
    mkdir "$home"
    printf '%s\n' 'xwayland disable' 'output HEADLESS-1 resolution 1280x1024' >"$home/config"
    local run=(env)
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$runtime" "$home"
        chmod 755 "$folder"
        run=(runuser -u nobody -- env)
    fi
    "${run[@]}" -i HOME="$home" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
        WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$home/config" >"$folder/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_until --while "$SWAY_PID" 20 sway_sockets "$runtime" || {
        echo "sway did not start here: $(tail -n 3 "$folder/sway.log" | tr '\n' ' ')" >&2
        return 1
    }
}
sway_sockets() { # RUNTIME: sets SWAY_SOCKET and WAYLAND_SOCKET_PATH once both are there
    SWAY_SOCKET="$(find "$1" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n1)"
    WAYLAND_SOCKET_PATH="$(find "$1" -maxdepth 1 -type s -name 'wayland-*' | head -n1)"
    [ -n "$SWAY_SOCKET" ] && [ -n "$WAYLAND_SOCKET_PATH" ]
}

# stop_sway: ends the sway of start_sway (through its own id where it runs as nobody).
stop_sway() {
    if [ -n "$SWAY_PID" ] && kill -0 "$SWAY_PID" 2>/dev/null; then
        kill "$SWAY_PID" 2>/dev/null || true
        wait "$SWAY_PID" 2>/dev/null || true
    fi
    SWAY_PID=""
}
