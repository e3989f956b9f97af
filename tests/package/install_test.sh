#!/usr/bin/env bash
# The Debian package as a user meets it after a system-wide install: unpacked with
# dpkg-deb -x into a temporary root and its layout checked; then started from there
# on a virtual screen as an ordinary user (nobody when run as root, since root may
# write anywhere) with a home folder of its own and a program folder that user may
# not write in. A lottery added in Options with OK lands in the user's own settings
# file and is still there after a restart; the installed file stays byte for byte
# the same. As root, the package is also installed with dpkg and its program run by
# root from /usr: root's choice too lands in root's own file, never in /usr.
# Usage: install_test.sh PACKAGE.deb. Exits 77 (skipped) when a tool is missing.
set -euo pipefail

DEB="$(realpath "$1")"
source "$(dirname "$0")/../../scripts/drive.sh"
require_tools dpkg-deb setpriv Xvfb xdotool xwininfo xprop import timeout

begin_test_work
chmod 755 "$WORK"
ROOT="$WORK/root"
FOLDER="$ROOT/usr/lib/numbrio"
USER_HOME="$WORK/home"
PER_USER="$USER_HOME/.config/numbrio/Numbrio.ini"

# ---- The layout ----
dpkg-deb -x "$DEB" "$ROOT"
for file in usr/lib/numbrio/numbrio usr/lib/numbrio/numbrio-window usr/lib/numbrio/Numbrio.ini \
    usr/lib/numbrio/welcome.html usr/share/bash-completion/completions/numbrio \
    usr/share/zsh/vendor-completions/_numbrio usr/share/fish/vendor_completions.d/numbrio.fish \
    usr/lib/numbrio/options.html usr/lib/numbrio/odds.html usr/lib/numbrio/league.html \
    usr/lib/numbrio/fairness.html usr/lib/numbrio/lines.html \
    usr/lib/numbrio/help.css usr/share/applications/com.example.numbrio.desktop \
    usr/share/icons/hicolor/scalable/apps/numbrio.svg \
    usr/share/metainfo/com.example.numbrio.metainfo.xml usr/share/man/man1/numbrio.1.gz \
    usr/share/doc/numbrio/copyright usr/share/doc/numbrio/changelog.gz \
    usr/share/doc/numbrio/examples/euromillions-results.csv; do
    [ -f "$ROOT/$file" ] || fail "the package holds no /$file"
done
[ -x "$FOLDER/numbrio" ] && [ -x "$FOLDER/numbrio-window" ] ||
    fail "/usr/lib/numbrio/numbrio or numbrio-window is not executable"
[ "$(readlink "$ROOT/usr/bin/numbrio")" = ../lib/numbrio/numbrio ] ||
    fail "/usr/bin/numbrio does not lead to the program: $(readlink "$ROOT/usr/bin/numbrio")"
grep -qx 'Exec="/usr/lib/numbrio/numbrio"' "$ROOT/usr/share/applications/com.example.numbrio.desktop" ||
    fail "the desktop entry does not start /usr/lib/numbrio/numbrio"
cmp -s "$FOLDER/Numbrio.ini" "$NUMBRIO_DRIVE_ROOT/assets/Numbrio.ini" ||
    fail "the installed settings file is not the one of the sources"
pass "layout: /usr/lib/numbrio, /usr/bin/numbrio, desktop entry, icon, metainfo, manual page, completions"

# What makes every feature work where the user runs it: Qt's Wayland plugin for a
# Wayland-only session, xdg-open for Help and the links.
recommends="$(dpkg-deb -f "$DEB" Recommends)"
for package in qt6-wayland xdg-utils; do
    grep -qE "(^|, )$package( |,|$)" <<<"$recommends" ||
        fail "the package does not recommend $package: \"$recommends\""
done
# The desktop entry, the AppStream launchable and the windows name one identity.
ENTRY="$ROOT/usr/share/applications/com.example.numbrio.desktop"
entry_class="$(sed -n 's/^StartupWMClass=//p' "$ENTRY")"
[ "$entry_class" = "$(basename "$ENTRY" .desktop)" ] ||
    fail "the desktop entry's StartupWMClass is \"$entry_class\""
grep -q "<launchable type=\"desktop-id\">$(basename "$ENTRY")</launchable>" \
    "$ROOT/usr/share/metainfo/com.example.numbrio.metainfo.xml" ||
    fail "the AppStream launchable does not name $(basename "$ENTRY")"
