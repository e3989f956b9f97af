# Shared by the scripts that drive the program on the virtual screen as a person
# would: a program folder of its own, window lookup, clicks placed in twips, and
# window pictures. Needs scripts/xvfb.sh (sourced here) and a DISPLAY from start_xvfb.
# shellcheck shell=bash disable=SC2034 # its constants are for the scripts that source it

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

NUMBRIO_DRIVE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# require_tools TOOL...: ends a test script as skipped (77) when a tool is missing.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIPPED: $tool is not installed (scripts/test.sh installs it)"
            exit 77
        fi
    done
}

# begin_test_work: WORK, a scratch folder of the test's own, removed at exit together
# with the program (PROGRAM_PID) and the virtual screen; E2E_KEEP=1 keeps the
# pictures and settings files in it for a look after a failure. A test that fails
# leaves a picture of the whole screen in E2E_OUTPUT (the build folder, when ctest
# runs it) and shows the logs of the programs it started (keep_log).
PROGRAM_PID=""
NUMBRIO_LIMIT_PID=""
NUMBRIO_KEPT_LOGS=()
NUMBRIO_AT_END=()
begin_test_work() {
    WORK="$(mktemp -d)"
    # The lines the program keeps of its draws go into the test's own data folder.
    export XDG_DATA_HOME="$WORK/data"
    NUMBRIO_TEST_NAME="$(basename "$0" .sh)"
    rm -f "$(failure_picture)"
    trap end_test_work EXIT
    # A command that ends the script without a word (set -e) still names itself, in a
    # function too.
    set -E
    # A function's own "return 1" is its answer to its caller, not where the test ended.
    trap '[[ $BASH_COMMAND == return* ]] ||
        echo "FAILED: line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
    # ctest ends a test that runs past its limit without a word: given E2E_TIME_LIMIT,
    # the test stops itself first and says where it was.
    if [ -n "${E2E_TIME_LIMIT:-}" ]; then
        trap 'fail "still running after $E2E_TIME_LIMIT s, the limit of the whole test"' TERM
        bash -c 'sleep "$1" && kill -TERM "$2"' limit "$E2E_TIME_LIMIT" $$ >/dev/null 2>&1 &
        NUMBRIO_LIMIT_PID=$!
    fi
}
end_test_work() {
    local status=$?
    trap - ERR
    if [ "$status" -ne 0 ]; then
        keep_screen
        local log
        for log in "${NUMBRIO_KEPT_LOGS[@]}" "$NUMBRIO_XVFB_LOG"; do
            [ -s "$log" ] || continue
            echo "---- $(basename "$log") ----" >&2
            tail -n 200 "$log" >&2
        done
    fi
    local command
    for command in "${NUMBRIO_AT_END[@]}"; do
        "$command"
    done
    stop_process "$PROGRAM_PID"
    stop_process "$NUMBRIO_WM_PID"
    stop_process "$NUMBRIO_XVFB_PID"
    stop_process "$NUMBRIO_LIMIT_PID"
    if [ -n "${E2E_KEEP:-}" ]; then echo "kept: $WORK" >&2; else rm -rf "$WORK"; fi
}
# keep_log FILE: a log of a program the test started, shown if the test fails.
keep_log() { NUMBRIO_KEPT_LOGS+=("$1"); }
# at_test_end FUNCTION: stops what the test started itself, before the virtual screen
# goes and after a failure has been reported.
at_test_end() { NUMBRIO_AT_END+=("$1"); }

# Beside the scratch folder when the test runs by hand, outside ctest.
failure_picture() { echo "${E2E_OUTPUT:-$(dirname "$WORK")}/$NUMBRIO_TEST_NAME-failure.png"; }

