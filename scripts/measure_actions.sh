#!/usr/bin/env bash
# The program's commands against two yardsticks, each on a virtual screen of its own,
# taking turns action by action (each one first in turn): the same-widget window
# (bench/actions/same_widget_window.cpp), a plain Qt program that builds each window
# with the same widgets, texts, fonts and pictures and reads its settings file at each
# opening, which is the fair measure of an opening; and the bare window
# (bench/actions/reference_window.cpp), whose dialogs hold one button, which shows what
# any opening costs at least. A key is pressed with XTest and the time taken from it
# to the first and to the last change on screen, drawing or a window mapped or
# unmapped (bench/actions/action_probe.c): draw all (Enter); the Odds, League Table,
# My Lines, About and Options windows opened from their menus (the time from the
# entry's key); and the Options window's OK until the panels have settled. Five
# lotteries are played, and 100,000 lines are kept (LINES), which My Lines opens on
# and the yardsticks read from the same database (bench/actions/PlainLinesWindow.h).
# Beside the times on the clock, the processor time that the program (or a yardstick)
# and its X server took for the action, which a machine busy with other work
# inflates far less. Prints the load average, each round, the medians, and the
# median of the rounds' ratios to each yardstick. With FIRST_OPENINGS=N (default 5),
# it then starts the program and the same-widget window afresh N times and times each
# window's first opening after a start. Then both are started afresh and each command
# is repeated: resident memory and heap after the first time and the growth per time
# after it, and after the second (the heap may take one step as the second opening
# finds the first one's freed memory split by caches Qt filled meanwhile).
# A draw with keeping on is measured beside the same program with keeping off
# ([lines] keep=0 in its settings file), on a screen of its own, the two taking turns
# within each round, and once more as the first draw after a start (the one that opens
# the database).
# Usage: scripts/measure_actions.sh [rounds] [repeats]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/drive.sh"

ROUNDS="${1:-21}"
REPEATS="${2:-30}"
FIRST_OPENINGS="${FIRST_OPENINGS:-5}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
ensure_packages "${PROGRAM_PACKAGES[@]}" libx11-dev libxtst-dev libxdamage-dev libxfixes-dev \
    qt6-qpa-plugins sqlite3 "${DESKTOP_PACKAGES[@]}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    configure_and_build "$BUILD_DIR"
else
    # Finds the XTest and Damage libraries when they came after the first configure.
    cmake -S "$NUMBRIO_ROOT" -B "$BUILD_DIR" >/dev/null
fi
# The yardsticks and the probe are built only for this script.
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio numbrio_reference_window \
    numbrio_same_widgets action_probe
PROBE="$BUILD_DIR/bin/action_probe"

WORK="$(mktemp -d)"
# The first three take turns at every command; unkept is the program with keeping off,
# which only draws.
WHO=(program same reference unkept)
declare -A PID=() XVFB=() SCREEN=()
declare -A TITLE=([program]='Lottery Numbrio' [same]='Same Widgets' [reference]=Reference
    [unkept]='Lottery Numbrio')
cleanup() {
    local who
    for who in "${WHO[@]}"; do
        stop_process "${PID[$who]:-}"
        stop_process "${XVFB[$who]:-}"
    done
    rm -rf "$WORK"
}
trap cleanup EXIT

for who in "${WHO[@]}"; do
    start_xvfb
    SCREEN[$who]="$DISPLAY"
    XVFB[$who]="$NUMBRIO_XVFB_PID"
done

make_program_folder "$BUILD_DIR/program" "$WORK/program"
write_settings "$WORK/program/Numbrio.ini" 0 0 uklotto euromillions thunderball megamillions powerball
cp "$WORK/program/Numbrio.ini" "$WORK/same.ini"
make_program_folder "$BUILD_DIR/program" "$WORK/unkept"
{
    cat "$WORK/program/Numbrio.ini"
    printf '\n[lines]\nkeep=0\n'
} >"$WORK/unkept/Numbrio.ini"

# LINES kept lines for My Lines, all three reading the same database.
LINES="${LINES:-100000}"
export XDG_DATA_HOME="$WORK/data"
keep_lines "$WORK/program/numbrio" "$XDG_DATA_HOME" "$LINES"
echo "kept lines: $(sqlite3 "$XDG_DATA_HOME/numbrio/numbrio.db" 'SELECT COUNT(*) FROM lines')"

