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
# A reader of the clipboard, started before the draw so that Tk's start costs no time
# after it: on a line on its standard input it writes the clipboard's text to the file.
start_clipboard_reader() { # FILE
    mkfifo "$WORK/go"
    python3 -c '
import sys, tkinter
root = tkinter.Tk()
root.withdraw()
root.update()
with open(sys.argv[1]) as go:
    go.readline()
for _ in range(50):
    try:
        text = root.clipboard_get()
    except tkinter.TclError:
        text = ""
    if text.count("\n") == 2:
        break
    root.after(100)
open(sys.argv[2], "w").write(text)' "$WORK/go" "$1" 2>/dev/null &
    READER_PID=$!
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

start_clipboard_reader "$WORK/copied"
sleep 1 # for Tk to start
focus_window "$MAIN" || fail "the window took no keyboard"
xdotool key Return
drawn=$(now_ms)
xdotool key ctrl+c
echo go >"$WORK/go"
wait "$READER_PID" || true
copied="$(cat "$WORK/copied" 2>/dev/null)"
[ "$(wc -l <<<"$copied")" -eq 3 ] || fail "Ctrl+C after the draw copied \"$copied\""
# Killed one second after the draw, or as soon as the clipboard was read when a busy
# machine took longer.
wait_ms=$((drawn + 1000 - $(now_ms)))
if [ "$wait_ms" -gt 0 ]; then sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"; fi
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
