#!/usr/bin/env bash
# The program's commands against a bare Qt main window of the same size with the same
# menus (bench/actions/reference_window.cpp), each on a virtual screen of its own,
# taking turns action by action (each one first in turn). A key is pressed with XTest
# and the time taken from it to the first and to the last change on screen, drawing or
# a window mapped or unmapped (bench/actions/action_probe.c): draw all (Enter); the
# Odds, League Table, About and Options windows opened from their menus (the time from
# the entry's key); and the Options window's OK until the panels have settled. Five
# lotteries are played. Beside the times on the clock, the processor time that the
# program (or the reference) and its X server took for the action, which a machine
# busy with other work inflates far less. Prints each round, the medians, and the
# median of the rounds' ratios to the reference. Then both are started afresh and each command
# is repeated: resident memory and heap after the first time and the growth per time
# after it, and after the second (the heap may take one step as the second opening
# finds the first one's freed memory split by caches Qt filled meanwhile).
# Usage: scripts/measure_actions.sh [rounds] [repeats]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/drive.sh"

ROUNDS="${1:-21}"
REPEATS="${2:-30}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
ensure_packages "${PROGRAM_PACKAGES[@]}" libx11-dev libxtst-dev libxdamage-dev libxfixes-dev \
    qt6-qpa-plugins "${DESKTOP_PACKAGES[@]}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    configure_and_build "$BUILD_DIR"
else
    # Finds the XTest and Damage libraries when they came after the first configure.
    cmake -S "$NUMBRIO_ROOT" -B "$BUILD_DIR" >/dev/null
fi
# The reference and the probe are built only for this script.
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio numbrio_reference_window action_probe
PROBE="$BUILD_DIR/bin/action_probe"
REFERENCE="$BUILD_DIR/bin/numbrio_reference_window"