# start WHO: WHO afresh, its main window up, the splash gone and the first painting over.
start() {
    local who="$1"
    stop_process "${PID[$who]:-}"
    case "$who" in
    program | unkept) (cd "$WORK/$who" && DISPLAY="${SCREEN[$who]}" exec ./numbrio >/dev/null 2>&1) & ;;
    same) DISPLAY="${SCREEN[$who]}" "$BUILD_DIR/bin/numbrio_same_widgets" "$WORK/same.ini" \
        >/dev/null 2>&1 & ;;
    reference) DISPLAY="${SCREEN[$who]}" "$BUILD_DIR/bin/numbrio_reference_window" \
        >/dev/null 2>&1 & ;;
    esac
    PID[$who]=$!
    [ -n "$(DISPLAY="${SCREEN[$who]}" wait_for_window 30 "${TITLE[$who]}" "${PID[$who]}")" ] ||
        { echo "the $who window did not show" >&2; exit 1; }
    sleep 1
}
start_all() {
    local who
    for who in "${WHO[@]}"; do start "$who"; done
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
    DISPLAY="${SCREEN[$who]}" "$PROBE" "${quiet[@]}" -p "${PID[$who]},${XVFB[$who]}" \
        "${TITLE[$who]}" "$@"
}

# The keys of each command; '=' marks a key pressed but not timed. Options opens and
# then takes OK, which gives two figures.
ACTIONS=(draw odds league lines about options)
declare -A STEPS=(
    [draw]="Return"
    [odds]="=alt+l o =Escape"
    [league]="=alt+l l =Escape"
    [lines]="=alt+l m =Escape"
    [about]="=alt+h a =Escape"
    [options]="=alt+t o Return"
)
# My Lines opens its database before it maps: after a start, on a busy machine, that
# can leave the screen still for longer than the probe's usual 250 ms between the menu
# closing and the window mapping, so its steps wait a second of stillness.
declare -A QUIET=([lines]=1000)
FIGURES=(draw odds league lines about options ok)
declare -A LABEL=(
    [draw]="draw all (Enter)"
    [odds]="open Odds Of Winning"
    [league]="open League Table"
    [lines]="open My Lines"
    [about]="open About"
    [options]="open Options"
    [ok]="Options OK, panels settled"
)
declare -A FIRST=()
declare -A LAST=()
declare -A CPU=()

# measure WHO ACTION [KEY]: one timing of the action, kept under its figures (and KEY).
measure() {
    local who="$1" action="$2" key="${3:-$1}" lines
    local quiet=()
    [ -n "${QUIET[$action]:-}" ] && quiet=(-q "${QUIET[$action]}")
    # shellcheck disable=SC2086 # the steps are words
    lines="$(probe "$who" "${quiet[@]}" ${STEPS[$action]})"
    local figure first last cpu
    local names=("$action")
    [ "$action" = options ] && names=(options ok)
    for figure in "${names[@]}"; do
        read -r first last cpu
        FIRST[$key.$figure]+="$first "
        LAST[$key.$figure]+="$last "
        CPU[$key.$figure]+="$cpu "
    done <<<"$lines"
}

middle() { tr ' ' '\n' | grep -v '^$' | median; }
# ratios PROGRAM_LIST REFERENCE_LIST: the median of the rounds' ratios.
ratios() {
    local p r i
    read -ra p <<<"$1"
    read -ra r <<<"$2"
    for i in "${!p[@]}"; do
        awk -v a="${p[$i]}" -v b="${r[$i]:-0}" 'BEGIN {print (b > 0) ? a / b : 0}'
    done | median
}

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
start_all
for round in $(seq 1 "$ROUNDS"); do
    for action in "${ACTIONS[@]}"; do
        # Each of the three first in turn.
        for i in 0 1 2; do
            measure "${WHO[$(((round + i) % 3))]}" "$action"
        done
    done
    # A draw with keeping on and off, each first in turn.
    order=(program unkept)
    [ $((round % 2)) -eq 0 ] && order=(unkept program)
    for who in "${order[@]}"; do
        measure "$who" draw "keeping.$who"
    done
    line="round $round:"
    for figure in "${FIGURES[@]}"; do
        read -ra p <<<"${LAST[program.$figure]}"
        read -ra m <<<"${LAST[same.$figure]}"
        read -ra r <<<"${LAST[reference.$figure]}"
        line+=" $figure ${p[-1]}/${m[-1]}/${r[-1]}"
    done
    read -ra k <<<"${LAST[keeping.program.draw]}"
    read -ra u <<<"${LAST[keeping.unkept.draw]}"
    echo "$line ms (program/same widgets/bare, last change); draw kept/unkept ${k[-1]}/${u[-1]} ms"
done
echo "load average after the rounds: $(cut -d' ' -f1-3 /proc/loadavg)"

