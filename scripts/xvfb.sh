# Shared by the scripts that need a screen: a private virtual X server.
# shellcheck shell=bash

NUMBRIO_XVFB_PID=""

# wait_until [--while PID] SECONDS COMMAND [ARGS...]: the one bounded wait of the
# scripts. Runs the command every 50 ms until it succeeds, then succeeds; fails once
# SECONDS have passed, or at once when the process PID has ended.
wait_until() {
    local pid=""
    if [ "$1" = --while ]; then
        pid="$2"
        shift 2
    fi
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ $SECONDS -ge $deadline ] || { [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; }; then
            return 1
        fi
        sleep 0.05
    done
}

# What Xvfb says, kept in the scratch folder of a test (WORK) that shows it when it fails.
NUMBRIO_XVFB_LOG=/dev/null

# Starts Xvfb on a display number it finds free itself and exports DISPLAY, once the
# server answers a client: the number is written when the server listens, and a
# client that comes before the server takes connections may be turned away.
# -noreset: by default the server starts over each time its last client leaves, and
# turns away whoever connects meanwhile; the tests' short-lived queries (xwininfo,
# xdotool) leave it without clients again and again while the program connects.
xvfb_answers() { # FDFILE: the display is written whole, and it answers
    [ "$(wc -l <"$1")" -ge 1 ] && DISPLAY=":$(head -n1 "$1")" &&
        xwininfo -display "$DISPLAY" -root >/dev/null 2>"$1.answer"
}
# start_xvfb [SIZE [XVFB_OPTION...]]: a screen of SIZE (1280x1024 unless told).
start_xvfb() {
    local fdfile
    fdfile="$(mktemp)"
    [ -n "${WORK:-}" ] && NUMBRIO_XVFB_LOG="$WORK/xvfb.log"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" "${@:2}" -nolisten tcp 3>"$fdfile" >"$NUMBRIO_XVFB_LOG" 2>&1 &
    NUMBRIO_XVFB_PID=$!
    # The whole line: a display number of two digits may come in two writes.
    if ! wait_until --while "$NUMBRIO_XVFB_PID" 30 xvfb_answers "$fdfile"; then
        echo "Xvfb did not answer within 30 s (display \"$(cat "$fdfile")\"):" >&2
        cat "$fdfile.answer" "$NUMBRIO_XVFB_LOG" >&2 2>/dev/null
        rm -f "$fdfile" "$fdfile.answer"
        return 1
    fi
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
    local seconds="$1"
    shift
    wait_until "$seconds" visible_window "$@"
}
visible_window() { # SEARCH_ARGS...: prints the first one found, as wait_for_visible says
    local id type
    for id in $(x_query xdotool search --onlyvisible "$@"); do
        # A window gone meanwhile (the splash, closing) has no type: not the one.
        type="$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" || continue
        if [[ "$type" == *_NET_WM_WINDOW_TYPE_* && "$type" != *_NET_WM_WINDOW_TYPE_SPLASH* ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The id of the visible window whose title is "Lottery Numbrio", once it is up; the
# splash, of the same title, is passed over.
wait_for_main_window() {
    wait_for_visible "${1:-30}" --name '^Lottery Numbrio$'
}