WORK="$(mktemp -d)"
PROGRAM_PID=""
REFERENCE_PID=""
PROGRAM_XVFB=""
REFERENCE_XVFB=""
cleanup() {
    stop_process "$PROGRAM_PID"
    stop_process "$REFERENCE_PID"
    stop_process "$PROGRAM_XVFB"
    stop_process "$REFERENCE_XVFB"
    rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb
PROGRAM_DISPLAY="$DISPLAY"
PROGRAM_XVFB="$NUMBRIO_XVFB_PID"
start_xvfb
REFERENCE_DISPLAY="$DISPLAY"
REFERENCE_XVFB="$NUMBRIO_XVFB_PID"

make_program_folder "$BUILD_DIR/program" "$WORK/program"
write_settings "$WORK/program/Numbrio.ini" 0 0 uklotto euromillions thunderball megamillions powerball

start_both() {
    stop_process "$PROGRAM_PID"
    stop_process "$REFERENCE_PID"
    (cd "$WORK/program" && DISPLAY="$PROGRAM_DISPLAY" exec ./numbrio >/dev/null 2>&1) &
    PROGRAM_PID=$!
    DISPLAY="$REFERENCE_DISPLAY" "$REFERENCE" >/dev/null 2>&1 &
    REFERENCE_PID=$!
    [ -n "$(DISPLAY="$PROGRAM_DISPLAY" wait_for_window 30 'Lottery Numbrio' "$PROGRAM_PID")" ] ||
        { echo "the program's main window did not show" >&2; exit 1; }
    [ -n "$(DISPLAY="$REFERENCE_DISPLAY" wait_for_window 30 Reference "$REFERENCE_PID")" ] ||
        { echo "the reference window did not show" >&2; exit 1; }
    # The splash has gone and the first painting is over.
    sleep 1
}

# probe WHO [-q MS] STEP...: the probe's lines for steps pressed on WHO's main window.
probe() {
    local who="$1"
    shift
    local quiet=()
    if [ "${1:-}" = -q ]; then
        quiet=(-q "$2")
        shift 2
    fi
    if [ "$who" = program ]; then
        DISPLAY="$PROGRAM_DISPLAY" "$PROBE" "${quiet[@]}" -p "$PROGRAM_PID,$PROGRAM_XVFB" \
            'Lottery Numbrio' "$@"
    else
        DISPLAY="$REFERENCE_DISPLAY" "$PROBE" "${quiet[@]}" -p "$REFERENCE_PID,$REFERENCE_XVFB" \
            Reference "$@"
    fi
}

# The keys of each command; '=' marks a key pressed but not timed. Options opens and
# then takes OK, which gives two figures.
ACTIONS=(draw odds league about options)
declare -A STEPS=(
    [draw]="Return"
    [odds]="=alt+l o =Escape"
    [league]="=alt+l l =Escape"
    [about]="=alt+h a =Escape"
    [options]="=alt+t o Return"
)
FIGURES=(draw odds league about options ok)
declare -A LABEL=(
    [draw]="draw all (Enter)"
    [odds]="open Odds Of Winning"
    [league]="open League Table"
    [about]="open About"
    [options]="open Options"
    [ok]="Options OK, panels settled"
)
declare -A FIRST=()
declare -A LAST=()
declare -A CPU=()

# measure WHO ACTION: one timing of the action, kept under its figures.
measure() {
    local who="$1" action="$2" lines
    # shellcheck disable=SC2086 # the steps are words
    lines="$(probe "$who" ${STEPS[$action]})"
    local figure first last cpu
    local names=("$action")
    [ "$action" = options ] && names=(options ok)
    for figure in "${names[@]}"; do
        read -r first last cpu
        FIRST[$who.$figure]+="$first "
        LAST[$who.$figure]+="$last "
        CPU[$who.$figure]+="$cpu "
    done <<<"$lines"
}

start_both
for round in $(seq 1 "$ROUNDS"); do
    for action in "${ACTIONS[@]}"; do
        if [ $((round % 2)) -eq 1 ]; then
            measure program "$action"
            measure reference "$action"
        else
            measure reference "$action"
            measure program "$action"
        fi
    done
    line="round $round:"
    for figure in "${FIGURES[@]}"; do
        read -ra p <<<"${LAST[program.$figure]}"
        read -ra r <<<"${LAST[reference.$figure]}"
        line+=" $figure ${p[-1]}/${r[-1]}"
    done
    echo "$line ms (program/reference, last change)"
done

middle() { tr ' ' '\n' | grep -v '^$' | median; }
# ratios PROGRAM_LIST REFERENCE_LIST: the median of the rounds' ratios.
ratios() {
    local p r i
    read -ra p <<<"$1"
    read -ra r <<<"$2"
    for i in "${!p[@]}"; do
        awk -v a="${p[$i]}" -v b="${r[$i]}" 'BEGIN {print (b > 0) ? a / b : 0}'
    done | median
}
echo
echo "medians over $ROUNDS rounds, ms: first and last change on screen after the key, and"
echo "the processor time of the program (or reference) and its X server; ratios to the reference"
printf '%-28s %22s %22s %7s %15s %7s\n' "" "program first / last" "reference first / last" \
    "ratio" "processor p / r" "ratio"
for figure in "${FIGURES[@]}"; do
    printf '%-28s %10.1f / %7.1f   %10.1f / %7.1f %6.2fx %7.1f / %5.1f %6.2fx\n' \
        "${LABEL[$figure]}" \
        "$(middle <<<"${FIRST[program.$figure]}")" "$(middle <<<"${LAST[program.$figure]}")" \
        "$(middle <<<"${FIRST[reference.$figure]}")" "$(middle <<<"${LAST[reference.$figure]}")" \
        "$(ratios "${LAST[program.$figure]}" "${LAST[reference.$figure]}")" \
        "$(middle <<<"${CPU[program.$figure]}")" "$(middle <<<"${CPU[reference.$figure]}")" \
        "$(ratios "${CPU[program.$figure]}" "${CPU[reference.$figure]}")"
done

# Memory: afresh, each command once, once more, then REPEATS - 2 times more.
heap_kb() { awk '$NF == "[heap]" {inside = 1; next} inside && /^Rss:/ {print $2; exit}' "/proc/$1/smaps"; }
repeat_steps() { # ACTION COUNT: the action's keys COUNT times, none timed
    local steps=() i step
    for ((i = 0; i < $2; i++)); do
        for step in ${STEPS[$1]}; do
            steps+=("=${step#=}")
        done
    done
    echo "${steps[@]}"
}
echo
start_both
printf '%-12s %-10s %28s %28s %22s %22s\n' "memory, kB" "" "resident: start / 1st / last" \
    "heap: start / 1st / last" "growth per time after" "the same after the 2nd"
for action in "${ACTIONS[@]}"; do
    for who in program reference; do
        pid="$PROGRAM_PID"
        [ "$who" = reference ] && pid="$REFERENCE_PID"
        rss0="$(resident_kb "$pid")"
        heap0="$(heap_kb "$pid")"
        # shellcheck disable=SC2046 # the steps are words
        probe "$who" -q 100 $(repeat_steps "$action" 1)
        rss1="$(resident_kb "$pid")"
        heap1="$(heap_kb "$pid")"
        # shellcheck disable=SC2046
        probe "$who" -q 100 $(repeat_steps "$action" 1)
        rss2="$(resident_kb "$pid")"
        # shellcheck disable=SC2046
        probe "$who" -q 100 $(repeat_steps "$action" $((REPEATS - 2)))
        rssn="$(resident_kb "$pid")"
        heapn="$(heap_kb "$pid")"
        printf '%-12s %-10s %28s %28s %22s %22s\n' "$action" "$who" "$rss0 / $rss1 / $rssn" \
            "$heap0 / $heap1 / $heapn" "$(awk -v a="$rss1" -v b="$rssn" -v n="$REPEATS" \
                'BEGIN {printf "%.1f kB resident", (b - a) / (n - 1)}')" \
            "$(awk -v a="$rss2" -v b="$rssn" -v n="$REPEATS" \
                'BEGIN {printf "%.1f kB resident", (b - a) / (n - 2)}')"
    done
done
