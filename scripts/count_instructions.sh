#!/usr/bin/env bash
# The instructions the program and the same-widget window
# (bench/actions/same_widget_window.cpp) execute for each command, counted by
# Callgrind: unlike the time on the clock, a count does not swing with the load on the
# machine. Each runs under Callgrind on a virtual screen of its own with collection
# off; collection is switched on for OPENINGS repeats of one command's keys (the
# first opening after a start left out: it is counted by itself as "first") and the
# total divided by their number. Five lotteries are played. Prints instructions per
# command and the ratio of the program's to the yardstick's.
# Usage: scripts/count_instructions.sh [openings]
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
ACTIONS=(draw odds league about options)

# press KEYS...: each key to the window that has the keyboard, then time for the
# program under Callgrind to settle.
press() {
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 1.5
    done
}

# count WHO TITLE ACTION: instructions of the first and of the later openings.
count() {
    local who="$1" title="$2" action="$3" out="$WORK/$1.$3"
    local command=("$WORK/program/numbrio")
    [ "$who" = same ] && command=("$BUILD_DIR/bin/numbrio_same_widgets" "$WORK/same.ini")
    (cd "$WORK/program" && exec valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$out.%p" "${command[@]}" >/dev/null 2>&1) &
    RUNNING_PID=$!
    local window
    window="$(wait_for_window 120 "$title")"
    [ -n "$window" ] || { echo "the $who window did not show" >&2; exit 1; }
    xdotool windowfocus "$window"
    sleep 3
    # shellcheck disable=SC2086 # the steps are words
    {
        callgrind_control -i on "$RUNNING_PID" >/dev/null
        press ${STEPS[$action]}
        callgrind_control -d first "$RUNNING_PID" >/dev/null
        for _ in $(seq 1 "$OPENINGS"); do
            press ${STEPS[$action]}
        done
        callgrind_control -d later "$RUNNING_PID" >/dev/null
        callgrind_control -i off "$RUNNING_PID" >/dev/null
    }
    stop_process "$RUNNING_PID"
    RUNNING_PID=""
    local first later
    first="$(awk '/^summary:|^totals:/ {print $2; exit}' "$out".*.1)"
    later="$(awk '/^summary:|^totals:/ {print $2; exit}' "$out".*.2)"
    echo "$first $((later / OPENINGS))"
}

echo "instructions per command (Callgrind); load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %16s %16s %7s %16s %16s %7s\n' "" "program first" "same first" "ratio" \
    "program later" "same later" "ratio"
for action in "${ACTIONS[@]}"; do
    read -r pf pl < <(count program 'Lottery Numbrio' "$action")
    read -r sf sl < <(count same 'Same Widgets' "$action")
    printf '%-10s %16s %16s %6.2fx %16s %16s %6.2fx\n' "$action" "$pf" "$sf" \
        "$(awk -v a="$pf" -v b="$sf" 'BEGIN {print a / b}')" "$pl" "$sl" \
        "$(awk -v a="$pl" -v b="$sl" 'BEGIN {print a / b}')"
done
