#!/usr/bin/env bash
# Installs what is missing, builds the program and nothing else (the tests and
# benchmarks are test.sh's), and starts it. Without a display it
# runs the program on a virtual screen, presses the generate button once and
# saves a screenshot of the main window to build/screenshot.png.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/xvfb.sh"

ensure_packages "${PROGRAM_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
configure_build "$BUILD_DIR" "$@"
# The target numbrio brings in everything the program needs to run.
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio
PROGRAM_DIR="$BUILD_DIR/program"

# The help pages are found beside the program, so it runs from its own folder.
cd "$PROGRAM_DIR"
if [ -n "${DISPLAY:-}" ]; then
    exec ./numbrio
fi

PROGRAM_PID=""
cleanup() {
    stop_process "$PROGRAM_PID"
    stop_process "$NUMBRIO_XVFB_PID"
}
trap cleanup EXIT

start_xvfb
echo "No display: running on the virtual screen $DISPLAY"
./numbrio &
PROGRAM_PID=$!

window="$(wait_for_main_window 30)"
if [ -z "$window" ]; then
    echo "The main window did not appear" >&2
    exit 1
fi
# Without a window manager xdotool warns about the focus it reads back; that is harmless.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Return 2> >(grep -v 'XGetInputFocus' >&2)
sleep 1
SCREENSHOT="$BUILD_DIR/screenshot.png"
import -window "$window" "$SCREENSHOT"
echo "Screenshot of the main window after one press of Numbrio: $SCREENSHOT"
