#!/usr/bin/env bash
# The built program on Wayland compositors that do not keep a modal dialog above its
# parent by themselves, each started headless with a runtime folder of its own: a click
# on the main window while a dialog is open gives the dialog back the keyboard (or, where
# the compositor only marks an activation request, asks for it), and the compositor's
# close request for the main window leaves the program, the dialog and its contents
# as they were. A compositor that cannot start here is skipped with its reason.
# Usage: compositor_test.sh BUILT_PROGRAM_DIR. Exits 77 when every compositor was skipped.
set -euo pipefail

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"
source "$(dirname "$0")/../../scripts/drive.sh"
source "$(dirname "$0")/sway_session.sh"

WORK="$(mktemp -d)"
COMPOSITOR_PID=""
stop_all() {
    stop_process "$PROGRAM_PID"
    PROGRAM_PID=""
    stop_process "${KEYBOARD_PID:-}"
    KEYBOARD_PID=""
    # Started as another user where the tests run as root: ended through its own id.
    if [ -n "$COMPOSITOR_PID" ] && kill -0 "$COMPOSITOR_PID" 2>/dev/null; then
        kill "$COMPOSITOR_PID" 2>/dev/null || true
        wait "$COMPOSITOR_PID" 2>/dev/null || true
    fi
    COMPOSITOR_PID=""
}
trap 'stop_all; if [ -n "${E2E_KEEP:-}" ]; then echo "kept: $WORK" >&2; else rm -rf "$WORK"; fi' EXIT

PROGRAM="$WORK/program"
SETTINGS="$PROGRAM/Numbrio.ini"
make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
CLIENT_RUNTIME="$WORK/client-runtime"
mkdir -m 700 "$CLIENT_RUNTIME"
# My Lines opens the kept lines' database: the test's own, never the user's.
export XDG_DATA_HOME="$WORK/data"

ran=0
skipped=()
skip() {
    echo "SKIPPED: $*"
    skipped+=("$1")
}

# until_true SECONDS WHAT COMMAND...: runs the command until it succeeds; fails the test
# naming what did not happen in time.
until_true() {
    local seconds="$1" what="$2"
    shift 2
    wait_until "$seconds" "$@" || fail "$what (waited ${seconds} s)"
}

# start_program: the program on the compositor at WAYLAND_SOCKET_PATH, with a fresh
# settings file in which two games are played.
start_program() {
    write_settings "$SETTINGS" 0 0 uklotto euromillions
    (cd "$PROGRAM" && exec env XDG_RUNTIME_DIR="$CLIENT_RUNTIME" \
        WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
        ./numbrio >"$WORK/program.log" 2>&1) &
    PROGRAM_PID=$!
}

