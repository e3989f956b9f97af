#!/usr/bin/env bash
# The built program as a person uses it: started on a virtual screen of its own from
# a temporary program folder with its own settings file, driven only by keys and
# mouse clicks, and checked by what shows on screen and what lands in the file.
# Usage: e2e_test.sh BUILT_PROGRAM_DIR CLOSE_WINDOW_HELPER
# Exits 77 (skipped) when the desktop tools are missing.
set -euo pipefail

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"
CLOSE_WINDOW="$2"

source "$(dirname "$0")/../../scripts/drive.sh"
require_tools Xvfb xdotool import convert compare xwininfo xprop timeout

begin_test_work
PROGRAM="$WORK/program"
SETTINGS="$PROGRAM/Numbrio.ini"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

panel_box() { # WINDOW PLAYED_COUNT SLOT: the panel's box in the window's picture
    region_box "$1" "$PANEL_LEFT" "$(panel_top "$2" "$3")" "$PANEL_WIDTH" "$PANEL_HEIGHT" main
}
# The background picture with everything on it: panels and promotion line.
picture_box() { region_box "$1" "$PICTURE_LEFT" 0 8895 4455 main; }

shot() { # WINDOW: a fresh picture of the window in a file of its own; prints its name
    local file
    file="$(mktemp -p "$WORK" --suffix=.png shot-XXXXXX)"
    capture "$1" "$file"
    echo "$file"
}

# settled_shot WINDOW: like shot, once the window has been painted to its end.
settled_shot() {
    local file
    file="$(mktemp -p "$WORK" --suffix=.png shot-XXXXXX)"
    capture_settled "$1" "$file"
    echo "$file"
}

# wait_for_region_change WINDOW BOX DIGEST: once BOX no longer has the given
# fingerprint (within 5 seconds), a picture of the window painted to its end; prints
# its file name, or nothing and what it waited for on standard error.
wait_for_region_change() {
    if wait_until 5 region_differs "$@"; then
        settled_shot "$1"
        return 0
    fi
    echo "waited 5 s for the box $2 of window $1 to change; it stayed as it was" >&2
}
region_differs() { [ "$(region_digest "$(shot "$1")" "$2")" != "$3" ]; } # WINDOW BOX DIGEST

# wait_for_region WINDOW BOX DIGEST: succeeds once BOX has the given fingerprint
# again (within 5 seconds), as when the window has been repainted after a dialog.
wait_for_region() {
    wait_until 5 region_is "$@" || {
        echo "waited 5 s for the box $2 of window $1 to be as before; it differs" >&2
        return 1
    }
}
region_is() { [ "$(region_digest "$(shot "$1")" "$2")" = "$3" ]; } # WINDOW BOX DIGEST

start_program() {
    (cd "$PROGRAM" && exec ./numbrio) &
    PROGRAM_PID=$!
}

# The program has ended within 10 seconds with exit status 0.
expect_ended() {
    wait_for_exit 10 "$PROGRAM_PID" || fail "$1: the program still runs"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    [ "$status" -eq 0 ] || fail "$1: the program ended with status $status"
    pass "$1 ends the program"
}

# Opens a modal window through a menu and waits for it by its title.
open_by_menu() { # MENU_KEY ENTRY_KEY TITLE
    menu_command "$MAIN" "$1" "$2" "$PROGRAM_PID" || fail "menu Alt+$1"
    local window
    window="$(wait_for_window 10 "$3" "$PROGRAM_PID")"
    [ -n "$window" ] || fail "Alt+$1 then $2 did not open \"$3\""
    echo "$window"
}