# report PREFIX: the medians of the figures kept under PREFIX.program and PREFIX.same.
report() {
    local prefix="$1" figure
    printf '%-28s %16s %16s %7s %15s %7s %8s %7s\n' "" "program f / l" "same f / l" \
        "ratio" "processor p / s" "ratio" "bare l" "ratio"
    for figure in "${FIGURES[@]}"; do
        [ -n "${LAST[${prefix}program.$figure]:-}" ] || continue
        printf '%-28s %7.1f / %6.1f %7.1f / %6.1f %6.2fx %7.1f / %5.1f %6.2fx %8.1f %6.2fx\n' \
            "${LABEL[$figure]}" \
            "$(middle <<<"${FIRST[${prefix}program.$figure]}")" \
            "$(middle <<<"${LAST[${prefix}program.$figure]}")" \
            "$(middle <<<"${FIRST[${prefix}same.$figure]}")" \
            "$(middle <<<"${LAST[${prefix}same.$figure]}")" \
            "$(ratios "${LAST[${prefix}program.$figure]}" "${LAST[${prefix}same.$figure]}")" \
            "$(middle <<<"${CPU[${prefix}program.$figure]}")" \
            "$(middle <<<"${CPU[${prefix}same.$figure]}")" \
            "$(ratios "${CPU[${prefix}program.$figure]}" "${CPU[${prefix}same.$figure]}")" \
            "$(middle <<<"${LAST[${prefix}reference.$figure]:-0}")" \
            "$(ratios "${LAST[${prefix}program.$figure]}" "${LAST[${prefix}reference.$figure]:-}")"
    done
}
echo
echo "medians over $ROUNDS rounds, ms: first (f) and last (l) change on screen after the key,"
echo "and the processor time of each and its X server; ratios of the program to the"
echo "same-widget window (on the clock, in processor time) and to the bare window (clock)"
report ""

# each_ratio PROGRAM_LIST REFERENCE_LIST: each round's ratio, one a line.
each_ratio() {
    local p r i
    read -ra p <<<"$1"
    read -ra r <<<"$2"
    for i in "${!p[@]}"; do
        awk -v a="${p[$i]}" -v b="${r[$i]:-0}" 'BEGIN {if (b > 0) print a / b}'
    done
}
# keeping_report PREFIX WHAT: a draw with keeping on against off, from the figures kept
# under PREFIX.program.draw and PREFIX.unkept.draw.
keeping_report() {
    local kept_key="$1.program.draw" unkept_key="$1.unkept.draw" kind
    for kind in FIRST LAST CPU; do
        local -n values="$kind"
        local ratios
        ratios="$(each_ratio "${values[$kept_key]}" "${values[$unkept_key]}")"
        printf '%-28s %-6s kept %6.1f, unkept %6.1f ms; ratio median %.3fx, quartiles %s, %d pairs\n' \
            "$2" "$kind" "$(middle <<<"${values[$kept_key]}")" "$(middle <<<"${values[$unkept_key]}")" \
            "$(median <<<"$ratios")" "$(quartiles <<<"$ratios")" "$(grep -c . <<<"$ratios")"
    done
}
echo
echo "a draw with keeping on against off ($LINES kept lines), medians over $ROUNDS rounds:"
echo "first (FIRST) and last (LAST) change on screen, processor time of each and its X server (CPU)"
keeping_report keeping "draw all (Enter)"

# First openings: each window once, right after a start, alternating who starts first.
if [ "$FIRST_OPENINGS" -gt 0 ]; then
    for run in $(seq 1 "$FIRST_OPENINGS"); do
        for action in odds league lines about options; do
            order=(program same)
            [ $((run % 2)) -eq 0 ] && order=(same program)
            for who in "${order[@]}"; do
                start "$who"
                measure "$who" "$action" "first.$who"
            done
        done
        # The first draw after a start, the one that opens the database.
        order=(program unkept)
        [ $((run % 2)) -eq 0 ] && order=(unkept program)
        for who in "${order[@]}"; do
            start "$who"
            measure "$who" draw "firstdraw.$who"
        done
    done
    echo
    echo "first openings after a start, medians over $FIRST_OPENINGS starts" \
        "(load average now $(cut -d' ' -f1-3 /proc/loadavg)); the bare window is not started here"
    report "first."
    keeping_report firstdraw "first draw after a start"
fi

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
stop_process "${PID[unkept]}"
start program
start same
printf '%-12s %-10s %28s %28s %22s %22s\n' "memory, kB" "" "resident: start / 1st / last" \
    "heap: start / 1st / last" "growth per time after" "the same after the 2nd"
for action in "${ACTIONS[@]}"; do
    for who in program same; do
        pid="${PID[$who]}"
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
