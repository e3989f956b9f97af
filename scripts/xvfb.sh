# Shared by the scripts that need a screen: a private virtual X server.
# shellcheck shell=bash

NUMBRIO_XVFB_PID=""

# Starts Xvfb on a display number it finds free itself and exports DISPLAY.
start_xvfb() {
    local fdfile
    fdfile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    NUMBRIO_XVFB_PID=$!
    local tries=0
    while [ ! -s "$fdfile" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$NUMBRIO_XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$fdfile"
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$fdfile")"
    export DISPLAY
    rm -f "$fdfile"
}

# Stops the one process given by its id, if it is still running.
stop_process() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
}

# The id of the visible window whose title is "Lottery Numbrio", once it is up; the
# splash, of the same title, is passed over.
wait_for_main_window() {
    local seconds="${1:-30}"
    local deadline=$((SECONDS + seconds)) id type
    while [ $SECONDS -le $deadline ]; do
        for id in $(xdotool search --onlyvisible --name '^Lottery Numbrio$' 2>/dev/null); do
            # A window gone meanwhile (the splash, closing) answers nothing.
            type="$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" || continue
            if [[ "$type" == *_NET_WM_WINDOW_TYPE_* && "$type" != *_NET_WM_WINDOW_TYPE_SPLASH* ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
}
