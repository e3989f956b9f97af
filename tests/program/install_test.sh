#!/usr/bin/env bash
# An install as a user makes one after building the program alone: everything it
# takes is built (the manual page too), and under /usr/local or ~/.local zsh and
# fish find the completions where they look by default, asked as they start.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
BUILD="$1"
WORK="$(mktemp -d -t numbrio-install.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The program alone, as scripts/run.sh builds it, with the manual gone: the
# build of the program must bring it back.
rm -f "$BUILD/assets/numbrio.1.gz" "$BUILD/assets/changelog.gz"
cmake --build "$BUILD" --target numbrio >"$WORK/build.log" 2>&1 || fail "the build failed: $(tail -n 20 "$WORK/build.log")"

# install PREFIX [DESTDIR]: cmake --install, its output kept.
install_to() {
    DESTDIR="${2:-}" cmake --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 ||
        fail "installing to $1 failed: $(tail -n 20 "$WORK/install.log")"
}

# zsh_completes ROOT: the function zsh, its own default fpath rooted at ROOT put
# before it, ties to numbrio once its completion system is loaded.
zsh_completes() {
    HOME="$WORK/home" zsh -f -c 'fpath=("$1"${^fpath} $fpath); autoload -Uz compinit; compinit -D -u; print -r -- "${_comps[numbrio]}"' \
        zsh "$1"
}
# fish_offers ROOT LINE: what fish offers for LINE, its default completion path
# rooted at ROOT ("" for none), one word a line.
fish_offers() {
    local data=(-u XDG_DATA_DIRS)
    [ -n "$XDG_DATA_DIRS_FOR_TEST" ] && data=(XDG_DATA_DIRS="$XDG_DATA_DIRS_FOR_TEST")
    env HOME="$WORK/home" "${data[@]}" fish --no-config -c \
        'set fish_complete_path $argv[1]$fish_complete_path; complete -C $argv[2]' "$1" "$2" | cut -f1 | tr '\n' ' '
}
mkdir -p "$WORK/home"

# ---- Under /usr/local (staged under DESTDIR, as a package build does)
ROOT="$WORK/root"
install_to /usr/local "$ROOT"
for file in bin/numbrio lib/numbrio/numbrio lib/numbrio/numbrio-window share/man/man1/numbrio.1.gz \
    share/doc/numbrio/changelog.gz share/zsh/site-functions/_numbrio \
    share/fish/vendor_completions.d/numbrio.fish share/bash-completion/completions/numbrio; do
    [ -e "$ROOT/usr/local/$file" ] || fail "/usr/local/$file was not installed: $(cat "$WORK/install.log")"
done
gzip -dc "$ROOT/usr/local/share/man/man1/numbrio.1.gz" | grep -q '^\.SH OPTIONS' || fail "the installed manual page is not one"
[ "$(zsh_completes "$ROOT")" = "_numbrio" ] || fail "zsh does not find the completion under /usr/local"
# fish takes the data folders the desktop session names; /usr/local/share comes
# first in the freedesktop default.
XDG_DATA_DIRS_FOR_TEST=/usr/local/share:/usr/share
got="$(PATH="$ROOT/usr/local/bin:$PATH" fish_offers "$ROOT" 'numbrio --dr')"
[ "$got" = "--draw " ] || fail "fish offers \"$got\" for 'numbrio --dr' under /usr/local"
got="$(PATH="$ROOT/usr/local/bin:$PATH" fish_offers "$ROOT" 'numbrio --odds powerb')"
[ "$got" = "powerball " ] || fail "fish offers \"$got\" for a key under /usr/local"

# ---- Under ~/.local, no DESTDIR: fish looks there by itself
install_to "$WORK/home/.local"
[ -e "$WORK/home/.local/share/man/man1/numbrio.1.gz" ] || fail "~/.local has no manual page"
[ -e "$WORK/home/.local/share/zsh/site-functions/_numbrio" ] || fail "~/.local has no zsh completion"
XDG_DATA_DIRS_FOR_TEST=""
got="$(PATH="$WORK/home/.local/bin:$PATH" HOME="$WORK/home" fish_offers "" 'numbrio --li')"
[ "$got" = "--lines --list " ] || fail "fish offers \"$got\" for 'numbrio --li' under ~/.local"

# ---- The Debian package's prefix keeps zsh's folder for packaged completions
install_to /usr "$WORK/package"
[ -e "$WORK/package/usr/share/zsh/vendor-completions/_numbrio" ] || fail "/usr has no vendor completion for zsh"
[ "$(zsh_completes "$WORK/package")" = "_numbrio" ] || fail "zsh does not find the completion under /usr"
echo "ok: installs whole after the program alone; zsh and fish find the completions"
