#!/usr/bin/env bash
# The built program under a real X11 window manager (openbox) on a virtual screen:
# every dialog belongs to the main window, offers neither minimise nor maximise,
# stays on top and keeps the keyboard while the main window is clicked, and hands
# the focus back to the main window when it closes. The windows carry the
# program's icon and the window class its desktop entry names.
# Usage: window_manager_test.sh BUILT_PROGRAM_DIR CLOSE_WINDOW_HELPER
# Exits 77 (skipped) when the desktop tools are missing.
set -euo pipefail

BUILT_PROGRAM_DIR="$(cd "$1" && pwd)"
CLOSE_WINDOW="$2"

source "$(dirname "$0")/../../scripts/drive.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import convert compare timeout

begin_test_work
PROGRAM="$WORK/program"
SETTINGS="$PROGRAM/Numbrio.ini"
make_program_folder "$BUILT_PROGRAM_DIR" "$PROGRAM"
write_settings "$SETTINGS" 0 0 uklotto euromillions
cp "$SETTINGS" "$WORK/settings-at-start"
start_xvfb
start_window_manager || fail "no window manager"

(cd "$PROGRAM" && exec ./numbrio) &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show"

# X window ids in one form: xprop writes them in hexadecimal, xdotool in decimal.
decimal() { printf '%d' "$1"; }
active_window() { decimal "$(x_query xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')"; }
# wait_until_active SECONDS WINDOW: succeeds once the window manager names it active;
# says which window it names when it does not.
wait_until_active() {
    wait_until "$1" is_active "$2" || {
        echo "waited $1 s for window $2 to be active; the window manager names" \
            "$(active_window) (\"$(x_query xdotool getwindowname "$(active_window)")\")" >&2
        return 1
    }
}
is_active() { [ "$(active_window)" = "$(decimal "$1")" ]; }
# The window functions the window manager offers for the window.
allowed_actions() { x_query xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }
# stacked_above UPPER LOWER: UPPER is higher than LOWER in the window manager's stacking.
stacked_above() {
    local order upper lower i=0 id
    order="$(x_query xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*')"
    for id in $order; do
        i=$((i + 1))
        [ "$(decimal "$id")" = "$(decimal "$1")" ] && upper=$i
        [ "$(decimal "$id")" = "$(decimal "$2")" ] && lower=$i
    done
    [ -n "${upper:-}" ] && [ -n "${lower:-}" ] && [ "$upper" -gt "$lower" ]
}
# frame_centred WINDOW: the window with the frame the window manager drew around it
# stands in the middle of the 1280x1024 screen, give or take a pixel.
frame_centred() {
    local left right top bottom
    read -r left right top bottom <<<"$(x_query xprop -id "$1" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')"
    window_geometry "$1"
    local dx=$((2 * (WINDOW_X - left) + left + WINDOW_WIDTH + right - 1280))
    local dy=$((2 * (WINDOW_Y - top) + top + WINDOW_HEIGHT + bottom - 1024))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
# xprop draws the icon in characters; its header names the size.
has_icon() {
    local text
    text="$(x_query xprop -id "$1" _NET_WM_ICON)"
    [[ "$text" == *"Icon ("*" x "*"):"* ]]
}
# The decorations the program asks for (Motif hints, honoured by most window
# managers): bit 0x20 is the minimise button, 0x40 the maximise button.
asks_for_buttons() { # WINDOW: prints "minimise", "maximise" for each one it asks for
    local decorations
    decorations="$(x_query xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f3)"
    [ $((decorations & 0x20)) -ne 0 ] && echo minimise
    [ $((decorations & 0x40)) -ne 0 ] && echo maximise
    true
}
viewable() { [ "$(map_state "$1")" = IsViewable ]; }
both_viewable() { viewable "$1" && viewable "$2"; }

# ---- The main window: identity and functions ----
# The class half of WM_CLASS is what desktops match with the entry's StartupWMClass.
entry_class="$(sed -n 's/^StartupWMClass=//p' "$NUMBRIO_DRIVE_ROOT/assets/com.example.numbrio.desktop.in")"
[ "$entry_class" = com.example.numbrio ] || fail "the desktop entry names the class \"$entry_class\""
x_query xprop -id "$MAIN" WM_CLASS | grep -q "\"$entry_class\"\$" ||
    fail "the main window's class is $(x_query xprop -id "$MAIN" WM_CLASS), not \"$entry_class\""
has_icon "$MAIN" || fail "the main window shows no icon"
actions="$(allowed_actions "$MAIN")"
echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE || fail "the main window cannot be minimised: $actions"
echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE && fail "the main window offers maximise: $actions"
[ "$(asks_for_buttons "$MAIN")" = minimise ] ||
    fail "the main window asks for the buttons: $(asks_for_buttons "$MAIN")"
frame_centred "$MAIN" || fail "the main window is not centred"
wait_until_active 5 "$MAIN" || fail "the main window is not active after the start"
pass "main window: class $entry_class, icon, minimise without maximise, centred, active"

# A click on the main window's first panel would draw its numbers. Behind a dialog
# the click should do nothing, which no event tells: the pause gives a fault time to
# show.
click_main() {
    click_twips "$MAIN" $((PANEL_LEFT + PANEL_WIDTH / 2)) $(($(panel_top 2 0) + PANEL_HEIGHT / 2)) 1 main
    sleep 0.5
}

# check_dialog MENU_KEY ENTRY_KEY TITLE: opens the dialog through the menu and checks
# how it stands to the main window; closes it with the frame's close button.
check_dialog() {
    local menu="$1" entry="$2" title="$3" dialog
    park_pointer
    capture_settled "$MAIN" "$WORK/before.png"
    menu_command "$MAIN" "$menu" "$entry" "$PROGRAM_PID" || fail "menu Alt+$menu"
    dialog="$(wait_for_window 10 "$title" "$PROGRAM_PID")"
    [ -n "$dialog" ] || fail "Alt+$menu, $entry did not open \"$title\""
    wait_until_active 5 "$dialog" || fail "\"$title\" is not the active window"
    x_query xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$MAIN")" ||
        fail "\"$title\" does not belong to the main window: $(x_query xprop -id "$dialog" WM_TRANSIENT_FOR)"
    # Openbox keeps its own minimise button on dialogs whatever they ask; see below.
    [ -z "$(asks_for_buttons "$dialog")" ] ||
        fail "\"$title\" asks for the buttons: $(asks_for_buttons "$dialog")"
    actions="$(allowed_actions "$dialog")"
    echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE && fail "\"$title\" offers maximise: $actions"
    echo "$actions" | grep -q _NET_WM_ACTION_CLOSE || fail "\"$title\" cannot be closed: $actions"
    has_icon "$dialog" || fail "\"$title\" shows no icon"
    frame_centred "$dialog" || fail "\"$title\" is not centred"

    # A click on the main window leaves the dialog on top and active; what the click
    # might have done to the main window shows once the dialog has gone.
    click_main
    park_pointer
    stacked_above "$dialog" "$MAIN" || fail "a click on the main window put it over \"$title\""
    [ "$(active_window)" = "$(decimal "$dialog")" ] ||
        fail "a click on the main window took the focus from \"$title\""
    # Minimised, the dialog takes the main window with it, and comes back with it.
    x_query xdotool windowminimize "$dialog"
    wait_until_hidden 5 "$dialog" || fail "\"$title\" could not be minimised"
    wait_until_hidden 5 "$MAIN" || fail "\"$title\" was minimised away from the main window"
    x_query xdotool windowactivate "$MAIN"
    wait_until 5 both_viewable "$dialog" "$MAIN" || fail "\"$title\" did not come back with the main window:" \
        "the dialog is $(map_state "$dialog"), the main window $(map_state "$MAIN")"
    wait_until_active 5 "$dialog" || fail "\"$title\" came back without the keyboard"
    stacked_above "$dialog" "$MAIN" || fail "\"$title\" came back under the main window"

    "$CLOSE_WINDOW" "$dialog" || fail "\"$title\" could not be asked to close"
    wait_until_hidden 10 "$dialog" || fail "the close button did not close \"$title\""
    wait_until_active 5 "$MAIN" || fail "the focus did not come back to the main window from \"$title\""
    wait_for_picture "$MAIN" "$WORK/before.png" ||
        fail "a click on the main window behind \"$title\" changed it"
    cmp -s "$WORK/settings-at-start" "$SETTINGS" || fail "\"$title\" changed the settings file"
    pass "\"$title\": transient for the main window, no maximise, icon, centred; stays on top" \
        "through a click on the main window, which changes nothing; minimised and restored" \
        "with it; the focus comes back when it closes"
}
check_dialog t o Options
check_dialog l o "Odds Of Winning"
check_dialog l l "League Table"
check_dialog l m "My Lines"
check_dialog l n "My Numbers"
check_dialog h a "About Lottery Numbrio"

# The main window still answers once the dialogs have gone.
park_pointer
capture_settled "$MAIN" "$WORK/before.png"
click_main
park_pointer
looks_changed() { capture "$MAIN" "$WORK/after.png" && [ "$(pixels_differing "$WORK/before.png" "$WORK/after.png")" != 0 ]; }
wait_until 5 looks_changed || fail "a click on the panel draws nothing after the dialogs closed"
pass "the main window answers again once the dialogs have closed"

menu_command "$MAIN" f x "$PROGRAM_PID" || fail "menu Alt+F"
wait_for_exit 10 "$PROGRAM_PID" || fail "Exit did not end the program"
wait "$PROGRAM_PID" || fail "the program ended with status $?"
PROGRAM_PID=""
pass "File, Exit ends the program"

# ---- IceWM and KWin (X11): task bar and minimise ----
# IceWM gives a dialog a task-bar button unless it asks to be skipped; KWin offers to
# minimise every dialog whatever its hints say, so a minimised dialog must come back
# when the main window is activated. A window manager not installed is skipped aloud.

# start_other_window_manager NAME: IceWM or KWin on the virtual screen; returns once
# the window manager that names itself NAME manages the screen.
start_other_window_manager() {
    local name="$1" home="$WORK/$1-home"
    mkdir -p "$home"
    case "$name" in
    IceWM) HOME="$home" icewm >"$WORK/$name.log" 2>&1 & ;;
    # KWin wants a session bus of its own.
    KWin) HOME="$home" XDG_CONFIG_HOME="$home" dbus-run-session -- kwin_x11 >"$WORK/$name.log" 2>&1 & ;;
    esac
    NUMBRIO_WM_PID=$!
    keep_log "$WORK/$name.log"
    wait_until --while "$NUMBRIO_WM_PID" 30 window_manager_named "$name" || {
        echo "$name did not start: $(tail -n 3 "$WORK/$name.log")" >&2
        return 1
    }
}
window_manager_named() { # NAME: the window manager that manages the screen names itself so
    local check
    # Before the window manager has set it up, the root names no check window.
    check="$(x_query xprop -root _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*' || true)"
    [ -n "$check" ] && x_query xprop -id "$check" _NET_WM_NAME | grep -q "\"$1"
}
# stop_other_window_manager: ends it, and the window manager dbus-run-session started.
stop_other_window_manager() {
    local child
    for child in $(pgrep -P "$NUMBRIO_WM_PID" 2>/dev/null || true); do
        stop_process "$child"
    done
    stop_process "$NUMBRIO_WM_PID"
    NUMBRIO_WM_PID=""
}

