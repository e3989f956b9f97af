#!/usr/bin/env bash
# The built program as a blind user meets it: Orca runs on a virtual screen of its own
# (its own D-Bus session and accessibility bus, speech into a null sound device), the
# program is driven by keys alone, and what Orca says is read from its debug log.
# Every step prints what was said; a step whose speech does not hold what it should
# fails the test. E2E_KEEP_GOING=1 runs every step and fails at the end.
# Usage: screen_reader_test.sh BUILT_PROGRAM_DIR
# Exits 77 (skipped) when the screen reader or the desktop tools are missing.
set -euo pipefail

source "$(dirname "$0")/orca_session.sh"
in_private_session "$0" "$@"

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"

source "$(dirname "$0")/../../scripts/drive.sh"
require_tools Xvfb xdotool xwininfo timeout orca speech-dispatcher python3

begin_test_work
at_test_end stop_orca_session
PROGRAM="$WORK/program"
FAILURES=0

# ---- Steps ----

SAID=""
# run_step NAME CHECK EXPECTED KEY...: presses the keys and waits until `CHECK EXPECTED`
# holds for what Orca says after them (within 15 seconds), then until it is quiet;
# SAID holds it all, one text a line. Keys are pressed one at a time; a chord such as
# shift+F10 is held down key by key.
run_step() {
    local name="$1" check="$2" expected="$3"
    shift 3
    local mark key started=$SECONDS
    mark="$(log_mark)"
    for key in "$@"; do
        if [[ "$key" == *+* ]]; then
            chord "${key%%+*}" "${key#*+}"
        else
            press "$key"
        fi
    done
    wait_until 15 heard "$mark" "$check" "$expected" || true
    SAID="$(speech_settled "$mark")"
    echo "$name [$*] ($((SECONDS - started)) s): $(printf '%s' "$SAID" | tr '\n' '|')"
    "$check" "$expected" || problem "$name: expected $check /$expected/"
}

heard() { SAID="$(spoken_since "$1")" && "$2" "$3"; } # MARK CHECK EXPECTED: sets SAID

# said_within PATTERN: the texts of SAID, joined by blanks, match the extended regular
# expression somewhere.
said_within() { printf '%s' "$SAID" | tr '\n' ' ' | grep -Eq -- "$1"; }
# said_whole SENTENCE: one text of SAID is the whole sentence (an extended regular
# expression), nothing before or after it; Orca ends it with a full stop where it
# has none.
said_whole() { printf '%s\n' "$SAID" | sed 's/^ *//; s/ *$//' | grep -Eqx -- "($1)\.?"; }

# step NAME PATTERN KEY...: what Orca says after the keys holds PATTERN.
step() { run_step "$1" said_within "$2" "${@:3}"; }
# says NAME SENTENCE KEY...: Orca says the whole SENTENCE after the keys: where the
# program composes a sentence, a lost or added part fails.
says() { run_step "$1" said_whole "$2" "${@:3}"; }
# also_says SENTENCE: the last step's speech holds the whole sentence too.
also_says() { said_whole "$1" || problem "expected the whole sentence /$1/ as well"; }

# type_text TEXT: typed a key at a time, as a hand types.
type_text() {
    xdotool type --delay 120 -- "$1"
    sleep "${PRESS_PAUSE:-0.6}"
}

# literal TEXT: the text as an extended regular expression that matches it alone.
literal() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }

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

# ---- The sentences to expect, from the program's own catalogue ----