pass "recommends qt6-wayland and xdg-utils; StartupWMClass and launchable name the entry"

# ---- An ordinary user who may not write in the program folder ----
cp "$FOLDER/Numbrio.ini" "$WORK/installed-at-start"
chmod -R a-w "$FOLDER"
mkdir -p "$USER_HOME"
# A clean environment of the user's own: no display until the virtual screen is up.
mkdir -m 700 "$WORK/runtime"
user_environment=(env -i PATH=/usr/bin:/bin HOME="$USER_HOME" XDG_RUNTIME_DIR="$WORK/runtime"
    LANG=C.UTF-8)
become_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown "$(id -u nobody):$(id -g nobody)" "$USER_HOME" "$WORK/runtime"
    become_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
fi
as_user=("${user_environment[@]}" "${become_user[@]}")
"${as_user[@]}" test -w "$FOLDER" && fail "the user may write in the program folder"

# --version, --help and a wrong option, without any display.
version="$("${as_user[@]}" "$ROOT/usr/bin/numbrio" --version)" || fail "--version failed"
# The lines the package's own version makes: 1.0.7, which the About window reads
# as "Version 1.0 (build 7)".
IFS=. read -r major minor build <<<"$(dpkg-deb -f "$DEB" Version)"
[ "$version" = "numbrio $major.$minor.${build%%-*}
Lottery Numbrio Version $major.$minor (build ${build%%-*})" ] ||
    fail "--version printed \"$version\""
"${as_user[@]}" "$ROOT/usr/bin/numbrio" --help | grep -q -- '--version' || fail "--help lists no --version"
status=0
"${as_user[@]}" "$ROOT/usr/bin/numbrio" --frobnicate 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] && grep -q "unknown option '--frobnicate'" "$WORK/err" ||
    fail "a wrong option gave status $status and \"$(cat "$WORK/err")\""
pass "without a display: --version, --help, and status 2 for a wrong option"

start_xvfb
start_program() {
    "${user_environment[@]}" DISPLAY="$DISPLAY" "${become_user[@]}" "$ROOT/usr/bin/numbrio" &
    PROGRAM_PID=$!
    MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
    [ -n "$MAIN" ] || fail "the main window did not show"
}
exit_program() {
    menu_command "$MAIN" f x "$PROGRAM_PID" || fail "menu Alt+F"
    wait_for_exit 10 "$PROGRAM_PID" || fail "Exit did not end the program"
    wait "$PROGRAM_PID" || fail "the program ended with status $?"
    PROGRAM_PID=""
}
# add_first_not_played MAIN: Options opened by its keys, the first game of Not Played
# added, and OK by Enter (in the Played list it reaches the default button).
add_first_not_played() {
    menu_command "$1" t o "$PROGRAM_PID" || fail "menu Alt+T"
    OPTIONS="$(wait_for_window 10 Options "$PROGRAM_PID")"
    [ -n "$OPTIONS" ] || fail "Alt+T, O did not open the Options window"
    click_first_row "$OPTIONS" frmOptions.lstNotPlayed
    click_control "$OPTIONS" frmOptions.cmdAdd
    click_first_row "$OPTIONS" frmOptions.lstPlayed
    xdotool key Return
    wait_until_hidden 10 "$OPTIONS" || fail "Enter did not close the Options window"
}

played() { # FILE: the played games as "key place", in the order of the file
    awk '/^\[/ { section = $0; next }
         section == "[lotteryvisible]" && /=1$/ { sub(/=.*/, ""); print }' "$1" |
        while read -r key; do echo "$key $(setting "$1" lotteryorder "$key")"; done
}

# ---- First start: the user's copy of the installed file ----
start_program
[ -f "$PER_USER" ] || fail "no settings file in the user's configuration folder"
cmp -s "$PER_USER" "$FOLDER/Numbrio.ini" || fail "the user's file is not a copy of the installed one"
[ "$(stat -c %a "$(dirname "$PER_USER")")" = 700 ] || fail "the user's settings folder is not private"
pass "first start: ~/.config/numbrio/Numbrio.ini is a copy of the installed file"
# Desktops group the window with its launcher by the class half of WM_CLASS.
window_class="$(xprop -id "$MAIN" WM_CLASS)"
[[ "$window_class" == *", \"$entry_class\"" ]] ||
    fail "the window's class is $window_class, the desktop entry's $entry_class"
pass "the window's WM_CLASS ($window_class) matches the desktop entry"

