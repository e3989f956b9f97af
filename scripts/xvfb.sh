# Shared by the scripts that need a screen: a private virtual X server.
# shellcheck shell=bash

NUMBRIO_XVFB_PID=""
# What Xvfb says, kept in the scratch folder of a test (WORK) that shows it when it fails.
NUMBRIO_XVFB_LOG=/dev/null

# Starts Xvfb on a display number it finds free itself and exports DISPLAY, once the
# server answers a client: the number is written when the server listens, and a
# client that comes before the server takes connections may be turned away.
# -noreset: by default the server starts over each time its last client leaves, and
# turns away whoever connects meanwhile; the tests' short-lived queries (xwininfo,
# xdotool) leave it without clients again and again while the program connects.
# start_xvfb [SIZE [XVFB_OPTION...]]: a screen of SIZE (1280x1024 unless told).
start_xvfb() {
    local fdfile
    fdfile="$(mktemp)"
    [ -n "${WORK:-}" ] && NUMBRIO_XVFB_LOG="$WORK/xvfb.log"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" "${@:2}" -nolisten tcp 3>"$fdfile" >"$NUMBRIO_XVFB_LOG" 2>&1 &
    NUMBRIO_XVFB_PID=$!
    local deadline=$((SECONDS + 30))
    # The whole line: a display number of two digits may come in two writes.
    until [ "$(wc -l <"$fdfile")" -ge 1 ] && DISPLAY=":$(head -n1 "$fdfile")" &&
        xwininfo -display "$DISPLAY" -root >/dev/null 2>"$fdfile.answer"; do
        if [ $SECONDS -ge $deadline ] || ! kill -0 "$NUMBRIO_XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not answer within 30 s (display \"$(cat "$fdfile")\"):" >&2
            cat "$fdfile.answer" "$NUMBRIO_XVFB_LOG" >&2 2>/dev/null
            rm -f "$fdfile" "$fdfile.answer"
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY
    rm -f "$fdfile" "$fdfile.answer"
}

# Stops the one process given by its id, if it is still running.
stop_process() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        # A test may have held it still (SIGSTOP): it ends only once it runs again.
        kill -CONT "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
}

# x_query TOOL ARGS...: a question to the X server (xdotool, xprop, xwininfo), asked
# again while it ends in an X error: a window that goes away while the tool looks at
# it (the splash closing, a menu folding up) makes it fail with BadWindow, which says
# nothing about the windows asked for. Any other complaint goes to standard error,
# with the tool's name in front. The tool's answer and status are its own.
x_query() {
    local err status tries=0
    err="$(mktemp)"
    while :; do
        status=0
        "$@" 2>"$err" || status=$?
        if ! grep -q 'X Error' "$err" || [ $tries -ge 20 ]; then
            break
        fi
        tries=$((tries + 1))
        sleep 0.05
    done
    [ -s "$err" ] && sed "s/^/$1: /" "$err" >&2
    rm -f "$err"
    return "$status"
}

# wait_for_visible SECONDS SEARCH_ARGS...: the id of the first visible window that
# `xdotool search` finds with the arguments (the title pattern last), once one shows;
# prints nothing and fails when none does in time. The splash, which carries the
# program's name as well, is never the one.
wait_for_visible() {
    local deadline=$((SECONDS + $1)) id type
    shift
    while :; do
        for id in $(x_query xdotool search --onlyvisible "$@"); do
            # A window gone meanwhile (the splash, closing) has no type: not the one.
            type="$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" || continue
            if [[ "$type" == *_NET_WM_WINDOW_TYPE_* && "$type" != *_NET_WM_WINDOW_TYPE_SPLASH* ]]; then
                echo "$id"
                return 0
            fi
        done
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# The id of the visible window whose title is "Lottery Numbrio", once it is up; the
# splash, of the same title, is passed over.
wait_for_main_window() {
    wait_for_visible "${1:-30}" --name '^Lottery Numbrio$'
}