# catalogue EXPRESSION ARG...: a Python expression of `answer`, the JSON the program
# answers in a terminal to `numbrio ARG... --json`, and of `arg`, the list of further
# arguments after a `--`.
catalogue() {
    local expression="$1" options=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    "$PROGRAM/numbrio" "${options[@]}" --json |
        python3 -c "import json, sys; answer = json.load(sys.stdin); arg = sys.argv[1:]; print($expression)" "$@"
}
# game_field KEY EXPRESSION: EXPRESSION of `game`, the game's entry in the list.
game_field() {
    catalogue "[$2 for game in answer['games'] if game['key'] == arg[0]][0]" --list -- "$1"
}
# drawn_sentence KEY NAME: how a draw of the game is said, its numbers as patterns:
# the main balls, then "bonus" and the extra balls.
drawn_sentence() {
    local main extra sentence
    main="$(game_field "$1" "game['main']['count']")"
    extra="$(game_field "$1" "(game['extra'] or {'count': 0})['count']")"
    sentence="$(literal "$2"): [0-9]+"
    for ((i = 1; i < main; i++)); do sentence+=", [0-9]+"; done
    for ((i = 0; i < extra; i++)); do
        if [ "$i" = 0 ]; then sentence+=", bonus [0-9]+"; else sentence+=", [0-9]+"; fi
    done
    echo "$sentence\\."
}
# odds_field KEY EXPRESSION: EXPRESSION of `answer`, the game's odds.
odds_field() { catalogue "$2" --odds "$1"; }
# overall_sentence KEY: the game's overall odds as the Odds window says them.
overall_sentence() {
    literal "$(odds_field "$1" "answer['title']"): overall odds of a prize, $(odds_field "$1" "answer['overall']['odds']")"
}
# tier_sentences KEY TIER: what a row of the prize tiers says, cell by cell, as two
# lines; TIER counts from 0, "overall" is the last row.
tier_sentences() {
    local row="answer['tiers'][$2]"
    [ "$2" = overall ] && row="dict(match=answer['overall']['text'], odds=answer['overall']['odds'])"
    literal "Match: $(odds_field "$1" "${row}['match']")"
    echo
    literal "Odds: $(odds_field "$1" "${row}['odds']")"
    echo
}
# tier_step NAME KEY TIER KEY...: the keys move to the tier's row, which says both cells.
tier_step() {
    local match odds
    { read -r match; read -r odds; } < <(tier_sentences "$2" "$3")
    says "$1" "$match" "${@:4}"
    also_says "$odds"
}
# not_played_titles KEY...: the titles of the games other than those given, in the
# order of a list sorted ignoring case, one a line.
not_played_titles() {
    catalogue "'\\n'.join(sorted((game['title'] for game in answer['games'] if game['key'] not in arg), key=str.lower))" --list -- "$@"
}

NATIONAL_DRAWN="$(drawn_sentence uklotto "National Lotto")"
EURO_DRAWN="$(drawn_sentence euromillions EuroMillions)"
UKLOTTO_ODDS="$(overall_sentence uklotto)"
# The syndicate's advertised figures are its own, not a game's.
SYNDICATE_ODDS="Syndira: overall odds of a prize, UK National Lotto 1 in 13, EuroMillions 1 in 4"
NOT_PLAYED="$(not_played_titles uklotto euromillions)"
FIRST_NOT_PLAYED="$(head -n1 <<<"$NOT_PLAYED")"
NOT_PLAYED_COUNT="$(wc -l <<<"$NOT_PLAYED")"
[ -n "$NATIONAL_DRAWN" ] && [ -n "$UKLOTTO_ODDS" ] && [ "$NOT_PLAYED_COUNT" -gt 1 ] ||
    fail "the program's terminal answers gave no catalogue to compose the sentences from"

# ---- 1. Draws ----

says "Numbrio by Enter" "$NATIONAL_DRAWN $EURO_DRAWN" Return
drawn="$(printf '%s\n' "$SAID" | grep -Eo "^$NATIONAL_DRAWN" | head -n1)"
drawn="${drawn#National Lotto: }"
step "Tab to the first panel" "National Lotto push button" Tab
never "Lottery panels" "the panels' container"
never "label" "the panels' container"
# The panel says the numbers the draw announced, and nothing else with them.
also_says "$(literal "${drawn%.}")"
says "Space on the panel" "$NATIONAL_DRAWN" space
# The newest line kept: its numbers as My Lines says them later.
newest="$(printf '%s\n' "$SAID" | grep -Eo "^$NATIONAL_DRAWN" | head -n1)"
newest="${newest#National Lotto: }"
[ "$(printf '%s\n' "$SAID" | grep -c .)" = 1 ] || problem "a single-panel draw says more than its sentence"
says "Ctrl+C" "Numbers copied" ctrl+c

