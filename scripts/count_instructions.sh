#!/usr/bin/env bash
# The instructions the program and the same-widget window
# (bench/actions/same_widget_window.cpp) execute for each command, counted by
# Callgrind: unlike the time on the clock, a count does not swing with the load on the
# machine. Each runs under Callgrind on a virtual screen of its own with instrumentation
# off; it is switched on for the first time of one command after a start and OPENINGS
# repeats, and the total divided by their number (what happens between the keys, an
# idle program's few wake-ups, counts too). Five lotteries are played. Prints instructions per
# command and the ratio of the program's to the yardstick's. ACTIONS="odds about" limits
# the commands. Usage: scripts/count_instructions.sh [openings]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/drive.sh"

OPENINGS="${1:-5}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
ensure_packages "${PROGRAM_PACKAGES[@]}" valgrind qt6-qpa-plugins "${DESKTOP_PACKAGES[@]}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    configure_and_build "$BUILD_DIR"
fi
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio numbrio_same_widgets

WORK="$(mktemp -d)"
RUNNING_PID=""
cleanup() {
    stop_process "$RUNNING_PID"
    stop_process "${NUMBRIO_XVFB_PID:-}"
    rm -rf "$WORK"
}
trap cleanup EXIT
start_xvfb
make_program_folder "$BUILD_DIR/program" "$WORK/program"
write_settings "$WORK/program/Numbrio.ini" 0 0 uklotto euromillions thunderball megamillions powerball
cp "$WORK/program/Numbrio.ini" "$WORK/same.ini"

declare -A STEPS=(
    [draw]="Return"
    [odds]="alt+l o Escape"
    [league]="alt+l l Escape"
    [about]="alt+h a Escape"
    [options]="alt+t o Return"
)
read -ra ACTIONS <<<"${ACTIONS:-draw odds league about options}"

# control WINDOW ARGS...: a request to Callgrind, which the program takes only when it
# next runs: a move of the pointer over its window wakes it.
control() {
    local window="$1"
    shift
    callgrind_control "$@" "$RUNNING_PID" >/dev/null &
    local asking=$!
    while kill -0 "$asking" 2>/dev/null; do
        xdotool mousemove --window "$window" 5 40 mousemove --window "$window" 6 41
        sleep 0.2
    done
    wait "$asking"
}

# press KEYS...: each key to the window that has the keyboard, then time for the
# program under Callgrind to settle.
press() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 1.5
    done
}

# count WHO TITLE ACTION: instructions per time of the action, its first time after a
# start included.
count() {
    local who="$1" title="$2" action="$3" out="$WORK/$1.$3"
    # The window program itself: the terminal front end would hand over to it by exec,
    # which Callgrind does not follow.
    local command=("$WORK/program/numbrio-window")
    [ -x "${command[0]}" ] || command=("$WORK/program/numbrio")
    [ "$who" = same ] && command=("$BUILD_DIR/bin/numbrio_same_widgets" "$WORK/same.ini")
    (cd "$WORK/program" && exec valgrind --tool=callgrind --instr-atstart=no \
        --callgrind-out-file="$out" "${command[@]}" >/dev/null 2>&1) &
    RUNNING_PID=$!
    local window
    window="$(wait_for_window 120 "$title")"
    [ -n "$window" ] || { echo "the $who window did not show" >&2; exit 1; }
    xdotool windowfocus "$window"
    sleep 3
    control "$window" -i on
    for _ in $(seq 0 "$OPENINGS"); do
        # shellcheck disable=SC2086 # the steps are words
        press ${STEPS[$action]}
    done
    control "$window" -d counted
    stop_process "$RUNNING_PID"
    RUNNING_PID=""
    local total
    total="$(awk '/^summary:|^totals:/ {print $2; exit}' "$out.1")"
    echo "$((total / (OPENINGS + 1)))"
}

echo "instructions per command (Callgrind), the first time after a start included;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %14s %14s %7s\n' "" "program" "same widgets" "ratio"
for action in "${ACTIONS[@]}"; do
    p="$(count program 'Lottery Numbrio' "$action")"
    m="$(count same 'Same Widgets' "$action")"
    printf '%-10s %14s %14s %6.2fx\n' "$action" "$p" "$m" "$(awk -v a="$p" -v b="$m" 'BEGIN {print a / b}')"
done
