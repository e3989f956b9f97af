#!/usr/bin/env bash
# A short walk with Orca while the program runs under sway, the tiling Wayland desktop:
# the program on a headless sway, driven by wtype's keys; Orca on its own virtual
# screen, sharing the program's accessibility bus, its debug log read for what it says.
# Draws, a menu, the Odds window and About's comments are heard as under X11.
# Usage: screen_reader_sway_test.sh BUILT_PROGRAM_DIR
# Exits 77 (skipped) when a tool is missing or sway cannot start here.
set -euo pipefail

source "$(dirname "$0")/orca_session.sh"
in_private_session "$0" "$@"

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"

source "$(dirname "$0")/../../scripts/drive.sh"
source "$(dirname "$0")/sway_session.sh"
require_tools Xvfb orca speech-dispatcher python3 sway wtype

begin_test_work
PROGRAM="$WORK/program"
PROGRAM_PID=""
KEYBOARD_PID=""
stop_walk() {
    stop_process "$KEYBOARD_PID"
    stop_process "$PROGRAM_PID"
    stop_sway
    stop_orca_session
}
at_test_end stop_walk

make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
write_settings "$PROGRAM/Numbrio.ini" 0 0 uklotto euromillions
start_orca_session || fail "Orca did not start"
if ! start_sway "$WORK" 2>"$WORK/sway-start.txt"; then
    echo "SKIPPED: $(cat "$WORK/sway-start.txt")"
    exit 77
fi
keep_log "$WORK/sway.log"

# The program as a sway user starts it; its accessibility bus is the one Orca reads.
CLIENT_RUNTIME="$WORK/client-runtime"
mkdir -m 700 "$CLIENT_RUNTIME"
on_sway() { env XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" "$@"; }
(cd "$PROGRAM" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" \
    ./numbrio >"$WORK/program.log" 2>&1) &
PROGRAM_PID=$!
wait_for_log 30 "SPEECH OUTPUT: 'Numbrio push button" ||
    fail "Orca did not hear the main window under sway"
# A keyboard that stays: without one the first key of each wtype run would come before
# the program had bound the keyboard that run brings.
env XDG_RUNTIME_DIR="$CLIENT_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET_PATH" wtype -s 3600000 &
KEYBOARD_PID=$!
wait_until 10 grep -q -- '-> wl_seat@[0-9]*\.get_keyboard(' "$WORK/program.log" ||
    fail "the program did not get sway's keyboard"

# walk NAME PATTERN WTYPE_ARGS...: the keys, then what Orca says (within 15 seconds,
# until it is quiet) holds PATTERN, an extended regular expression.
SAID=""
walk() {
    local name="$1" pattern="$2" mark
    shift 2
    mark="$(log_mark)"
    on_sway wtype "$@"
    wait_until 15 spoken_matches "$mark" "$pattern" || true
    SAID="$(speech_settled "$mark")"
    echo "$name: $(printf '%s' "$SAID" | tr '\n' '|')"
    printf '%s' "$SAID" | tr '\n' ' ' | grep -Eq -- "$pattern" || fail "$name: expected /$pattern/"
}
spoken_matches() { printf '%s' "$(spoken_since "$1")" | tr '\n' ' ' | grep -Eq -- "$2"; } # MARK PATTERN
said_once() {
    [ "$(printf '%s\n' "$SAID" | grep -oF -- "$1" | wc -l)" -eq 1 ] || fail "\"$1\" was not said once"
}

DRAW='[0-9]+(, [0-9]+)*'
walk "Enter draws every lottery" "^National Lotto: $DRAW\. EuroMillions: $DRAW, bonus $DRAW\." -k Return
walk "Tab to the first panel" "National Lotto push button" -k Tab
walk "Alt+L" "Odds Of Winning.*Lottery menu" -M alt -k l -m alt
said_once "Odds Of Winning"
walk "Escape twice" "National Lotto push button" -k Escape -k Escape
walk "Alt+L, O" "Odds Of Winning dialog" -M alt -k l -m alt -k o
walk "Down in the drop-down" "UK: National Lotto: overall odds of a prize, 1 in [0-9,]+" -k Down
walk "Escape" "National Lotto push button" -k Escape
walk "Alt+H, A" "About Lottery Numbrio dialog" -M alt -k h -m alt -k a
walk "Tab to the comments" "This program can be used as a tool to generate random numbers for their respective lotteries\. No claim" -k Tab -k Tab
walk "Escape" "National Lotto push button" -k Escape
pass "Orca follows the program under sway"