# ---- 4. Menus by keys ----

step "F10" "Exit.*File menu" F10
also_says "File menu"
step "Right" "Odds Of Winning.*Lottery menu" Right
also_says "Lottery menu"
never "push button" "Right in the menus"
step "Right again" "Options.*Tools menu" Right
also_says "Tools menu"
never "push button" "Right in the menus"
step "Escape twice" "National Lotto push button" Escape Escape
step "Alt+L" "Odds Of Winning.*Lottery menu" alt+l
also_says "Lottery menu"
step "Escape twice" "National Lotto push button" Escape Escape
step "Shift+F10 on the panel" "Odds Of Winning.*Lottery menu for National Lotto" shift+F10
also_says "$(literal "Lottery menu for National Lotto")"
step "Escape" "National Lotto push button" Escape

# ---- 5. Context ----

step "Tab to the message" "link" Tab Tab
step "Tab to More info" "More info\.\.\. link" Tab
step "Tab to the address" "To find out how, just visit\.\.\..*numbrio" Tab
step "Shift+Tab to More info" "More info\.\.\. link" shift+Tab
never "label" "the way back to More info"

# ---- 2. Odds Of Winning ----

says "Alt+L, O" "Odds Of Winning dialog" alt+l o
dialog_opened "Odds Of Winning"
step "Tab round to the drop-down" "Select a Lottery.*combo box.*Syndira" shift+Tab Tab
says "Down in the drop-down" "$UKLOTTO_ODDS" Down
says "Up in the drop-down" "$(literal "$SYNDICATE_ODDS")" Up
says "Down again" "$UKLOTTO_ODDS" Down
step "Tab to the rules" "To play, choose 6 numbers from a set of 49\." Tab Tab
tier_step "Tab to the prize tiers" uklotto 0 Tab
said_within "Prize tiers" || problem "the prize tiers were not named"
never "...." "the prize tiers"
tier_step "Down in the tiers" uklotto 1 Down
tier_step "Down to the overall odds" uklotto overall Down Down Down Down
never "...." "the prize tiers"
press Escape
dialog_closed

# ---- 3. Options ----

says "Alt+T, O" "Options dialog" alt+t o
dialog_opened "Options"
step "Tab to Played" "Played.*UK: National Lotto" Tab Tab Tab Tab
step "Down in Played" "Europe: EuroMillions" Down
step "Tab to Not Played" "Not Played.*$(literal "$FIRST_NOT_PLAYED")" Tab
step "Tab to Add" "Add to played" Tab
says "Space on Add" "$(literal "$FIRST_NOT_PLAYED added to Played, 3 of 3")" space
never "OK push button" "after Add"
never "from played" "after Add"
step "Down to the added entry" "$(literal "$FIRST_NOT_PLAYED")" Down
step "Tab to Move up" "Move $(literal "$FIRST_NOT_PLAYED") up push button" Tab Tab Tab Tab
says "Space on Move up" "moved up, 2 of 3" space
never "OK push button" "after Move up"
never "down push button" "after Move up"
never "Played (5 max.)" "after Move up while it can be pressed again"
says "Space on Move up again" "moved up, 1 of 3" space
also_says "$(literal "$FIRST_NOT_PLAYED")"
never "OK push button" "after the second Move up"
step "Tab to Remove" "Remove $(literal "$FIRST_NOT_PLAYED") from played" Tab Tab Tab
# Back in its place among the games not played.
says "Space on Remove" "$(literal "$FIRST_NOT_PLAYED moved to Not Played, 1 of $NOT_PLAYED_COUNT")" space
never "OK push button" "after Remove"
step "Shift+Tab to Cancel" "Cancel push button" shift+Tab shift+Tab shift+Tab shift+Tab
press space
dialog_closed
write_settings "$WORK/unchanged.ini" 0 0 uklotto euromillions
cmp -s "$PROGRAM/Numbrio.ini" "$WORK/unchanged.ini" ||
    problem "Cancel in Options changed the settings file"

