#!/usr/bin/env bash
# Builds if needed, runs the program on a virtual screen from a temporary program
# folder with settings of its own, and saves a picture of each window into docs/:
# the main window after a draw, Odds Of Winning for EuroMillions and for Syndira,
# the League Table, My Lines and My Numbers (each at 1x and 2x: docs/lines.png,
# docs/lines-2x.png, docs/numbers.png, docs/numbers-2x.png), Options and About; then every game's panel after a draw, at 1x
# and on a screen scaled 2x (docs/panels-1x.png, docs/panels-2x.png). Without a window
# manager the pictures show the windows' client areas (the main window with its menu
# bar), without title bars.
# Usage: scripts/screenshots.sh [cmake options...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/drive.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
configure_and_build "$BUILD_DIR" "$@"
DOCS="$NUMBRIO_ROOT/docs"
mkdir -p "$DOCS"

WORK="$(mktemp -d)"
PROGRAM_PID=""
cleanup() {
    stop_process "$PROGRAM_PID"
    stop_process "$NUMBRIO_XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT

# Five lotteries from three countries; both odds and league windows list all 31.
PLAYED=(uklotto euromillions thunderball powerball megamillions)
EUROMILLIONS_SLOT=1
make_program_folder "$BUILD_DIR/program" "$WORK/program"
write_settings "$WORK/program/Numbrio.ini" 1 0 "${PLAYED[@]}"
# The lines the draws keep go into a data folder of the run's own.
export XDG_DATA_HOME="$WORK/data"

start_xvfb
(cd "$WORK/program" && exec ./numbrio) &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show"

# save WINDOW NAME: the window's picture as docs/NAME.png, once painting has settled.
save() {
    park_pointer
    sleep 0.5
    capture "$1" "$DOCS/$2.png"
    echo "saved docs/$2.png"
}

# dialog TITLE: the id of the modal window with that title, focused.
dialog() {
    local window
    window="$(wait_for_window 10 "$1" "$PROGRAM_PID")"
    [ -n "$window" ] || fail "the window \"$1\" did not open"
    focus_window "$window"
    echo "$window"
}

# close_by_key WINDOW KEY: closes a dialog with a key and waits until it has gone.
close_by_key() {
    xdotool key "$2"
    wait_until_hidden 10 "$1" || fail "the window did not close on $2"
}

focus_window "$MAIN"
xdotool key Return
save "$MAIN" main-window

# Odds of a game: a right click on its panel opens the Lottery menu for that game.
popup_command "$MAIN" $((PANEL_LEFT + 600)) $(($(panel_top ${#PLAYED[@]} $EUROMILLIONS_SLOT) + 390)) \
    o "$PROGRAM_PID" main || fail "no pop-up menu on the EuroMillions panel"
window="$(dialog "Odds Of Winning")"
save "$window" odds-game
close_by_key "$window" Escape

# From the menu bar the Odds window opens on the syndicate.
menu_command "$MAIN" l o "$PROGRAM_PID" || fail "Lottery menu"
window="$(dialog "Odds Of Winning")"
save "$window" odds-syndira
close_by_key "$window" Escape

menu_command "$MAIN" l l "$PROGRAM_PID" || fail "Lottery menu"
window="$(dialog "League Table")"
save "$window" league-table
close_by_key "$window" Escape

# My Lines after three more draws: 20 lines, the newest selected. The window is found
# by its title alone and closed with Esc, so new controls in it change nothing here.
focus_window "$MAIN"
for _ in 1 2 3; do xdotool key Return; sleep 0.3; done
sleep 1
lines_and_numbers() {
    local suffix="$1" window
    menu_command "$MAIN" l m "$PROGRAM_PID" || fail "Lottery menu"
    window="$(dialog "My Lines")"
    xdotool key Down Up
    save "$window" "lines$suffix"
    close_by_key "$window" Escape
    # My Numbers on the menu bar's game (the first played).
    menu_command "$MAIN" l n "$PROGRAM_PID" || fail "Lottery menu"
    window="$(dialog "My Numbers")"
    save "$window" "numbers$suffix"
    close_by_key "$window" Escape
}
lines_and_numbers ""

# With five played the Not Played list is greyed; the picture shows the window after
# the last played lottery has been taken out (first row clicked, End, the Remove arrow).
menu_command "$MAIN" t o "$PROGRAM_PID" || fail "Tools menu"
window="$(dialog "Options")"
click_first_row "$window" frmOptions.lstPlayed
xdotool key End
click_control "$window" frmOptions.cmdRemove
save "$window" options
# The Options window has no key for Cancel: its button is clicked.
click_control "$window" frmOptions.cmdCancel
wait_until_hidden 10 "$window" || fail "Cancel did not close the Options window"

menu_command "$MAIN" h a "$PROGRAM_PID" || fail "Help menu"
window="$(dialog "About Lottery Numbrio")"
save "$window" about
close_by_key "$window" Escape

menu_command "$MAIN" f x "$PROGRAM_PID" || fail "File menu"
wait_for_exit 10 "$PROGRAM_PID" || fail "the program did not end on Exit"
PROGRAM_PID=""

# Every game's panel, five games at a time in catalogue order, at each scale: the
# column of panels cut from the main window after a draw, then all in one picture.
mapfile -t GAMES < <(awk '/^\[/ { section = $0; next }
                          section == "[lotteryvisible]" && /=/ { sub(/=.*/, ""); print }' \
    "$NUMBRIO_ROOT/assets/Numbrio.ini")
for scale in 1 2; do
    pieces=()
    for ((first = 0; first < ${#GAMES[@]}; first += 5)); do
        group=("${GAMES[@]:first:5}")
        write_settings "$WORK/program/Numbrio.ini" 1 0 "${group[@]}"
        (cd "$WORK/program" && QT_SCALE_FACTOR=$scale exec ./numbrio) &
        PROGRAM_PID=$!
        MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
        [ -n "$MAIN" ] || fail "the main window did not show at scale $scale"
        focus_window "$MAIN"
        xdotool key Return
        park_pointer
        sleep 0.5
        capture "$MAIN" "$WORK/window.png"
        window_geometry "$MAIN"
        count=${#group[@]}
        top=$(panel_top "$count" 0)
        height=$((840 * (count - 1) + PANEL_HEIGHT))
        box="$((scale * $(twips $PANEL_WIDTH)))x$((scale * $(twips $height)))"
        box+="+$((scale * $(twips $PANEL_LEFT)))"
        box+="+$((WINDOW_HEIGHT - scale * MAIN_CLIENT_HEIGHT + scale * $(twips "$top")))"
        piece="$WORK/panels-$scale-$first.png"
        convert "$WORK/window.png" -crop "$box" +repage "$piece"
        pieces+=("$piece")
        stop_process "$PROGRAM_PID"
        PROGRAM_PID=""
    done
    montage "${pieces[@]}" -tile 4x -geometry +$((4 * scale))+$((4 * scale)) \
        -background '#d8d8d8' -gravity north "$DOCS/panels-${scale}x.png"
    echo "saved docs/panels-${scale}x.png"
done

# My Lines and My Numbers once more on a screen scaled 2x, with the lines kept above and
# the first settings' games played again.
# A screen of twice the size, as a 2x desktop has: a wide window fits whole.
stop_process "$NUMBRIO_XVFB_PID"
start_xvfb 2560x2048
write_settings "$WORK/program/Numbrio.ini" 1 0 "${PLAYED[@]}"
(cd "$WORK/program" && QT_SCALE_FACTOR=2 exec ./numbrio) &
PROGRAM_PID=$!
MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
[ -n "$MAIN" ] || fail "the main window did not show at scale 2"
focus_window "$MAIN"
lines_and_numbers -2x