make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
write_settings "$SETTINGS" 0 0 uklotto euromillions
cp "$SETTINGS" "$WORK/settings-at-start"
(cd "$PROGRAM" && ls -A) >"$WORK/files-at-start"
start_xvfb
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
centred() { # WINDOW: its frame is centred on the screen, give or take a pixel
    window_geometry "$1"
    local dx=$((2 * WINDOW_X + WINDOW_WIDTH - SCREEN_WIDTH))
    local dy=$((2 * WINDOW_Y + WINDOW_HEIGHT - SCREEN_HEIGHT))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# ---- Start-up: the splash first, the main window two seconds later ----
start_program
SPLASH=""
first_window() { SPLASH="$(x_query xdotool search --onlyvisible --pid "$PROGRAM_PID" | head -n1)" && [ -n "$SPLASH" ]; }
wait_until 20 first_window || fail "no window of the program showed within 20 s"
splash_seen=$(now_ms)
# The splash lives two seconds, and a busy machine may let the test look at it only as
# it goes: the program is held still while the test looks. Its two seconds run on
# meanwhile, by the clock.
kill -STOP "$PROGRAM_PID"
[ "$(map_state "$SPLASH")" = IsViewable ] ||
    fail "the first window ($SPLASH) went before the program could be held to look at it"
# The splash carries the program's name; no other window does yet.
[ "$(x_query xdotool getwindowname "$SPLASH")" = "Lottery Numbrio" ] ||
    fail "the splash is titled \"$(x_query xdotool getwindowname "$SPLASH")\""
for titled in $(x_query xdotool search --onlyvisible --name '^Lottery Numbrio$'); do
    [ "$titled" = "$SPLASH" ] || fail "the main window came with the splash"
done
window_geometry "$SPLASH"
[ "$WINDOW_WIDTH" -eq "$(twips 5520)" ] && [ "$WINDOW_HEIGHT" -eq "$(twips 2610)" ] ||
    fail "the splash is ${WINDOW_WIDTH}x${WINDOW_HEIGHT}, not 368x174"
# No frame: the splash type tells a window manager to draw no title bar or border.
x_query xprop -id "$SPLASH" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_SPLASH' ||
    fail "the first window is not a frameless splash window"
centred "$SPLASH" || fail "the splash is not centred"
kill -CONT "$PROGRAM_PID"
released=$(now_ms)
pass "the splash comes first: 368x174, frameless, centred"

MAIN=""
main_window() {
    MAIN="$(x_query xdotool search --onlyvisible --all --pid "$PROGRAM_PID" \
        --name '^Lottery Numbrio$' | grep -vx "$SPLASH" | head -n1)" && [ -n "$MAIN" ]
}
wait_until 30 main_window || fail "the main window did not show within 30 s"
main_seen=$(now_ms)
main_after=$((main_seen - splash_seen))
[ "$main_after" -ge 1800 ] || fail "the main window came ${main_after} ms after the splash"
# Two seconds, or the time the program was held if longer, plus the main window's
# loading, which a sanitizer build makes slower.
late=$((main_seen - (released > splash_seen + 2000 ? released : splash_seen + 2000)))
[ "$late" -le 6000 ] || fail "the main window came only ${late} ms after its two seconds"
wait_until_hidden 5 "$SPLASH" || fail "the splash stays on screen with the main window"
window_geometry "$MAIN"
[ "$WINDOW_WIDTH" -eq "$(twips 8925)" ] && [ "$WINDOW_HEIGHT" -gt "$MAIN_CLIENT_HEIGHT" ] ||
    fail "the main window is ${WINDOW_WIDTH}x${WINDOW_HEIGHT}"
centred "$MAIN" || fail "the main window is not centred"
pass "the main window follows ${main_after} ms after the splash, which has gone"

# ---- Enter draws: every played panel changes ----
PANEL0="$(panel_box "$MAIN" 2 0)"
PANEL1="$(panel_box "$MAIN" 2 1)"
focus_window "$MAIN" || fail "the window took no keyboard"
park_pointer
before="$(shot "$MAIN")"
xdotool key Return
after="$(wait_for_region_change "$MAIN" "$PANEL0" "$(region_digest "$before" "$PANEL0")")"
[ -n "$after" ] || fail "Enter: the first panel shows no numbers"
[ "$(region_digest "$before" "$PANEL1")" != "$(region_digest "$after" "$PANEL1")" ] ||
    fail "Enter: the second panel shows no numbers"
pass "Enter draws: both played panels change"

# ---- A click on a panel draws that panel only ----
# click_panel LABEL BUTTON SLOT LEFT TOP: clicks the panel of SLOT at LEFT, TOP (twips
# in the panel) until its numbers change; nothing else of the window may change.
click_panel() {
    local what="$1" button="$2" slot="$3" left="$4" top="$5"
    local box reference current attempt changed=""
    box="$(panel_box "$MAIN" 2 "$slot")"
    reference="$(shot "$MAIN")"
    # Equal numbers may come again by chance: a few clicks, one of which must change them.
    for attempt in 1 2 3 4 5; do
        click_twips "$MAIN" $((PANEL_LEFT + left)) $(($(panel_top 2 "$slot") + top)) "$button" main
        park_pointer
        current="$(wait_for_region_change "$MAIN" "$box" "$(region_digest "$reference" "$box")")"
        # Equal numbers again: the window as it is.
        [ -n "$current" ] || current="$(settled_shot "$MAIN")"
        local differing
        differing="$(pixels_differing "$reference" "$current" "$box")"
        [ "$differing" = 0 ] ||
            fail "$what: $differing pixels changed outside the clicked panel (attempt $attempt)"
        if [ "$(region_digest "$reference" "$box")" != "$(region_digest "$current" "$box")" ]; then
            changed=$attempt
            break
        fi
    done
    [ -n "$changed" ] || fail "$what: the clicked panel did not change in 5 clicks"
    pass "$what draws that panel only (changed at click $changed)"
}
click_panel "a left click on the EuroMillions logo" 1 1 600 390
click_panel "a middle click on a National Lotto ball" 2 0 $((1330 + 187)) $((255 + 127))

# ---- Options: Cancel changes nothing ----
add_first_not_played() { # WINDOW: selects the first Not Played row, then Add
    click_first_row "$1" frmOptions.lstNotPlayed
    click_control "$1" frmOptions.cmdAdd
}

cp "$SETTINGS" "$WORK/settings-before-options"
picture_before="$(region_digest "$(shot "$MAIN")" "$(picture_box "$MAIN")")"
OPTIONS="$(open_by_menu t o Options)"
window_geometry "$OPTIONS"
[ "$WINDOW_WIDTH" -eq "$(twips 6600)" ] && [ "$WINDOW_HEIGHT" -eq "$(twips 4215)" ] ||
    fail "the Options window is ${WINDOW_WIDTH}x${WINDOW_HEIGHT}"
add_first_not_played "$OPTIONS"
click_control "$OPTIONS" frmOptions.cmdCancel
wait_until_hidden 10 "$OPTIONS" || fail "Cancel did not close the Options window"
cmp -s "$WORK/settings-before-options" "$SETTINGS" ||
    fail "Cancel in the Options window changed the settings file"
park_pointer
wait_for_region "$MAIN" "$(picture_box "$MAIN")" "$picture_before" ||
    fail "the panels changed after Cancel in the Options window"
pass "Options, a lottery added, Cancel: the file is byte for byte the same, the panels too"

# ---- Options: a lottery added, then OK ----
# The Not Played list is in alphabetical order of the titles, so its first row is
# "Canada: 6/49", key 649; it becomes the third played lottery.
two_played="$(shot "$MAIN")"
NEW_PANEL="$(panel_box "$MAIN" 3 2)"
OPTIONS="$(open_by_menu t o Options)"
add_first_not_played "$OPTIONS"
click_control "$OPTIONS" frmOptions.cmdOK
wait_until_hidden 10 "$OPTIONS" || fail "OK did not close the Options window"
while read -r key visible order; do
    [ "$(setting "$SETTINGS" lotteryvisible "$key")" = "$visible" ] &&
        [ "$(setting "$SETTINGS" lotteryorder "$key")" = "$order" ] ||
        fail "after OK, $key is lotteryvisible=$(setting "$SETTINGS" lotteryvisible "$key")," \
            "lotteryorder=$(setting "$SETTINGS" lotteryorder "$key"); wanted $visible, $order"
done < <(awk '/^\[/ { section = $0; next }
              section == "[lotteryvisible]" && /=/ { sub(/=.*/, ""); print }' "$WORK/settings-at-start" |
    while read -r key; do
        case "$key" in
        uklotto) echo "$key 1 0" ;;
        euromillions) echo "$key 1 1" ;;
        649) echo "$key 1 2" ;;
        *) echo "$key 0 -1" ;;
        esac
    done)
