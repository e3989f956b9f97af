#!/usr/bin/env bash
# Runs the statistical tests of the draw and writes their results into the
# fairness help page: each number equally likely, pairs of numbers equally likely
# to come up together, and each draw independent of the one before, for every
# game, on the program's own draw code.
#
# Usage: scripts/fairness.sh [--draws N] [--output FILE] [--tool PROGRAM]
#   --draws N      draws of each game (1000000, the count the page is made with)
#   --output FILE  the page to write (assets/help/fairness.html)
#   --tool PROGRAM the built test program; without it, numbrio_fairness is built in
#                  BUILD_DIR (build/)
# The page's text outside its results is taken from assets/help/fairness.html.
set -euo pipefail
source "$(dirname "$0")/common.sh"

PAGE="$NUMBRIO_ROOT/assets/help/fairness.html"
DRAWS=1000000
OUTPUT="$PAGE"
TOOL=""
while [ $# -gt 0 ]; do
    case "$1" in
    --draws) DRAWS="$2"; shift 2 ;;
    --output) OUTPUT="$2"; shift 2 ;;
    --tool) TOOL="$2"; shift 2 ;;
    *) echo "Usage: $0 [--draws N] [--output FILE] [--tool PROGRAM]" >&2; exit 2 ;;
    esac
done

if [ -z "$TOOL" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}"
    BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
    cmake -S "$NUMBRIO_ROOT" -B "$BUILD_DIR" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON >/dev/null
    cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio_fairness
    TOOL="$BUILD_DIR/bin/numbrio_fairness"
fi

# The page has a verdict at its top and the results further down; each part of the
# program's output starts with the marker of the place it goes to.
for part in verdict results mine; do
    grep -qxF "<!-- $part: written by scripts/fairness.sh -->" "$PAGE" &&
        grep -qxF "<!-- end of $part -->" "$PAGE" ||
        { echo "$PAGE has no $part markers" >&2; exit 1; }
done

RESULTS="$(mktemp)"
NEW="$(mktemp "$(dirname "$OUTPUT")/.fairness.XXXXXX")"
trap 'rm -f "$RESULTS" "$NEW"' EXIT
echo "Drawing $DRAWS times for each game..." >&2
"$TOOL" --draws "$DRAWS" --date "$(date -u +%Y-%m-%d)" >"$RESULTS"
# Each begin marker, the output's part for it, then the page again from the end marker.
awk -v results="$RESULTS" '
    BEGIN {
        while ((getline line < results) > 0) {
            if (line ~ /^<!-- [a-z]+: written by scripts\/fairness\.sh -->$/) { part = line; parts[part] = "" }
            else if (part != "") parts[part] = parts[part] line "\n"
        }
    }
    $0 in parts { printf "%s\n%s", $0, parts[$0]; delete parts[$0]; skipping = 1; next }
    /^<!-- end of [a-z]+ -->$/ { skipping = 0 }
    !skipping { print }
    END { for (part in parts) { print "No place on the page for: " part > "/dev/stderr"; exit 1 } }
' "$PAGE" >"$NEW"
chmod 644 "$NEW"
mv "$NEW" "$OUTPUT"
echo "Wrote $OUTPUT" >&2