# ---- 5. League Table ----

says "Alt+L, L" "League Table dialog" alt+l l
dialog_opened "League Table"
step "Tab round to the grid" "Syndira.*1 in 4" shift+Tab Tab
step "Tab on to Sort By" "Odds.*radio button" Tab Tab Tab Tab
never "Lottery radio button" "Tab into Sort By"
press Escape
dialog_closed

# ---- My Lines: the newest line heard as the window opens ----

step "Alt+L, M" "My Lines dialog" alt+l m
dialog_opened "My Lines"
# One sentence for the row, its numbers those the last draw said.
said_whole "National Lotto, $(literal "${newest%.}"), drawn today at [0-9]{2}:[0-9]{2} in the window, no result kept for its draw yet" ||
    problem "My Lines did not say the newest line, National Lotto's ${newest%.}"
press Escape
dialog_closed

# ---- About: its comments as written ----

COMMENTS="This program can be used as a tool to generate random numbers for their respective \
lotteries. No claim is made that the numbers generated will guarantee the user of winning any \
cash prizes. Also, the promotions contained in this program are not to be associated in any way \
with the function of the program as a random number generator. Lottery Numbrio is given away free \
of charge and may be copied and passed on freely, as long as it is not sold or changed."
step "Alt+H, A" "About Lottery Numbrio dialog" alt+h a
never "Brought to you by" "the About window opening"
dialog_opened "About Lottery Numbrio"
# One sentence after another, not cut where the box wraps them.
says "Tab to the comments" "$(literal "$COMMENTS")" Tab Tab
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
numbers="${NATIONAL_DRAWN#*: }"
panel_numbers="$(printf '%s\n' "$SAID" | grep -Eo -- "${numbers%\\.}" | head -n1)"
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

# My Numbers from the panel's pop-up: 27 made a favourite by keys alone, heard with
# its state; Cancel keeps nothing.
tab_to "National Lotto push button"
step "Shift+F10, N" "My Numbers" shift+F10 n
dialog_opened "My Numbers"
step "Alt+M to the main numbers" "1.*allowed" alt+m
step "Down twice and right six times to 27" "27.*allowed" Down Down Right Right Right Right Right Right
says "Space on 27" "27, favourite" space
step "Left and back to 27" "27 push button.*favourite" Left Right
press Escape
dialog_closed
if grep -q '^\[mynumbers\]' "$PROGRAM/Numbrio.ini"; then
    problem "Escape from My Numbers wrote the settings file"
fi

# My Lines from the panel's pop-up: the newest line checked against a result typed
# by keys, its numbers those of the line, and the sentence heard with the prize.
tab_to "National Lotto push button"
step "Shift+F10, M" "My Lines" shift+F10 m
dialog_opened "My Lines"
step "Alt+R" "Check a Result" alt+r
dialog_opened "Check a Result"
line_numbers="$(printf '%s' "${newest%.}" | tr -d ',')"
bonus=1
while printf ' %s ' "$line_numbers" | grep -q " $bonus "; do bonus=$((bonus + 1)); done
# Orca says nothing as the keyboard enters a number field here by its access key,
# so these keys are only pressed; the sentence below proves them.
press alt+m
type_text "$line_numbers"
press alt+b
type_text "$bonus"
step "Enter" "Result of [0-9-]+ kept; the lines are checked against it" Return
dialog_opened "My Lines"
step "Down a line" "." Down
says "Ctrl+Home to the newest line" "National Lotto, $(literal "${newest%.}"), drawn today at [0-9]{2}:[0-9]{2} in the window, draw of [0-9]{1,2} [A-Z][a-z]+ [0-9]{4} matches [0-9, and]+: prize tier 6 Main Balls, 1 in 13,983,816" ctrl+Home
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
step "Tab to Remove" "Remove UK: National Lotto from played" Tab Tab Tab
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