[ "$(grep -c '=1$' <(sed -n '/^\[lotteryvisible\]/,/^$/p' "$SETTINGS"))" -eq 3 ] ||
    fail "after OK, the number of played lotteries is not 3"
[ "$(setting "$SETTINGS" odds viewall)" = 0 ] && [ "$(setting "$SETTINGS" league sortby)" = 0 ] ||
    fail "OK in the Options window changed the odds or league entries"
pass "Options, 6/49 added, OK: 31 games written, 6/49 played third, the rest as before"
park_pointer
after="$(wait_for_region_change "$MAIN" "$NEW_PANEL" "$(region_digest "$two_played" "$NEW_PANEL")")"
[ -n "$after" ] || fail "nothing changed in the third place after OK"
# The two panels move up and keep their numbers; only the rounded corners, where the
# background shows through, may differ. The third place shows another panel.
SAME_PANEL_LIMIT=400
for slot in 0 1; do
    moved="$(box_differing "$two_played" "$(panel_box "$MAIN" 2 "$slot")" \
        "$after" "$(panel_box "$MAIN" 3 "$slot")")"
    [ "$moved" -lt "$SAME_PANEL_LIMIT" ] ||
        fail "after OK, the panel of place $slot is not the one before ($moved pixels differ)"
    new="$(box_differing "$two_played" "$(panel_box "$MAIN" 2 "$slot")" "$after" "$NEW_PANEL")"
    [ "$new" -ge "$SAME_PANEL_LIMIT" ] || fail "after OK, the third place repeats the panel of place $slot"
