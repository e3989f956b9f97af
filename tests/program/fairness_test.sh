#!/usr/bin/env bash
# The fairness script on a reduced count, into a folder of its own: it runs the
# tests on the real draw and writes a page with every game's results, the count,
# the date and the version, leaving the page's own text and the sources alone.
# Usage: fairness_test.sh SCRIPT TOOL EXPECTED_VERSION
set -uo pipefail
SCRIPT="$1"
TOOL="$2"
VERSION="$3"
ROOT="$(cd "$(dirname "$SCRIPT")/.." && pwd)"
SOURCE="$ROOT/assets/help/fairness.html"
WORK="$(mktemp -d -t numbrio-fairness.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
before="$(md5sum "$SOURCE")"
bash "$SCRIPT" --draws 20000 --output "$WORK/fairness.html" --tool "$TOOL" ||
    fail "the script ended with status $?"
[ "$(md5sum "$SOURCE")" = "$before" ] || fail "the script changed the page in the sources"
PAGE="$WORK/fairness.html"
[ "$(ls -A "$WORK")" = fairness.html ] || fail "the script left $(ls -A "$WORK")"
python3 - "$PAGE" "$SOURCE" "$VERSION" "$(date -u +%Y-%m-%d)" <<'PY' || fail "the page: $(cat "$PAGE")"
import re, sys
page, source, version, today = (open(sys.argv[1], encoding="utf-8").read(),
                                open(sys.argv[2], encoding="utf-8").read(), sys.argv[3], sys.argv[4])
begin, end = "<!-- results: written by scripts/fairness.sh -->\n", "<!-- end of results -->"
# The text around the results is the source page's own.
assert page[:page.index(begin)] == source[:source.index(begin)]
assert page[page.index(end):] == source[source.index(end):]
results = page[page.index(begin):page.index(end)]
made = re.search(r'Made on (\S+) with Lottery Numbrio (.*?): 20,000 draws of each of the 31 games', results)
assert made and made.group(1) == today and made.group(2) == version, results[:400]
tables = dict(re.findall(r'<table class="results" id="(\w+)">(.*?)</table>', results, re.S))
rows = {name: re.findall(r'<tr( class="low")?><td>(.*?)</td><td>(.*?)</td><td>([\d.]+)</td>'
                         r'<td>(\d+)</td><td>([\d.e+-]+)</td><td>(.*?)</td></tr>', body)
        for name, body in tables.items()}
# 31 games, 7 of them with extra numbers; pairs for every main draw and the two lucky stars.
assert {name: len(r) for name, r in rows.items()} == {"numbers": 38, "pairs": 32, "consecutive": 38}, rows
games = {r[1] for r in rows["numbers"]}
assert len(games) == 31 and "USA: Florida Play4" in games, games
for name, table in rows.items():
    for marked, game, what, statistic, df, p, meaning in table:
        assert 0.0 <= float(p) <= 1.0 and int(df) > 0 and meaning, (name, game, p)
        # A row is marked low exactly when the p-value it shows is below 0.01.
        assert bool(marked) == (float(p) < 0.01), (name, game, p, marked)
low = sum(bool(r[0]) for t in rows.values() for r in t)
assert re.search(r'108 tests; %d with a p-value below 0.01' % low, results), results[:600]
PY
echo "ok: the fairness script wrote a complete page from 20,000 draws a game"
