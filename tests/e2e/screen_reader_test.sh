#!/usr/bin/env bash
# The built program as a blind user meets it: Orca runs on a virtual screen of its own
# (its own D-Bus session and accessibility bus, speech into a null sound device), the
# program is driven by keys alone, and what Orca says is read from its debug log.
# Every step prints what was said; a step whose speech does not hold what it should
# fails the test. E2E_KEEP_GOING=1 runs every step and fails at the end.
# Usage: screen_reader_test.sh BUILT_PROGRAM_DIR
# Exits 77 (skipped) when the screen reader or the desktop tools are missing.
set -euo pipefail

if [ -z "${NUMBRIO_PRIVATE_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || {
        echo "SKIPPED: dbus-run-session is not installed (scripts/test.sh installs it)"
        exit 77
    }
    NUMBRIO_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"

source "$(dirname "$0")/../../scripts/drive.sh"
source "$(dirname "$0")/orca_session.sh"
require_tools Xvfb xdotool xwininfo timeout orca speech-dispatcher

begin_test_work
trap 'stop_orca_session; end_test_work' EXIT
PROGRAM="$WORK/program"
FAILURES=0

# ---- Steps ----

SAID=""
# step NAME PATTERN KEY...: presses the keys and waits until what Orca says after them
# matches the extended regular expression PATTERN (within 15 seconds), then until it
# is quiet; SAID holds it all, one text a line. Keys are pressed one at a time; a
# chord such as shift+F10 is held down key by key.
step() {
    local name="$1" pattern="$2"
    shift 2
    local mark key
    mark="$(log_mark)"
    for key in "$@"; do
        if [[ "$key" == *+* ]]; then
            chord "${key%%+*}" "${key#*+}"
        else
            press "$key"
        fi
    done
    local deadline=$((SECONDS + 15))
    while [ $SECONDS -le $deadline ]; do
        if spoken_since "$mark" | tr '\n' ' ' | grep -Eq -- "$pattern"; then
            break
        fi
        sleep 0.2
    done
    SAID="$(speech_settled "$mark")"
    echo "$name [$*]: $(printf '%s' "$SAID" | tr '\n' '|')"
    if ! printf '%s' "$SAID" | tr '\n' ' ' | grep -Eq -- "$pattern"; then
        problem "$name: expected /$pattern/"
    fi
}

# never TEXT WHAT: the last step's speech does not hold TEXT.
never() {
    if printf '%s' "$SAID" | grep -Fq -- "$1"; then
        problem "$2: \"$1\" was said"
    fi
}

problem() {
    if [ -n "${E2E_KEEP_GOING:-}" ]; then
        echo "FAILED: $*" >&2
        FAILURES=$((FAILURES + 1))
    else
        fail "$*"
    fi
}

# Without a window manager nobody gives a window the keyboard: the test does.
focus_main() {
    local mark
    mark="$(log_mark)"
    focus_window "$MAIN"
    SAID="$(speech_settled "$mark")"
}

# A dialog opened by a menu entry: waits for it and gives it the keyboard.
dialog_opened() { # TITLE
    local window
    window="$(wait_for_window 15 "$1" "$PROGRAM_PID")"
    [ -n "$window" ] || fail "\"$1\" did not open"
    focus_window "$window"
    sleep 1
}

dialog_closed() {
    sleep 1
    focus_main
}

# ---- Set-up ----

make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
# National Lotto on top, EuroMillions below it; the League Table sorted by odds.
write_settings "$PROGRAM/Numbrio.ini" 0 0 uklotto euromillions

start_orca_session || fail "Orca did not start"
(cd "$PROGRAM" && exec ./numbrio) >"$WORK/program.out" 2>&1 &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show"
sleep 1
focus_main
printf '%s' "$SAID" | grep -q "Numbrio push button" || {
    sleep 3
    focus_main
}

NUMBERS6='[0-9]+, [0-9]+, [0-9]+, [0-9]+, [0-9]+, [0-9]+'
EURO='[0-9]+, [0-9]+, [0-9]+, [0-9]+, [0-9]+, bonus [0-9]+, [0-9]+'

# ---- 1. Draws ----

step "Numbrio by Enter" "National Lotto: $NUMBERS6\. EuroMillions: $EURO\." Return
drawn="$(printf '%s\n' "$SAID" | grep -Eo "National Lotto: $NUMBERS6" | head -n1)"
step "Tab to the first panel" "National Lotto push button" Tab
never "Lottery panels" "the panels' container"
never "label" "the panels' container"
# The panel says the numbers the draw announced.
printf '%s' "$SAID" | grep -Fq -- "${drawn#National Lotto: }" ||
    problem "the panel's numbers differ from the announced draw"