done
pass "the two panels move up with their numbers and the new panel shows in the third place"
cp "$SETTINGS" "$WORK/settings-after-options"

# ---- League Table and Odds Of Winning open, and Escape closes them ----
for window in "l League Table" "o Odds Of Winning"; do
    entry="${window%% *}"
    title="${window#* }"
    dialog="$(open_by_menu l "$entry" "$title")"
    focus_window "$dialog" || fail "the window took no keyboard"
    xdotool key Escape
    wait_until_hidden 10 "$dialog" || fail "Escape did not close \"$title\""
    cmp -s "$WORK/settings-after-options" "$SETTINGS" || fail "\"$title\" and Escape wrote the settings"
    pass "Lottery menu: \"$title\" opens and Escape closes it, the file unchanged"
done

# ---- File, Exit ----
menu_command "$MAIN" f x "$PROGRAM_PID" || fail "menu Alt+F"
expect_ended "File, Exit"
cmp -s "$WORK/settings-after-options" "$SETTINGS" || fail "Exit changed the settings file"
pass "Exit leaves the settings file unchanged"

# ---- Keys alone ----
# The second start: three panels, no numbers yet, the focus on Numbrio. Giving the
# window the keyboard is the window manager's part; everything after it is keys.
start_program
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show at the second start"
focus_window "$MAIN" || fail "the main window did not take the keyboard"
park_pointer
settled_shot "$MAIN" >/dev/null

# press_and_watch KEY BOX WHAT: presses the key, waits for BOX to change and checks
# that nothing else of the main window did; leaves the new picture in WATCHED.
press_and_watch() {
    local key="$1" box="$2" what="$3" before differing
    before="$(shot "$MAIN")"
    xdotool key "$key"
    WATCHED="$(wait_for_region_change "$MAIN" "$box" "$(region_digest "$before" "$box")")"
    [ -n "$WATCHED" ] || fail "$what: nothing changed"
    differing="$(pixels_differing "$before" "$WATCHED" "$box")"
    [ "$differing" = 0 ] || fail "$what: $differing pixels changed outside it"
}
press_and_watch Tab "$(panel_box "$MAIN" 3 0)" "Tab to the first panel"
pass "Tab from Numbrio shows the focus on the first panel"
press_and_watch space "$(panel_box "$MAIN" 3 0)" "Space on the first panel"
pass "Space draws the focused panel alone"

