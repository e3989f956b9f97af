#!/usr/bin/env bash
# Start-up on a virtual screen, the program against a bare Qt window of the
# splash's size and kind (bench/bare_window.cpp), started alternately in one run:
# process start to the first window mapped (the splash), to the main window, and
# resident memory once started (the program: one second after its main window is
# up; the bare window: one second after it is up). Prints each run, the medians and
# the median of each run's ratios to the bare window. Then the splash against the
# same bare window showing one line of text, started alternately too, with the load
# average. Last, the program with LINES (100,000) kept lines against the program with
# none, started alternately (KEPT_RUNS pairs, RUNS unless given): start-up never opens
# the database, so nothing may differ.
# Usage: scripts/measure_startup.sh [runs]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/xvfb.sh"

RUNS="${1:-7}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
ensure_packages "${PROGRAM_PACKAGES[@]}" libx11-dev qt6-qpa-plugins sqlite3 "${DESKTOP_PACKAGES[@]}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    configure_and_build "$BUILD_DIR"
fi
# The bare window and the probe are built only for this script.
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio numbrio_bare_window startup_probe
PROBE="$BUILD_DIR/bin/startup_probe"
BARE="$BUILD_DIR/bin/numbrio_bare_window"
cd "$BUILD_DIR/program"

RUNNING_PID=""
DATA="$(mktemp -d)"
cleanup() {
    stop_process "$RUNNING_PID"
    stop_process "$NUMBRIO_XVFB_PID"
    rm -rf "$DATA"
}
trap cleanup EXIT
start_xvfb

program_splash=()
program_main=()
program_rss=()
bare_splash=()
bare_rss=()

run_program() {
    local pid splash main
    read -r pid splash main < <("$PROBE" -t 'Lottery Numbrio' ./numbrio)
    RUNNING_PID="$pid"
    sleep 1
    program_rss+=("$(resident_kb "$pid")")
    program_splash+=("$splash")
    program_main+=("$main")
    stop_process "$pid"
    RUNNING_PID=""
}

run_bare() {
    local pid splash
    read -r pid splash < <("$PROBE" "$BARE")
    RUNNING_PID="$pid"
    sleep 1
    bare_rss+=("$(resident_kb "$pid")")
    bare_splash+=("$splash")
    stop_process "$pid"
    RUNNING_PID=""
}

# Alternating, and each one first in turn, so that neither gains from a warm cache.
for run in $(seq 1 "$RUNS"); do
    if [ $((run % 2)) -eq 1 ]; then
        run_program
        run_bare
    else
        run_bare
        run_program
    fi
    i=$((run - 1))
    echo "run $run: program splash ${program_splash[$i]} ms, main window ${program_main[$i]} ms," \
        "${program_rss[$i]} kB; bare window ${bare_splash[$i]} ms, ${bare_rss[$i]} kB"
done

ps=$(printf '%s\n' "${program_splash[@]}" | median)
pm=$(printf '%s\n' "${program_main[@]}" | median)
pr=$(printf '%s\n' "${program_rss[@]}" | median)
bs=$(printf '%s\n' "${bare_splash[@]}" | median)
br=$(printf '%s\n' "${bare_rss[@]}" | median)
echo "median: program splash ${ps} ms, main window ${pm} ms, ${pr} kB;" \
    "bare window ${bs} ms, ${br} kB"
# Each run's program against the bare window started next to it, so that a load
# on the machine that comes and goes weighs on both sides of a ratio alike.
splash_ratio=$(for i in "${!program_splash[@]}"; do
    awk -v p="${program_splash[$i]}" -v b="${bare_splash[$i]}" 'BEGIN {print p / b}'
done | median)
rss_ratio=$(for i in "${!program_rss[@]}"; do
    awk -v p="${program_rss[$i]}" -v b="${bare_rss[$i]}" 'BEGIN {print p / b}'
done | median)
awk -v s="$splash_ratio" -v r="$rss_ratio" 'BEGIN {
    printf "median ratio to the bare window of the same run: splash %.2fx (target 1.3x), resident memory %.2fx (target 1.4x)\n",
        s, r
}'

# The splash against a bare window of its size that shows one line of text: the least
# a splash can be. Started alternately, each first in turn.
measure_splash_against_one_line() {
    local runs="$1" run pid splash line
    local splashes=() lines=()
    echo "load average before the splash runs: $(cut -d' ' -f1-3 /proc/loadavg)"
    for run in $(seq 1 "$runs"); do
        local order=(program line)
        [ $((run % 2)) -eq 0 ] && order=(line program)
        for who in "${order[@]}"; do
            if [ "$who" = program ]; then
                read -r pid splash _ < <("$PROBE" ./numbrio)
                splashes+=("$splash")
            else
                read -r pid line < <("$PROBE" "$BARE" --line)
                lines+=("$line")
            fi
            RUNNING_PID="$pid"
            stop_process "$pid"
            RUNNING_PID=""
        done
    done
    local ratio
    ratio=$(for i in "${!splashes[@]}"; do
        awk -v p="${splashes[$i]}" -v b="${lines[$i]}" 'BEGIN {print p / b}'
    done | median | awk '{printf "%.2f", $1}')
    echo "splash mapped: program $(printf '%s\n' "${splashes[@]}" | median) ms, bare window" \
        "with one line of text $(printf '%s\n' "${lines[@]}" | median) ms; median ratio" \
        "${ratio}x (target 1.0x); load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
}
measure_splash_against_one_line "$((RUNS * 2 + 1))"

# With and without kept lines: each run's own data folder, one holding LINES lines.
measure_with_kept_lines() {
    local runs="$1" run who pid splash main
    local -A splashes=() mains=() memory=()
    LINES="${LINES:-100000}"
    mkdir -p "$DATA/none" "$DATA/kept"
    keep_lines ./numbrio "$DATA/kept" "$LINES"
    echo "load average before the runs with and without $LINES kept lines: $(cut -d' ' -f1-3 /proc/loadavg)"
    for run in $(seq 1 "$runs"); do
        local order=(kept none)
        [ $((run % 2)) -eq 0 ] && order=(none kept)
        for who in "${order[@]}"; do
            read -r pid splash main < <(XDG_DATA_HOME="$DATA/$who" "$PROBE" -t 'Lottery Numbrio' ./numbrio)
            RUNNING_PID="$pid"
            sleep 1
            memory[$who]+="$(resident_kb "$pid") "
            splashes[$who]+="$splash "
            mains[$who]+="$main "
            stop_process "$pid"
            RUNNING_PID=""
        done
    done
    [ ! -e "$DATA/none/numbrio" ] || echo "FAULT: a start without kept lines made the database"
    local figure
    for figure in splashes mains memory; do
        local -n values="$figure"
        local kept none
        read -ra kept <<<"${values[kept]}"
        read -ra none <<<"${values[none]}"
        local ratios ratio
        ratios="$(for i in "${!kept[@]}"; do
            awk -v k="${kept[$i]}" -v n="${none[$i]}" 'BEGIN {print k / n}'
        done)"
        ratio="$(median <<<"$ratios" | awk '{printf "%.3f", $1}')"
        echo "$figure: with $LINES kept lines $(printf '%s\n' "${kept[@]}" | median)," \
            "with none $(printf '%s\n' "${none[@]}" | median); median ratio ${ratio}x," \
            "quartiles $(quartiles <<<"$ratios"), ${#kept[@]} pairs (target 1.05x)"
    done
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
}
measure_with_kept_lines "${KEPT_RUNS:-$RUNS}"