net_wm_state() { xprop -id "$1" _NET_WM_STATE; }

# check_dialog_off_task_bar WM MENU_KEY ENTRY_KEY TITLE
check_dialog_off_task_bar() {
    local wm="$1" menu="$2" entry="$3" title="$4" dialog actions
    menu_command "$MAIN" "$menu" "$entry" "$PROGRAM_PID" || fail "$wm: menu Alt+$menu"
    dialog="$(wait_for_window 10 "$title" "$PROGRAM_PID")"
    [ -n "$dialog" ] || fail "$wm: Alt+$menu, $entry did not open \"$title\""
    wait_until_active 10 "$dialog" || fail "$wm: \"$title\" is not the active window"
    # The window manager keeps the state it honours in the property.
    net_wm_state "$dialog" | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "$wm: \"$title\" is on the task bar: $(net_wm_state "$dialog")"
    net_wm_state "$MAIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
        fail "$wm: the main window left the task bar with \"$title\" open"
    actions="$(allowed_actions "$dialog")"
    if [ "$wm" = IceWM ]; then
        echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE && fail "$wm: \"$title\" offers minimise: $actions"
    elif echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE; then
        # Minimised by the window manager, the dialog comes back with the keyboard as
        # soon as the main window is activated.
        xdotool windowminimize "$dialog"
        wait_until 10 window_hidden "$dialog" || fail "$wm: \"$title\" could not be minimised"
        x_query xdotool windowactivate "$MAIN" || true
        wait_until 10 viewable "$dialog" ||
            fail "$wm: minimised \"$title\" did not come back when the main window was activated"
        wait_until_active 10 "$dialog" || fail "$wm: \"$title\" came back without the keyboard"
    fi
    # The main window's close request while the dialog is open is refused; it is handled
    # before the dialog's own, so the main window is still there once the dialog closes.
    "$CLOSE_WINDOW" "$MAIN" || fail "$wm: the main window could not be asked to close"
    "$CLOSE_WINDOW" "$dialog" || fail "$wm: \"$title\" could not be asked to close"
    wait_until_hidden 10 "$dialog" || fail "$wm: the close button did not close \"$title\""
    kill -0 "$PROGRAM_PID" 2>/dev/null && viewable "$MAIN" ||
        fail "$wm: the main window's close request ended the program under \"$title\""
    wait_until_active 10 "$MAIN" || fail "$wm: the focus did not come back from \"$title\""
    pass "$wm: \"$title\" has no task-bar button$([ "$wm" = KWin ] && echo ", comes back from minimised"" with the main window's activation"), and the main window waits for it to close"
}