step "Space on the panel" "^ *National Lotto: $NUMBERS6\. *$" space
never "EuroMillions" "a single-panel draw"
step "Ctrl+C" "Numbers copied" ctrl+c

# ---- 4. Menus by keys ----

step "F10" "File menu, Exit" F10
step "Right" "Lottery menu, Odds Of Winning" Right
never "push button" "Right in the menus"
step "Right again" "Tools menu, Options" Right
never "push button" "Right in the menus"
step "Escape twice" "National Lotto push button" Escape Escape
step "Alt+L" "Lottery menu, Odds Of Winning" alt+l
step "Escape twice" "National Lotto push button" Escape Escape
step "Shift+F10 on the panel" "Lottery menu, Odds Of Winning" shift+F10
step "Escape" "National Lotto push button" Escape

# ---- 5. Context ----

step "Tab to the message" "link" Tab Tab
step "Tab to More info" "More info\.\.\. link" Tab
step "Tab to the address" "To find out how, just visit\.\.\..*numbrio" Tab
step "Shift+Tab to More info" "More info\.\.\. link" shift+Tab
never "label" "the way back to More info"

# ---- 2. Odds Of Winning ----

step "Alt+L, O" "Odds Of Winning" alt+l o
dialog_opened "Odds Of Winning"
step "Tab round to the drop-down" "Select a Lottery.*combo box.*Syndira" shift+Tab Tab
step "Down in the drop-down" "UK: National Lotto: overall odds of a prize, 1 in 54" Down
step "Up in the drop-down" "Syndira: overall odds of a prize" Up
step "Down again" "UK: National Lotto: overall odds of a prize" Down
step "Tab to the prize tiers" "Prize tiers.*Match: 6 Main Balls.*Odds: 1 in 13,983,816" Tab Tab
never "...." "the prize tiers"
step "Down in the tiers" "Match: 5 Main Ball \+ Bonus Ball.*Odds: 1 in 2,330,636" Down
step "Down to the overall odds" "Match: Overall odds of a prize.*Odds: 1 in 54" Down Down Down Down
never "...." "the prize tiers"
press Escape
dialog_closed

# ---- 3. Options ----

step "Alt+T, O" "Options" alt+t o
dialog_opened "Options"
step "Tab to Played" "Played.*UK: National Lotto" Tab Tab Tab Tab
step "Down in Played" "Europe: EuroMillions" Down
step "Tab to Not Played" "Not Played.*Canada: 6/49" Tab
step "Space selects it" "selected" space
step "Tab to Add" "Add to played" Tab
step "Space on Add" "Canada: 6/49 added to Played, 3 of 3" space
never "OK push button" "after Add"
never "Remove from played" "after Add"
step "Space selects the added entry" "selected" space
step "Tab to Move up" "Move up push button" Tab Tab Tab
step "Space on Move up" "moved up, 2 of 3" space
never "OK push button" "after Move up"
never "Move down" "after Move up"
never "Played (5 max.)" "after Move up while it can be pressed again"
step "Space on Move up again" "Canada: 6/49.*moved up, 1 of 3" space
never "OK push button" "after the second Move up"
step "Tab to Remove" "Remove from played" Tab Tab
step "Space on Remove" "Canada: 6/49 moved to Not Played, [0-9]+ of 29" space
never "OK push button" "after Remove"
step "Shift+Tab to Cancel" "Cancel push button" shift+Tab shift+Tab shift+Tab shift+Tab
press space
dialog_closed
write_settings "$WORK/unchanged.ini" 0 0 uklotto euromillions
cmp -s "$PROGRAM/Numbrio.ini" "$WORK/unchanged.ini" ||
    problem "Cancel in Options changed the settings file"

# ---- 5. League Table ----

step "Alt+L, L" "League Table" alt+l l
dialog_opened "League Table"
step "Tab round to the grid" "Syndira.*1 in 4" shift+Tab Tab
step "Tab on to Sort By" "Odds.*radio button" Tab Tab Tab Tab
never "Lottery radio button" "Tab into Sort By"
press Escape
dialog_closed

if [ "$FAILURES" -gt 0 ]; then
    fail "$FAILURES steps"
fi
pass "Orca follows the program"