# The Odds window's frame: the syndicate's panel or a game's.
odds_frame() { region_digest "$(shot "$1")" "$(region_box "$1" 120 960 6135 5415)"; }
# odds_by_popup KEY: opens the focused panel's pop-up with KEY, then Odds by its
# access key; prints the Odds window's frame and closes it with Escape.
odds_by_popup() {
    local window frame
    xdotool key "$1"
    wait_for_menu "$PROGRAM_PID" "$1" || fail "$1 opened no pop-up menu"
    xdotool key o
    window="$(wait_for_window 10 "Odds Of Winning" "$PROGRAM_PID")"
    [ -n "$window" ] || fail "$1, then O did not open the Odds window"
    focus_window "$window" || fail "the window took no keyboard"
    frame="$(odds_frame "$window")"
    xdotool key Escape
    wait_until_hidden 10 "$window" || fail "Escape did not close the Odds window"
    focus_window "$MAIN" || fail "the window took no keyboard"
    echo "$frame"
}
window="$(open_by_menu l o "Odds Of Winning")"
focus_window "$window" || fail "the window took no keyboard"
syndicate="$(odds_frame "$window")"
xdotool key Escape
wait_until_hidden 10 "$window" || fail "Escape did not close the Odds window"
focus_window "$MAIN" || fail "the window took no keyboard"
first_game="$(odds_by_popup shift+F10)"
xdotool key Tab
second_game="$(odds_by_popup Menu)"
[ "$first_game" != "$syndicate" ] && [ "$second_game" != "$syndicate" ] ||
    fail "the Odds window opened from a panel's pop-up shows the syndicate"
[ "$first_game" != "$second_game" ] || fail "two panels' pop-ups show the same game's odds"
cmp -s "$WORK/settings-after-options" "$SETTINGS" || fail "the Odds windows wrote the settings"
pass "Shift+F10 and the Menu key open a panel's pop-up; O opens the odds of that panel's game"

# Every dialog opens by its menu keys and closes by keys, the file unchanged.
dialog_by_keys() { # MENU_KEY ENTRY_KEY TITLE CLOSING_KEY...
    local menu="$1" entry="$2" title="$3" window
    shift 3
    window="$(open_by_menu "$menu" "$entry" "$title")"
    focus_window "$window" || fail "the window took no keyboard"
    xdotool key "$@"
    wait_until_hidden 10 "$window" || fail "\"$title\" did not close on $*"
    cmp -s "$WORK/settings-after-options" "$SETTINGS" || fail "\"$title\" wrote the settings"
    focus_window "$MAIN" || fail "the window took no keyboard"
    pass "\"$title\" opens by its menu keys and closes on $*"
}
dialog_by_keys h a "About Lottery Numbrio" Escape
# Esc is not tied to Cancel in the Options window: Tab to Cancel, Space presses it.
dialog_by_keys t o Options Tab space
dialog_by_keys l l "League Table" Escape

# The League Table's choices: Tab stops at the marked option ("Odds"), Up marks
# "Lottery", Tab to "Include ALL Lotteries", Space ticks it, Enter is OK.
window="$(open_by_menu l l "League Table")"
focus_window "$window" || fail "the window took no keyboard"
xdotool key Tab Tab Tab Tab Up Tab space Return
wait_until_hidden 10 "$window" || fail "Enter did not close the League Table"
[ "$(setting "$SETTINGS" league sortby)" = 1 ] && [ "$(setting "$SETTINGS" odds viewall)" = 1 ] ||
    fail "the League Table's keys stored sortby=$(setting "$SETTINGS" league sortby)," \
        "viewall=$(setting "$SETTINGS" odds viewall); wanted 1 and 1"
pass "the League Table's order and \"Include ALL Lotteries\" change by keys and OK stores them"
cp "$SETTINGS" "$WORK/settings-after-keys"

# ---- Closing the main window ----
"$CLOSE_WINDOW" "$MAIN" || fail "the main window could not be asked to close"
expect_ended "closing the main window"
cmp -s "$WORK/settings-after-keys" "$SETTINGS" || fail "closing changed the settings file"

# The program writes no file of its own beside its settings.
(cd "$PROGRAM" && ls -A) | cmp -s "$WORK/files-at-start" - ||
    fail "the program left files in its folder: $(cd "$PROGRAM" && ls -A | tr '\n' ' ')"
pass "closing the main window leaves the file and the folder as they were"