# keep_screen: what was on the screen when the test failed, as a picture and a list
# of the windows; once, at the first failure (which may be in a command substitution).
keep_screen() {
    local picture
    # Only a test (begin_test_work) keeps a picture; a script that drives the program
    # for another end just says why it stopped.
    [ -n "${NUMBRIO_TEST_NAME:-}" ] || return 0
    picture="$(failure_picture)"
    [ ! -e "$picture" ] && [ -n "${DISPLAY:-}" ] || return 0
    screen_report >&2
    if timeout 20 import -window root "png:$picture"; then
        echo "the screen at the failure: $picture" >&2
    fi
}

# screen_report: every visible window with a title (id, title, place and size) and
# the window that has the keyboard.
screen_report() {
    local window
    echo "on screen:"
    for window in $(x_query xdotool search --onlyvisible --name '.'); do
        printf '  %s "%s" %s\n' "$window" "$(x_query xdotool getwindowname "$window")" \
            "$(x_query xwininfo -id "$window" | sed -n 's/^ *-geometry //p')"
    done
    echo "the keyboard is with: $(focused_window)"
}

# start_window_manager: openbox on the virtual screen, with its own configuration
# folder; returns once it manages the screen. Without it the virtual screen has no
# window manager at all.
NUMBRIO_WM_PID=""
start_window_manager() {
    mkdir -p "$WORK/openbox-config"
    XDG_CONFIG_HOME="$WORK/openbox-config" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    NUMBRIO_WM_PID=$!
    keep_log "$WORK/openbox.log"
    wait_until --while "$NUMBRIO_WM_PID" 10 window_manager_answers || {
        echo "openbox did not manage the screen within 10 s" >&2
        return 1
    }
}
window_manager_answers() { x_query xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

fail() {
    trap - ERR
    echo "FAILED: $*" >&2
    keep_screen
    exit 1
}
# Each passed check says how far into the test it came, to tell a slow run from a hang.
pass() { echo "ok ($SECONDS s): $*"; }

# Twips to screen pixels, rounded to the nearest pixel as the program rounds them.
twips() {
    local value="$1"
    if [ "$value" -ge 0 ]; then
        echo $(((value + 7) / 15))
    else
        echo $(((value - 7) / 15))
    fi
}

# Height of the main window's client area (below its menu bar), in pixels.
MAIN_CLIENT_HEIGHT="$(twips 5115)"

# The main window's panels, in twips of its client area: the background picture
# sits 15 twips in and the panels 2760 twips into it, 840 twips apart, the group
# centred on one middle line whatever the number of played lotteries.
PICTURE_LEFT=15
PANEL_LEFT=$((PICTURE_LEFT + 2760))
PANEL_WIDTH=5640
PANEL_HEIGHT=780
panel_top() { # PLAYED_COUNT SLOT
    echo $((1800 - 420 * ($1 - 1) + 840 * $2))
}

# make_program_folder BUILT_PROGRAM_DIR DEST: the executable and its help pages in
# DEST, without the settings file, so that the program there reads and writes
# DEST/Numbrio.ini only.
make_program_folder() {
    local from="$1" dest="$2"
    mkdir -p "$dest"
    find "$from" -maxdepth 1 -type f ! -name Numbrio.ini -exec cp {} "$dest/" \;
}

# write_settings FILE VIEWALL SORTBY [KEY...]: a complete settings file in which the
# given games are played, in the order given, and every other game is not. The game
# keys and their order come from the settings file installed with the program.
write_settings() {
    local file="$1" viewall="$2" sortby="$3"
    shift 3
    local keys
    keys="$(awk '/^\[/ { section = $0; next }
                 section == "[lotteryvisible]" && /=/ { sub(/=.*/, ""); print }' \
        "$NUMBRIO_DRIVE_ROOT/assets/Numbrio.ini")"
    local played=("$@")
    # One pass gives each game its place, -1 when it is not played.
    local key i visible="" order=""
    for key in $keys; do
        local place=-1
        for i in "${!played[@]}"; do
            [ "${played[$i]}" = "$key" ] && place=$i
        done
        visible+="$key=$((place >= 0 ? 1 : 0))"$'\n'
        order+="$key=$place"$'\n'
    done
    {
        echo "[lotteryvisible]"
        printf '%s' "$visible"
        echo
        echo "[lotteryorder]"
        printf '%s' "$order"
        echo
        echo "[odds]"
        echo "viewall=$viewall"
        echo
        echo "[league]"
        echo "sortby=$sortby"
    } >"$file"
}

# setting FILE SECTION KEY: the value stored under the key, empty when there is none.
setting() {
    awk -v section="[$2]" -v key="$3" '
        /^\[/ { current = $0; next }
        current == section && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# Every command that waits on the screen has a limit, so that a program that hangs
# fails the script rather than stopping it, and says what it waited for and what it
# saw instead.

# wait_for_window SECONDS NAME [PID]: the id of the visible window whose title is
# exactly NAME (of the process PID when given); empty, with the windows that were
# there on standard error, when it does not show in time. The splash, which carries
# the program's name as well, is never the one.
wait_for_window() {
    local seconds="$1" name="$2" pid="${3:-}"
    local args=(--all)
    [ -n "$pid" ] && args+=(--pid "$pid")
    # The title pattern has to come last: xdotool reads what follows as a new command.
    if ! wait_for_visible "$seconds" "${args[@]}" --name "^${name}\$"; then
        echo "waited $seconds s for a window \"$name\"${pid:+ of process $pid}; it did not show" >&2
        screen_report >&2
    fi
}

# map_state WINDOW: IsViewable, IsUnMapped, IsUnviewable, or "gone" (xwininfo's
# complaint about a destroyed window is that answer).
map_state() {
    local state
    state="$(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p')"
    echo "${state:-gone}"
}

# wait_until_hidden SECONDS WINDOW: succeeds once the window is no longer on screen
# (unmapped or destroyed); says how it still was when it stays.
wait_until_hidden() {
    local seconds="$1" window="$2"
    wait_until "$seconds" window_hidden "$window" || {
        echo "waited $seconds s for window $window" \
            "(\"$(x_query xdotool getwindowname "$window")\") to go; it is still on screen" >&2
        return 1
    }
}
window_hidden() { [ "$(map_state "$1")" != IsViewable ]; }

# wait_for_exit SECONDS PID: succeeds once the process has ended.
wait_for_exit() {
    local seconds="$1" pid="$2"
    wait_until "$seconds" process_ended "$pid" || {
        echo "waited $seconds s for process $pid to end; it still runs" >&2
        return 1
    }
}
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# window_geometry WINDOW: sets WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT, the
# window's own place on the screen and its size. Without a window manager the X window
# is exactly the client area plus, for the main window, its menu bar; under one that
# reparents windows into frames, xdotool's positions would be off by the frame, where
# xwininfo's are not.
window_geometry() {
    local info
    if ! info="$(x_query xwininfo -id "$1")"; then
        echo "window $1 has no geometry: it has gone" >&2
        return 1
    fi
    WINDOW_X="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    WINDOW_Y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    WINDOW_WIDTH="$(sed -n 's/^ *Width: *//p' <<<"$info")"
    WINDOW_HEIGHT="$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# client_origin WINDOW [main]: sets CLIENT_X, CLIENT_Y, the screen position of the
# window's client area; for the main window, the area below the menu bar.
client_origin() {
    window_geometry "$1"
    CLIENT_X=$WINDOW_X
    CLIENT_Y=$WINDOW_Y
    if [ "${2:-}" = main ]; then
        CLIENT_Y=$((WINDOW_Y + WINDOW_HEIGHT - MAIN_CLIENT_HEIGHT))
    fi
}

# focused_window: the window with the keyboard, or "none": before anyone has given the
# keyboard to a window, xdotool ends in an X error on the screen's own focus, which
# is then its answer.
focused_window() { xdotool getwindowfocus -f 2>/dev/null || echo none; }

# focus_window WINDOW: gives the window the keyboard (there may be no window manager to
# do it) and returns once the X server says it has it; asks again each second, as a
# window that is still being mapped does not take it.
focus_window() {
    NUMBRIO_FOCUS_ASKED=-1
    wait_until 10 has_keyboard "$1" || {
        echo "waited 10 s for window $1 to have the keyboard; window $(focused_window) has it" >&2
        return 1
    }
}
has_keyboard() { # WINDOW: asks for the keyboard, at most once a second
    if [ $SECONDS -gt "$NUMBRIO_FOCUS_ASKED" ]; then
        x_query xdotool windowfocus "$1" || true
        NUMBRIO_FOCUS_ASKED=$SECONDS
    fi
    [ "$(focused_window)" = "$1" ]
}

# click_twips WINDOW LEFT TOP [BUTTON] [main]: moves the pointer to the point given in
# twips from the window's client origin and clicks there (button 1 unless given).
click_twips() {
    local window="$1" left="$2" top="$3" button="${4:-1}" kind="${5:-}"
    client_origin "$window" "$kind"
    timeout 5 xdotool mousemove --sync $((CLIENT_X + $(twips "$left"))) $((CLIENT_Y + $(twips "$top")))
    xdotool click "$button"
}

# click_twips_centre WINDOW LEFT TOP WIDTH HEIGHT [BUTTON] [main]: clicks the middle
# of a control given by its twip rectangle.
click_twips_centre() {
    click_twips "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)) "${6:-1}" "${7:-}"
}

# Controls the scripts click, as "LEFT TOP WIDTH HEIGHT" in twips of their window's
# client area. The Options window's tab control starts at 120, 240 and its lists and
# arrows are placed within it.
declare -A CONTROL=(
    [frmOptions.lstPlayed]="$((120 + 120)) $((240 + 840)) 2775 1620"
    [frmOptions.lstNotPlayed]="$((120 + 3480)) $((240 + 840)) 2775 2205"
    [frmOptions.cmdAdd]="$((120 + 3000)) $((240 + 1080)) 375 375"
    [frmOptions.cmdRemove]="$((120 + 3000)) $((240 + 1560)) 375 375"
    [frmOptions.cmdOK]="2640 3720 1215 375"
    [frmOptions.cmdCancel]="3960 3720 1215 375"
)

# click_control WINDOW NAME: clicks the middle of a control of the table above.
click_control() {
    # shellcheck disable=SC2086 # the rectangle is four numbers
    click_twips_centre "$1" ${CONTROL[$2]}
}

# click_first_row WINDOW NAME: clicks the first row of a list of the table above,
# 120 twips below the list's top edge.
click_first_row() {
    local left top width height
    read -r left top width height <<<"${CONTROL[$2]}"
    click_twips "$1" $((left + width / 2)) $((top + 120))
}

# Moves the pointer off every window of the program, so no hover state or tool tip
# gets into a picture.
park_pointer() {
    # --sync waits for the pointer to move, which it never does when it is there already.
    timeout 5 xdotool mousemove 0 0
    sleep 0.1
}

# capture WINDOW FILE: the window's picture as a PNG.
capture() {
    timeout 20 import -window "$1" "png:$2"
}

# capture_settled WINDOW FILE: the window's picture once it has been painted to its
# end: two pictures in a row alike (or the last one after 5 seconds).
capture_settled() {
    capture "$1" "$2"
    wait_until 5 painted_alike "$1" "$2" || true
}
painted_alike() { # WINDOW FILE: a new picture in FILE, alike the one before
    capture "$1" "$2.next"
    local status=0
    cmp -s "$2" "$2.next" || status=1
    mv "$2.next" "$2"
    return $status
}

# wait_for_picture WINDOW FILE: succeeds once the window looks again as in the picture
# (within 5 seconds), as when it has been repainted where a dialog stood; otherwise
# says how many pixels still differ. The last picture is FILE.now.
wait_for_picture() {
    wait_until 5 looks_as "$1" "$2" || {
        echo "waited 5 s for window $1 to look as before;" \
            "$(pixels_differing "$2" "$2.now") pixels differ" >&2
        return 1
    }
}
looks_as() { # WINDOW FILE
    capture "$1" "$2.now"
    [ "$(pixels_differing "$2" "$2.now")" = 0 ]
}

# region_box WINDOW LEFT TOP WIDTH HEIGHT [main]: the pixel box of a twip rectangle of
# the client area, relative to the window's own picture, as WxH+X+Y.
region_box() {
    local window="$1" left="$2" top="$3" width="$4" height="$5" kind="${6:-}"
    client_origin "$window" "$kind"
    echo "$(twips "$width")x$(twips "$height")+$((CLIENT_X - WINDOW_X + $(twips "$left")))+$((CLIENT_Y - WINDOW_Y + $(twips "$top")))"
}

# region_digest FILE BOX: a fingerprint of the pixels inside one box of a picture.
region_digest() {
    convert "$1" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1
}

# pixels_differing A B [BOX...]: how many pixels differ between two pictures of one
# window, leaving out the given boxes (WxH+X+Y).
pixels_differing() {
    local a="$1" b="$2"
    shift 2
    local draw=() box w h x y
    for box in "$@"; do
        IFS='x+' read -r w h x y <<<"$box"
        draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    done
    convert "$a" -fill black "${draw[@]}" "png:$a.masked"
    convert "$b" -fill black "${draw[@]}" "png:$b.masked"
    local count
    count="$(compare -metric AE "$a.masked" "$b.masked" null: 2>&1 || true)"
    rm -f "$a.masked" "$b.masked"
    echo "${count%% *}"
}

# open_menus PID: the process's windows on screen that are menus: a menu that has
# dropped down or popped up is a window of its own that no window manager may frame
# (override-redirect). Its window type does not tell: Qt names a menu's window a menu
# only the first time it shows.
open_menus() {
    local window
    for window in $(x_query xdotool search --onlyvisible --pid "$1"); do
        if x_query xwininfo -id "$window" | grep -q 'Override Redirect State: yes'; then
            echo "$window"
        fi
    done
}

# wait_for_menu PID WHAT: succeeds once a menu of the process is on screen, within 10
# seconds; otherwise says that WHAT opened none and what was on screen.
wait_for_menu() {
    wait_until 10 menu_open "$1" || {
        echo "waited 10 s for a menu after $2; none opened" >&2
        screen_report >&2
        return 1
    }
}
menu_open() { [ -n "$(open_menus "$1")" ]; }

# menu_command WINDOW MENU_KEY ENTRY_KEY PID: opens a menu of the main window with
# Alt and its access key, waits for it to drop down, then picks the entry by its key.
menu_command() {
    local window="$1" menu="$2" entry="$3" pid="$4"
    focus_window "$window" || return 1
    x_query xdotool key "alt+$menu"
    wait_for_menu "$pid" "Alt+$menu" || return 1
    x_query xdotool key "$entry"
}

# popup_command WINDOW LEFT TOP ENTRY_KEY PID [main]: a right click at the twip point
# of the window opens its pop-up menu, whose entry is then picked by its key.
popup_command() {
    local window="$1" left="$2" top="$3" entry="$4" pid="$5" kind="${6:-}"
    click_twips "$window" "$left" "$top" 3 "$kind"
    wait_for_menu "$pid" "a right click" || return 1
    x_query xdotool key "$entry"
}

# box_differing A BOX_A B BOX_B: how many pixels differ between a box of one picture
# and an equally large box of another, by more than a few steps of colour: a picture
# repainted in part rounds its soft edges and shades a step or two otherwise than one
# painted whole, and that is still the same picture.
box_differing() {
    local count
    convert "$1" -crop "$2" +repage "png:$1.box-a"
    convert "$3" -crop "$4" +repage "png:$3.box-b"
    count="$(compare -metric AE -fuzz 6% "$1.box-a" "$3.box-b" null: 2>&1 || true)"
    rm -f "$1.box-a" "$3.box-b"
    echo "${count%% *}"
}
