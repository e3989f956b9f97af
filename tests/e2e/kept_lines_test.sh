#!/usr/bin/env bash
# A draw in the real program is on disk a second later: the program is started on a
# virtual screen, draws by Enter, copies the numbers by Ctrl+C, is killed with SIGKILL
# one second after the draw, and the terminal's --history then gives back the lines
# the window copied. The database is not made before the first draw.
# Usage: kept_lines_test.sh BUILT_PROGRAM_DIR
# Exits 77 (skipped) when the desktop tools are missing.
set -euo pipefail

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"

source "$(dirname "$0")/../../scripts/drive.sh"
require_tools Xvfb xdotool import xwininfo xprop timeout python3
python3 -c 'import tkinter' 2>/dev/null || { echo "python3-tk is missing: cannot read the clipboard"; exit 77; }

begin_test_work
PROGRAM="$WORK/program"
DATABASE="$XDG_DATA_HOME/numbrio/numbrio.db"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The text on the clipboard, as another program pastes it; empty while there is none.
clipboard() {
    timeout 5 python3 -c '
import tkinter
root = tkinter.Tk()
root.withdraw()
try:
    print(root.clipboard_get())
except tkinter.TclError:
    pass' 2>/dev/null || true
}

make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
write_settings "$PROGRAM/Numbrio.ini" 0 0 euromillions uklotto powerball
start_xvfb
(cd "$PROGRAM" && exec ./numbrio) &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show"
# The splash has gone once the main window is there; wait for it to settle.
sleep 0.5
[ ! -e "$XDG_DATA_HOME/numbrio" ] || fail "the program made $XDG_DATA_HOME/numbrio before any draw"
pass "no database is made at start"

focus_window "$MAIN" || fail "the window took no keyboard"
xdotool key Return
drawn=$(now_ms)
xdotool key ctrl+c
copied=""
deadline=$((SECONDS + 5))
until copied="$(clipboard)" && [ "$(wc -l <<<"$copied")" -eq 3 ] && [ -n "$copied" ]; do
    [ $SECONDS -le $deadline ] || fail "Ctrl+C after the draw copied \"$copied\""
    sleep 0.1
done
wait_ms=$((drawn + 1000 - $(now_ms)))
[ "$wait_ms" -gt 0 ] && sleep "$(printf '0.%03d' "$wait_ms")"
kill -KILL "$PROGRAM_PID"
killed=$(now_ms)
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""
pass "drew, copied and killed the program $((killed - drawn)) ms after the draw"

kept="$("$PROGRAM/numbrio" --history)" || fail "--history ended with status $?"
[ "$kept" = "$copied" ] || fail "--history gave \"$kept\", the window copied \"$copied\""
"$PROGRAM/numbrio" --history --json | python3 -c '
import json, sys
draws = json.load(sys.stdin)["draws"]
assert [d["key"] for d in draws] == ["euromillions", "uklotto", "powerball"], draws
assert all(d["from"] == "window" for d in draws), draws' || fail "the kept lines are not the window's"
[ -s "$DATABASE" ] || fail "no database at $DATABASE"
pass "the lines drawn a second before SIGKILL are kept, as the window copied them"