check_other_window_manager() {
    local wm="$1" tool="$2"
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $wm: $tool is not installed (scripts/test.sh installs it)"
        return 0
    fi
    start_other_window_manager "$wm" || fail "$wm did not start"
    (cd "$PROGRAM" && exec ./numbrio) &
    PROGRAM_PID=$!
    MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
    [ -n "$MAIN" ] || fail "$wm: the main window did not show"
    wait_until_active 10 "$MAIN" || fail "$wm: the main window is not active after the start"
    check_dialog_off_task_bar "$wm" t o Options
    check_dialog_off_task_bar "$wm" l o "Odds Of Winning"
    check_dialog_off_task_bar "$wm" l l "League Table"
    check_dialog_off_task_bar "$wm" l m "My Lines"
    check_dialog_off_task_bar "$wm" l n "My Numbers"
    check_dialog_off_task_bar "$wm" h a "About Lottery Numbrio"
    "$CLOSE_WINDOW" "$MAIN" || fail "$wm: the main window could not be asked to close"
    wait_for_exit 10 "$PROGRAM_PID" || fail "$wm: closing the main window did not end the program"
    PROGRAM_PID=""
    stop_other_window_manager
}

stop_process "$NUMBRIO_WM_PID"
NUMBRIO_WM_PID=""
check_other_window_manager IceWM icewm
check_other_window_manager KWin kwin_x11
