#!/usr/bin/env bash
# Two monitors side by side on one virtual X server, as xrandr sets them up: with
# the main window on either monitor, every dialog opens centred on that monitor.
# Usage: monitors_test.sh BUILT_PROGRAM_DIR CLOSE_WINDOW_HELPER
# Exits 77 (skipped) when the desktop tools are missing.
set -euo pipefail

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"
CLOSE_WINDOW="$2"

source "$(dirname "$0")/../../scripts/drive.sh"
require_tools Xvfb xrandr xdotool xwininfo timeout

begin_test_work
PROGRAM="$WORK/program"
make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
write_settings "$PROGRAM/Numbrio.ini" 0 0 uklotto euromillions

# One screen 2560 pixels wide: its output shows the left half, a monitor without an
# output the right half, as RandR tells a program of two monitors.
start_xvfb 2560x1024 +extension RANDR
{
    xrandr --newmode half 0 1280 0 0 0 1024 0 0 0
    xrandr --addmode screen half
    xrandr --fb 2560x1024 --output screen --mode half
    xrandr --setmonitor right 1280/338x1024/270+1280+0 none
} >"$WORK/xrandr.log" 2>&1 || fail "xrandr could not set up two monitors: $(cat "$WORK/xrandr.log")"
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "not two monitors: $(xrandr --listmonitors)"

(cd "$PROGRAM" && exec ./numbrio) &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show"

# centre_x WINDOW: the middle of the window across the screen, in pixels.
centre_x() {
    window_geometry "$1"
    echo $((WINDOW_X + WINDOW_WIDTH / 2))
}

# On each monitor (its middle across, in pixels), each dialog through its menu.
for monitor in "right 1920" "left 640"; do
    read -r name middle <<<"$monitor"
    x_query xdotool windowmove "$MAIN" $((middle - 300)) 100
    deadline=$((SECONDS + 10))
    until [ "$(centre_x "$MAIN")" -gt $((middle - 640)) ] && [ "$(centre_x "$MAIN")" -lt $((middle + 640)) ]; do
        [ $SECONDS -lt $deadline ] || fail "the main window did not move to the $name monitor"
        sleep 0.1
    done
    for dialog in "t o Options" "l o Odds Of Winning" "l l League Table" "h a About Lottery Numbrio"; do
        read -r menu entry title <<<"$dialog"
        menu_command "$MAIN" "$menu" "$entry" "$PROGRAM_PID" || fail "menu Alt+$menu"
        window="$(wait_for_window 10 "$title" "$PROGRAM_PID")"
        [ -n "$window" ] || fail "Alt+$menu, $entry did not open \"$title\""
        window_geometry "$window"
        dx=$((WINDOW_X + WINDOW_WIDTH / 2 - middle))
        dy=$((WINDOW_Y + WINDOW_HEIGHT / 2 - 512))
        [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
            fail "\"$title\" over the main window on the $name monitor stands at" \
                "${WINDOW_X},${WINDOW_Y} (${WINDOW_WIDTH}x${WINDOW_HEIGHT}), not centred on it"
        "$CLOSE_WINDOW" "$window" || fail "\"$title\" could not be asked to close"
        wait_until_hidden 10 "$window" || fail "\"$title\" did not close"
    done
    pass "with the main window on the $name monitor every dialog opens centred on it"
done
