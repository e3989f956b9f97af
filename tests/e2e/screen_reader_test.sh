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

step "F10" "Exit.*File menu" F10
step "Right" "Odds Of Winning.*Lottery menu" Right
never "push button" "Right in the menus"
step "Right again" "Options.*Tools menu" Right
never "push button" "Right in the menus"
step "Escape twice" "National Lotto push button" Escape Escape
step "Alt+L" "Odds Of Winning.*Lottery menu" alt+l
step "Escape twice" "National Lotto push button" Escape Escape
step "Shift+F10 on the panel" "Odds Of Winning.*Lottery menu for National Lotto" shift+F10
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
step "Tab to the rules" "To play, choose 6 numbers from a set of 49\." Tab Tab
step "Tab to the prize tiers" "Prize tiers.*Match: 6 Main Balls.*Odds: 1 in 13,983,816" Tab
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
step "Tab to Add" "Add to played" Tab
step "Space on Add" "Canada: 6/49 added to Played, 3 of 3" space
never "OK push button" "after Add"
never "Remove from played" "after Add"
step "Down to the added entry" "Canada: 6/49" Down
step "Tab to Move up" "Move up push button" Tab Tab Tab Tab
step "Space on Move up" "moved up, 2 of 3" space
never "OK push button" "after Move up"
never "Move down" "after Move up"
never "Played (5 max.)" "after Move up while it can be pressed again"
step "Space on Move up again" "Canada: 6/49.*moved up, 1 of 3" space
never "OK push button" "after the second Move up"
step "Tab to Remove" "Remove from played" Tab Tab Tab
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

# ---- 6. Heard once, and what the keys act on ----

# said_once TEXT WHAT: the last step's speech holds TEXT exactly once.
said_once() {
    local times
    times="$(printf '%s\n' "$SAID" | grep -oF -- "$1" | wc -l)"
    [ "$times" -eq 1 ] || problem "$2: \"$1\" was said $times times"
}

step "Alt+L, each entry once" "Odds Of Winning.*Lottery menu" alt+l
said_once "Odds Of Winning" "the Lottery menu opening"
step "Escape twice" "." Escape Escape

# Orca's own Enter commands on a panel reach Orca: Where Am I says the numbers, and
# nothing is drawn.
tab_to() { # PATTERN: Tab, at most six times, until Orca says PATTERN
    local tries
    for tries in 1 2 3 4 5 6; do
        step "Tab towards /$1/" "." Tab
        printf '%s' "$SAID" | tr '\n' ' ' | grep -Eq -- "$1" && return 0
    done
    problem "Tab did not reach /$1/"
}
tab_to "National Lotto push button"
panel_numbers="$(printf '%s\n' "$SAID" | grep -Eo "$NUMBERS6" | head -n1)"
step "KP_Enter on the panel" "National Lotto push button" KP_Enter
never "EuroMillions:" "KP_Enter on a panel"
printf '%s' "$SAID" | grep -Fq -- "$panel_numbers" ||
    problem "KP_Enter on a panel: the numbers \"$panel_numbers\" changed"
step "Insert+KP_Enter on the panel" "Lottery Numbrio" Insert+KP_Enter
never "EuroMillions:" "Insert+KP_Enter on a panel"

# The Odds window opened from a panel names its lottery, not its tier table.
mark="$(log_mark)"
press shift+F10 Return
dialog_opened "Odds Of Winning"
SAID="$(speech_settled "$mark")"
echo "Odds from the panel's pop-up: $(printf '%s' "$SAID" | tr '\n' '|')"
printf '%s' "$SAID" | grep -q "UK: National Lotto" ||
    problem "the Odds window opened without naming its lottery"
never "Main Balls" "the Odds window opening"
step "Tab to the rules" "To play, choose 6 numbers from a set of 49\." Tab Tab
step "Up to Syndira" "Syndira" shift+Tab shift+Tab Up
step "Tab to the syndicate's paragraphs" "An online syndicate" Tab Tab
step "Tab on" "702% greater chance" Tab
step "Tab on" "3,600% greater chance" Tab
press Escape
dialog_closed

# Options: the Played entry heard after Add is the one Remove takes.
step "Alt+T, O" "Options" alt+t o
dialog_opened "Options"
step "Tab to Played" "Played.*UK: National Lotto" Tab Tab Tab Tab
step "Tab to Not Played" "Not Played.*Canada: 6/49" Tab
step "Down" "Canada: BC/49" Down
step "Tab to Add" "Add to played" Tab
step "Space on Add" "Canada: BC/49 added to Played, 3 of 3" space
printf '%s' "$SAID" | grep -q "UK: National Lotto" ||
    problem "after Add the keyboard is not on the selected Played entry"
step "Tab to Remove" "Remove from played" Tab Tab Tab
step "Space on Remove" "UK: National Lotto moved to Not Played" space
step "Shift+Tab to Cancel" "Cancel push button" shift+Tab shift+Tab shift+Tab shift+Tab
press space
dialog_closed

# Nothing played: the hint is said with the button, and by Enter and Ctrl+C.
write_settings "$PROGRAM/Numbrio.ini" 0 0
step "Alt+T, O" "Options" alt+t o
dialog_opened "Options"
step "Tab to Cancel" "Cancel push button" Tab
press space
dialog_closed
HINT="Select .Tools., .Options. from the menu to select your lottery"
tab_to "Numbrio push button"
printf '%s' "$SAID" | tr '\n' ' ' | grep -Eq -- "Numbrio push button.*$HINT" ||
    problem "the Numbrio button does not say the hint"
step "Enter with nothing played" "$HINT" Return
step "Ctrl+C with nothing played" "$HINT" ctrl+c

if [ "$FAILURES" -gt 0 ]; then
    fail "$FAILURES steps"
fi
pass "Orca follows the program"
