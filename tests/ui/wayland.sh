#!/usr/bin/env bash
# Runs one window test program on a real Wayland compositor, a private headless
# weston, through Qt's Wayland platform plugin rather than the offscreen one.
# Usage: wayland.sh TEST_PROGRAM [ARGS...]. Exits 77 (skipped) when weston or the
# plugin is missing.
set -euo pipefail
source "$(dirname "$0")/../../scripts/weston.sh"

if ! command -v weston >/dev/null; then
    echo "SKIPPED: weston is not installed (scripts/test.sh installs it)"
    exit 77
fi
if ! dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIPPED: qt6-wayland is not installed (scripts/test.sh installs it)"
    exit 77
fi

trap stop_weston EXIT
start_weston
status=0
QT_QPA_PLATFORM=wayland "$@" || status=$?
if [ "$status" -ne 0 ]; then
    # What the compositor said may hold the cause.
    echo "---- weston.log ----" >&2
    cat "$NUMBRIO_WESTON_RUNTIME/weston.log" >&2
fi
exit "$status"
