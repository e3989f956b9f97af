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
def marked(text, part):
    begin, end = "<!-- %s: written by scripts/fairness.sh -->\n" % part, "<!-- end of %s -->" % part
    return text.index(begin), text.index(begin) + len(begin), text.index(end)
# The verdict comes first, before any of the page's headings, and the text around
# both parts is the source page's own.
(vb, vs, ve), (rb, rs, re_), (mb, ms, me) = (marked(page, "verdict"), marked(page, "results"),
                                            marked(page, "mine"))
(svb, svs, sve), (srb, srs, sre), (smb, sms, sme) = (marked(source, "verdict"), marked(source, "results"),
                                                    marked(source, "mine"))
assert page[:vs] == source[:svs] and page[ve:rs] == source[sve:srs] and page[re_:ms] == source[sre:sms]
assert page[me:] == source[sme:]
# The draws under a player's numbers: the count, and every favourite in every line.
mine = page[ms:me]
assert "20,000 draws of each game below" in mine and "every line held each favourite" in mine, mine[:400]
assert "<h2" not in page[:vb]
verdict, results = page[vs:ve], page[rs:re_]
made = re.search(r'Made on (\S+) with Lottery Numbrio (.*?): 20,000 draws of each of the 31 games', results)
assert made and made.group(1) == today and made.group(2) == version, results[:400]
# Each table in a box of its own that scrolls, named by its caption, reachable by keyboard.
tables = dict(re.findall(r'<div class="scroll" role="region" tabindex="0" aria-labelledby="(\w+)-caption">\n'
                         r'<table class="results" id="\1">\n<caption id="\1-caption">[^<]+</caption>\n'
                         r'(.*?)</table>\n</div>', results, re.S))
assert len(tables) == results.count("<table"), results
rows = {name: re.findall(r'<tr( class="low")?><td>(.*?)</td><td>(.*?)</td><td>([\d.]+)</td>'
                         r'<td>(\d+)</td><td>(\d\.\d+|below 0\.000001)</td><td>(.*?)</td></tr>', body)
        for name, body in tables.items()}
# 31 games, 7 of them with extra numbers; pairs for every main draw and the two lucky stars.
assert {name: len(r) for name, r in rows.items()} == {"numbers": 38, "pairs": 32, "consecutive": 38}, rows
games = {r[1] for r in rows["numbers"]}
assert len(games) == 31 and "USA: Florida Play4" in games, games
# A range never breaks after its dash.
assert all(re.fullmatch(r'(main|extra), <span class="range">\d+&ndash;\d+</span>.*', r[2])
           for t in rows.values() for r in t), rows["numbers"][:3]
fair = verdict.startswith('<p class="verdict fair"><strong>Verdict: as a fair draw gives.</strong>')
assert fair or verdict.startswith('<p class="verdict unfair"><strong>Verdict: worth a second run.</strong>'), verdict
ks = re.search(r'Kolmogorov&ndash;Smirnov test against the uniform distribution: '
               r'D&nbsp;=&nbsp;(0\.\d{3}), p&nbsp;=&nbsp;(\d\.\d+|below 0\.000001)\)', verdict)
assert ks and (ks.group(2).startswith("below") or float(ks.group(2)) <= 1.0), verdict
for name, table in rows.items():
    for low, game, what, statistic, df, p, meaning in table:
        value = 0.0 if p.startswith("below") else float(p)
        assert 0.0 <= value <= 1.0 and int(df) > 0, (name, game, p)
        # A row is marked low exactly when the p-value it shows is below 0.01, and
        # asks for a second run only when the verdict does.
        assert bool(low) == (value < 0.01), (name, game, p, low)
        assert meaning == ("as a fair draw gives" if not low else
                           "low, as about one test in a hundred is by chance" if fair else
                           "low: worth a second run"), (name, game, p, meaning)
mine_rows = re.findall(r'<tr( class="low")?><td>(.*?)</td><td>(.*?)</td><td>([\d.]+)</td>'
                       r'<td>(\d+)</td><td>(\d\.\d+|below 0\.000001)</td><td>(.*?)</td></tr>', mine)
assert len(mine_rows) == 6, mine
low = sum(bool(r[0]) for t in rows.values() for r in t)
low_on_page = low + sum(bool(r[0]) for r in mine_rows)
count = {0: "none is", 1: "1 is"}.get(low_on_page, "%d are" % low_on_page)
assert "the 114 p-values on this page are " in verdict, verdict
assert "%s below 0.01, where chance alone gives about 1.1" % count in verdict, verdict
assert re.search(r'114 tests; %d with a p-value below 0.01' % low_on_page, results), results[:600]
assert not re.search(r'\d[eE][+-]?\d', page[vs:re_]), "a p-value with an exponent"
PY
echo "ok: the fairness script wrote a complete page from 20,000 draws a game"
