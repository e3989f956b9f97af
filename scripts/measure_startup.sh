#!/usr/bin/env bash
# Measures the built program on a virtual screen: time from process start to the
# splash window on screen, to the main window on screen, and the resident memory
# once the main window is up. Usage: scripts/measure_startup.sh [runs]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/xvfb.sh"

RUNS="${1:-5}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
cd "$BUILD_DIR/program"

PROGRAM_PID=""
cleanup() {
    stop_process "$PROGRAM_PID"
    stop_process "$NUMBRIO_XVFB_PID"
}
trap cleanup EXIT
start_xvfb

now_ms() { echo $(($(date +%s%N) / 1000000)); }

for run in $(seq 1 "$RUNS"); do
    start=$(now_ms)
    ./numbrio &
    PROGRAM_PID=$!
    # The splash is the program's first visible window.
    until xdotool search --onlyvisible --pid "$PROGRAM_PID" >/dev/null 2>&1; do
        sleep 0.005
    done
    splash=$(($(now_ms) - start))
    until xdotool search --onlyvisible --name '^Lottery Numbrio$' >/dev/null 2>&1; do
        sleep 0.005
    done
    main=$(($(now_ms) - start))
    sleep 1
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$PROGRAM_PID/status")
    echo "run $run: splash shown after ${splash} ms, main window after ${main} ms, resident memory ${rss} kB"
    stop_process "$PROGRAM_PID"
    PROGRAM_PID=""
done
