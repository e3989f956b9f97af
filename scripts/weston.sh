# Shared by the scripts that need a Wayland screen: a private headless weston with
# its own runtime folder and socket, so that no other compositor or test is touched.
# shellcheck shell=bash

NUMBRIO_WESTON_PID=""
NUMBRIO_WESTON_RUNTIME=""

# Starts weston on a virtual output and exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY
# for the programs started after it. Its log goes to the runtime folder's weston.log.
start_weston() {
    NUMBRIO_WESTON_RUNTIME="$(mktemp -d)" # mktemp gives it mode 700, as Wayland wants
    local socket="numbrio-$$"
    XDG_RUNTIME_DIR="$NUMBRIO_WESTON_RUNTIME" weston --backend=headless-backend.so \
        --socket="$socket" --no-config --idle-time=0 --width=1280 --height=1024 \
        --log="$NUMBRIO_WESTON_RUNTIME/weston.log" >/dev/null 2>&1 &
    NUMBRIO_WESTON_PID=$!
    local tries=0
    until [ -S "$NUMBRIO_WESTON_RUNTIME/$socket" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$NUMBRIO_WESTON_PID" 2>/dev/null; then
            echo "weston did not start:" >&2
            cat "$NUMBRIO_WESTON_RUNTIME/weston.log" >&2 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    export XDG_RUNTIME_DIR="$NUMBRIO_WESTON_RUNTIME"
    export WAYLAND_DISPLAY="$socket"
}

# Stops the compositor started by start_weston and removes its runtime folder.
stop_weston() {
    if [ -n "$NUMBRIO_WESTON_PID" ] && kill -0 "$NUMBRIO_WESTON_PID" 2>/dev/null; then
        kill "$NUMBRIO_WESTON_PID" 2>/dev/null || true
        wait "$NUMBRIO_WESTON_PID" 2>/dev/null || true
    fi
    NUMBRIO_WESTON_PID=""
    [ -n "$NUMBRIO_WESTON_RUNTIME" ] && rm -rf "$NUMBRIO_WESTON_RUNTIME"
    NUMBRIO_WESTON_RUNTIME=""
}