# The program's side of the conversation (WAYLAND_DEBUG): the close requests the
# compositor sent its main window, and the activations it asked for since the last one.
main_toplevel() {
    sed -n 's/.*-> \(xdg_toplevel@[0-9]*\)\.set_title("Lottery Numbrio").*/\1/p' \
        "$WORK/program.log" | tail -n1
}
close_requests() { grep -c "] $(main_toplevel)\.close()" "$WORK/program.log" || true; }
more_close_requests_than() { [ "$(close_requests)" -gt "$1" ]; }
activation_asked_after_close() {
    awk -v request="] $(main_toplevel).close()" '
        index($0, request) { asked = 0 }
        /-> xdg_activation_v1@[0-9]*\.activate\(/ { asked = 1 }
        END { exit !asked }' "$WORK/program.log"
}

# keys ARGS...: wtype's key presses, sent to the compositor's focused window.
keys() {
    XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" wtype "$@"
}

# A virtual keyboard that stays for the whole test: without one the seat has no
# keyboard, and the first key of each wtype run would come before the program had
# bound the keyboard that wtype's run brings.
KEYBOARD_PID=""
hold_keyboard() {
    XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" wtype -s 3600000 &
    KEYBOARD_PID=$!
    until_true 10 "the program did not get the keyboard" \
        grep -q -- '-> wl_seat@[0-9]*\.get_keyboard(' "$WORK/program.log"
}

# The dialogs as their menus open them: title, then the keys of the menu and the entry.
DIALOGS=("Options|t|o" "Odds Of Winning|l|o" "League Table|l|l" "My Lines|l|m" "My Numbers|l|n"
    "About Lottery Numbrio|h|a")

# ---------------------------------------------------------------- sway ----
# sway's view of the windows: one line per window, "id|title|focused|urgent|stack",
# stack being its place among the floating windows (higher is nearer the top).
sway_windows() {
    SWAYSOCK="$SWAY_SOCKET" swaymsg -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    floating = node.get("floating_nodes", [])
    for place, child in enumerate(floating):
        child["stack"] = place
    for child in node.get("nodes", []) + floating:
        if child.get("type") in ("con", "floating_con") and child.get("name") is not None:
            print("%d|%s|%s|%s|%s" % (child["id"], child["name"], child.get("focused"),
                                      child.get("urgent"), child.get("stack", -1)))
        walk(child)
walk(json.load(sys.stdin))'
}
sway_do() { SWAYSOCK="$SWAY_SOCKET" swaymsg "$@" >/dev/null; }
# sway_field TITLE FIELD: the field (1 id, 3 focused, 4 urgent, 5 stack) of the window.
sway_field() { sway_windows | awk -F'|' -v t="$1" -v f="$2" '$2 == t { print $f; exit }'; }
sway_has() { [ -n "$(sway_field "$1" 1)" ]; }
sway_lacks() { ! sway_has "$1"; }
sway_focused() { [ "$(sway_field "$1" 3)" = True ]; }
sway_urgent() { [ "$(sway_field "$1" 4)" = True ]; }
# The splash carries the program's name too: the main window is the second window so
# titled, once it is the only one left and has the keyboard.
sway_main_window_up() {
    [ "$(grep -c -- '-> xdg_toplevel@[0-9]*\.set_title("Lottery Numbrio")' "$WORK/program.log")" -ge 2 ] &&
        [ "$(sway_windows | awk -F'|' '$2 == "Lottery Numbrio"' | wc -l)" -eq 1 ] &&
        sway_focused "Lottery Numbrio"
}
program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# sway_click_main DIALOG: a click of the pointer on a part of the main window the
# dialog does not cover. A dialog larger than the main window (My Lines) is first moved
# to the output's corner, as a user would drag it aside.
sway_click_main() {
    local point
    point="$(sway_uncovered_point "$1")"
    if [ -z "$point" ]; then
        sway_do "[con_id=$(sway_field "$1" 1)]" move position 0 0
        point="$(sway_uncovered_point "$1")"
    fi
    [ -n "$point" ] || fail "\"$1\" covers the whole main window"
    sway_do seat seat0 cursor set $point
    sway_do seat seat0 cursor press button1
    sway_do seat seat0 cursor release button1
}
# sway_uncovered_point DIALOG: "X Y" of a point near a corner of the main window that
# the dialog does not cover; empty when it covers all four.
sway_uncovered_point() {
    SWAYSOCK="$SWAY_SOCKET" swaymsg -r -t get_tree | python3 -c '
import json, sys
main_title, dialog_title = sys.argv[1], sys.argv[2]
rects = {}
def walk(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        rects[child.get("name")] = child["rect"]
        walk(child)
walk(json.load(sys.stdin))
m, d = rects[main_title], rects[dialog_title]
for x, y in ((m["x"] + 8, m["y"] + m["height"] - 8), (m["x"] + m["width"] - 8, m["y"] + m["height"] - 8),
             (m["x"] + 8, m["y"] + 8), (m["x"] + m["width"] - 8, m["y"] + 8)):
    if not (d["x"] <= x < d["x"] + d["width"] and d["y"] <= y < d["y"] + d["height"]):
        print(x, y)
        break' "Lottery Numbrio" "$1"
}

test_sway() {
    if ! command -v sway >/dev/null || ! command -v wtype >/dev/null; then
        skip sway "sway or wtype is not installed (scripts/test.sh installs them)"
        return
    fi
    if ! start_sway "$WORK" 2>"$WORK/sway-start.txt"; then
        skip sway "$(cat "$WORK/sway-start.txt")"
        COMPOSITOR_PID="$SWAY_PID"
        stop_all
        return
    fi
    COMPOSITOR_PID="$SWAY_PID"
    ran=$((ran + 1))

    start_program
    until_true 30 "the main window did not show under sway" sway_main_window_up
    hold_keyboard

    local entry title menu key id closes
    for entry in "${DIALOGS[@]}"; do
        IFS='|' read -r title menu key <<<"$entry"
        keys -M alt -k "$menu" -m alt -k "$key"
        until_true 10 "Alt+$menu, $key did not open \"$title\" with the keyboard" sway_focused "$title"

        # Stock sway marks a window whose activation is asked for as urgent; told to
        # focus such windows, it gives it the keyboard.
        sway_do focus_on_window_activation urgent
        sway_click_main "$title"
        until_true 10 "after a click on the main window, \"$title\" was not marked for activation" \
            sway_urgent "$title"
        # The dialog handed the keyboard by the compositor, as before the click.
        sway_do "[title=\"^$title\$\"]" urgent disable
        sway_do "[con_id=$(sway_field "$title" 1)]" focus
        until_true 10 "sway did not focus \"$title\" when told to" sway_focused "$title"
        sway_do focus_on_window_activation focus
        sway_click_main "$title"
        until_true 10 "after a click on the main window, \"$title\" did not get the keyboard back" \
            sway_focused "$title"

        # The compositor's close request for the main window: refused, and the dialog
        # is handed the keyboard once more.
        id="$(sway_field "Lottery Numbrio" 1)"
        closes="$(close_requests)"
        sway_do "[con_id=$id]" kill
        until_true 10 "the main window under \"$title\" was sent no close request" \
            more_close_requests_than "$closes"
        until_true 10 "the close request for the main window under \"$title\" was not answered" \
            activation_asked_after_close
        program_running || fail "the program ended on a close request while \"$title\" was open"
        sway_has "Lottery Numbrio" || fail "the main window closed under \"$title\""
        sway_has "$title" || fail "\"$title\" closed with the main window's close request"

        # The keys reach it: Esc closes it (Options keeps Esc from Cancel: its close request).
        if [ "$title" = Options ]; then
            sway_do "[con_id=$(sway_field "$title" 1)]" kill
        else
            keys -k Escape
        fi
        until_true 10 "\"$title\" did not close" sway_lacks "$title"
        until_true 10 "the main window did not get the keyboard back from \"$title\"" \
            sway_focused "Lottery Numbrio"
        pass "sway: \"$title\" gets the keyboard back after a click on the main window (stock" \
            "sway marks it urgent), and the main window's close request leaves both open"
    done

    sway_do "[con_id=$(sway_field "Lottery Numbrio" 1)]" kill
    until_true 10 "the main window's close request did not end the program once no dialog was open" \
        program_ended
    wait "$PROGRAM_PID" || fail "the program ended with status $?"
    PROGRAM_PID=""
    pass "sway: with no dialog open, the close request ends the program"
    stop_all
}

test_sway
# Both start headless here, but neither takes input from a test: without GNOME Shell,
# mutter has no window list or keyboard a script can reach but its remote-desktop
# session, whose pointer cannot be placed without a screen-cast stream; KWin offers no
# virtual keyboard. Said, not passed over.
skip mutter "mutter: no keys or clicks a test can send it here yet; its close request is covered by tst_menus"
skip kwin "KWin (Wayland): no virtual keyboard to open a dialog with; KWin (X11) is in the window-manager test"

if [ "$ran" -eq 0 ]; then
    echo "SKIPPED: no compositor could start here (${skipped[*]})"
    exit 77
fi
