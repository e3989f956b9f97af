#!/usr/bin/env bash
# The built program's command line with no display at all, as over ssh or in a
# package check: --version and --help answer, a wrong option is refused with status 2,
# output that cannot be written ends with status 1.
# Usage: command_line_test.sh PROGRAM EXPECTED_VERSION_LINE
set -uo pipefail
ulimit -c 0 # the start without a display aborts; no core file for it
PROGRAM="$1"
EXPECTED="$2"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" "$@"; }

out="$(run --version 2>&1)" || fail "--version ended with status $?: $out"
[ "$out" = "$EXPECTED" ] || fail "--version printed \"$out\""
out="$(run --help 2>&1)" || fail "--help ended with status $?"
for option in --help --version; do
    grep -q -- "$option" <<<"$out" || fail "--help does not list $option"
done
# Text that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
    out="$(run --version 2>&1 >/dev/full)"
    status=$?
    [ $status -eq 1 ] || fail "--version into a full device ended with status $status"
    grep -q "cannot write to standard output" <<<"$out" || fail "a full device said \"$out\""
fi
out="$(run --colour 2>&1)"
status=$?
[ $status -eq 2 ] || fail "a wrong option ended with status $status"
grep -q "unknown option '--colour'" <<<"$out" || fail "a wrong option said \"$out\""
# The same environment does stop the program when it has to open its window.
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM" >/dev/null 2>&1 &&
    fail "the program started a window without a display"
echo "ok: --version, --help and a wrong option without a display"