# ---- Options: one lottery added, OK by key ----
add_first_not_played "$MAIN"
before="$(played "$WORK/installed-at-start")"
after="$(played "$PER_USER")"
added="$(comm -13 <(echo "$before" | cut -d' ' -f1 | sort) <(echo "$after" | cut -d' ' -f1 | sort))"
[ "$(echo "$added" | grep -c .)" -eq 1 ] || fail "after OK the played lotteries are: $after"
[ "$(echo "$after" | grep -c .)" -eq $(($(echo "$before" | grep -c .) + 1)) ] ||
    fail "after OK the played lotteries are: $after"
[ "$(setting "$PER_USER" lotteryorder "$added")" = "$(echo "$before" | grep -c .)" ] ||
    fail "$added is not played last"
cmp -s "$WORK/installed-at-start" "$FOLDER/Numbrio.ini" || fail "OK changed the installed file"
pass "Options, $added added, OK: the user's file has it last, the installed file is unchanged"
cp "$PER_USER" "$WORK/per-user-after-ok"
exit_program

# ---- Restart: the choice is read back from the user's file ----
start_program
cmp -s "$WORK/per-user-after-ok" "$PER_USER" || fail "the restart replaced the user's file"
# The Options window fills its lists from the file the program reads; OK at once
# writes them back, so a program reading the installed file would drop the lottery.
menu_command "$MAIN" t o "$PROGRAM_PID" || fail "menu Alt+T"
OPTIONS="$(wait_for_window 10 Options "$PROGRAM_PID")"
[ -n "$OPTIONS" ] || fail "Alt+T, O did not open the Options window at the restart"
focus_window "$OPTIONS"
xdotool key Return
wait_until_hidden 10 "$OPTIONS" || fail "Enter did not close the Options window"
[ "$(played "$PER_USER")" = "$after" ] || fail "after the restart the played lotteries are: $(played "$PER_USER")"
exit_program
cmp -s "$WORK/installed-at-start" "$FOLDER/Numbrio.ini" || fail "the installed file changed"
[ "$(ls -A "$(dirname "$PER_USER")")" = Numbrio.ini ] ||
    fail "the settings folder holds more: $(ls -A "$(dirname "$PER_USER")" | tr '\n' ' ')"
pass "restart: $added is still played, the installed file byte for byte the same"

# ---- Installed for the whole system and run by root ----
# The package's files stay the package's whoever runs the program: root's choice in
# Options lands in root's own settings file, and /usr/lib/numbrio/Numbrio.ini stays the
# package's byte for byte (dpkg --verify finds nothing). Only as root on a machine
# without the package, which is installed for this part and removed again.
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the system install as root (the test does not run as root)"
elif dpkg-query -W -f='${Status}' numbrio 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIPPED: the system install as root (a numbrio package is installed already)"
else
    trap 'dpkg --purge numbrio >/dev/null 2>&1 || true; end_test_work' EXIT
    dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$WORK/dpkg.log")"
    ROOT_HOME="$WORK/root-home"
    mkdir -p "$ROOT_HOME"
    mkdir -m 700 "$WORK/root-runtime"
    env -i PATH=/usr/bin:/bin HOME="$ROOT_HOME" XDG_RUNTIME_DIR="$WORK/root-runtime" \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" /usr/bin/numbrio &
    PROGRAM_PID=$!
    MAIN="$(wait_for_window 30 "Lottery Numbrio" "$PROGRAM_PID")"
    [ -n "$MAIN" ] || fail "the installed program did not show its main window to root"
    add_first_not_played "$MAIN"
    exit_program
    cmp -s /usr/lib/numbrio/Numbrio.ini "$NUMBRIO_DRIVE_ROOT/assets/Numbrio.ini" ||
        fail "root's Options OK changed /usr/lib/numbrio/Numbrio.ini"
    verify="$(dpkg --verify numbrio 2>&1)" || true
    [ -z "$verify" ] || fail "dpkg --verify numbrio: $verify"
    ROOT_SETTINGS="$ROOT_HOME/.config/numbrio/Numbrio.ini"
    [ -f "$ROOT_SETTINGS" ] && ! cmp -s "$ROOT_SETTINGS" /usr/lib/numbrio/Numbrio.ini ||
        fail "root's choice did not land in root's own settings file"
    dpkg --purge numbrio >"$WORK/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$WORK/dpkg.log")"
    pass "installed with dpkg, root's Options OK: root's own file has the choice," \
        "/usr/lib/numbrio/Numbrio.ini is the package's byte for byte, dpkg --verify is clean"
fi
