#!/usr/bin/env bash
# The built program's command line with no display at all, as over ssh, in a
# script or in a package check: every option answers, bad input is refused with
# status 2, output that cannot be written ends with status 1, the JSON answers
# read back as JSON, and a start that needs a window says in one line that there
# is no display.
# A terminal command maps no window library, any number of lines streams out in
# the memory of one, and a reader that stops early stops the program at once.
# Usage: command_line_test.sh PROGRAM EXPECTED_VERSION_LINE
set -uo pipefail
ulimit -c 0 # a start that aborted would leave no core file behind
PROGRAM="$1"
EXPECTED="$2"
WORK="$(mktemp -d -t numbrio-command-line.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
# Kept lines go into the test's own data folder.
export XDG_DATA_HOME="$WORK/data"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
run() { headless "$PROGRAM" "$@"; }
json() { python3 -c "import json, sys; $1" "${@:2}"; }

# ---- Help and version
out="$(run --version 2>&1)" || fail "--version ended with status $?: $out"
[ "$(head -n 1 <<<"$out")" = "$EXPECTED" ] || fail "--version printed \"$out\""
out="$(run --help 2>&1)" || fail "--help ended with status $?"
for option in --help --version --draw --lines --any --favourite --exclude --list --odds --check --result --result-file --json --keep --history; do
    grep -q -- "$option" <<<"$out" || fail "--help does not list $option"
done

# ---- Bad input: status 2 and a message that names the fault
while IFS='|' read -r arguments message; do
    read -r -a words <<<"$arguments"
    err="$(run "${words[@]}" 2>&1 >/dev/null)"
    status=$?
    [ $status -eq 2 ] || fail "'$arguments' ended with status $status"
    grep -qF -- "$message" <<<"$err" || fail "'$arguments' said \"$err\""
done <<'CASES'
--colour|unknown option '--colour'
--draw nosuch|unknown lottery 'nosuch'; 'numbrio --list' shows every key
--odds nosuch --json|unknown lottery 'nosuch'
--odds|option '--odds' needs a lottery key
--draw uklotto --lines|option '--lines' needs a number of lines
--draw uklotto --lines 0|--lines needs a whole number from 1 to 10^18, not '0'
--draw uklotto --lines 1000000000000000001|--lines needs a whole number from 1 to 10^18, not '1000000000000000001'
--list -- uklotto|unexpected argument 'uklotto'
--draw uklotto --lines ten|not 'ten'
--draw --draw|option '--draw' given twice
--list --json --json|option '--json' given twice
--list --odds powerball|--draw, --list, --odds, --check and --history go one at a time
--lines 5|--lines goes with --draw
--json|--json goes with --draw, --list, --odds, --check or --history
--check euromillions|--check needs the result
--check nosuch --result 1|unknown lottery 'nosuch'
--check thunderball --result 1|the result '1' cannot be read: needs 5 main numbers, not 1
--result-file r.csv|--result-file goes with --check
--history nosuch|unknown lottery 'nosuch'
--list --keep|--keep goes with --draw
--list --any|--any goes with --draw
--draw --favourite 7|--favourite and --exclude go with --draw KEY, one lottery
--draw uklotto --any --exclude 3|--any goes without --favourite and --exclude
--draw uklotto --exclude|option '--exclude' needs numbers, such as 7,19 or 1-9
--draw uklotto --favourite 7,x|--favourite needs numbers such as 7,19 or 1-9, extra numbers after a '+', not '7,x'
--draw euromillions --exclude 1-46|EuroMillions needs 5 main numbers; only 4 are left after your exclusions.
--draw powerball --favourite +3|Powerball draws 1 extra number, so none can be a favourite.
--draw play4 --exclude 3|Florida Play4 may repeat a number within a line, so it takes no favourite or excluded numbers.
CASES

# ---- Check: lines from standard input against a typed result; a line it cannot read is status 2 with its number.
out="$(printf 'UK: Thunderball: 1 2 3 4 5 + 14\nUK: Thunderball: 1 2 3 6 7 + 1\n' |
    run --check thunderball --result "1 2 3 4 5 + 14" -)" || fail "--check ended with status $?: $out"
grep -qF 'UK: Thunderball: 1 2 3 4 5 + 14: matches 1 2 3 4 5 + 14: prize tier 5 Main Balls + Thunderball, 1 in 3,895,584' <<<"$out" ||
    fail "--check said \"$out\""
grep -qF 'UK: Thunderball: 1 2 3 6 7 + 1: matches 1 2 3: prize tier 3 Main Balls, 1 in 74' <<<"$out" || fail "--check said \"$out\""
err="$(printf 'UK: Thunderball: 1 2 3 4 5 + 14\nUK: Thunderball: 1 2 3\n' |
    run --check thunderball --result "1 2 3 4 5 + 14" - 2>&1 >/dev/null)"
status=$?
[ $status -eq 2 ] || fail "--check of an unreadable line ended with status $status"
[ "$err" = "numbrio: standard input: line 2: needs 5 main numbers, not 3" ] || fail "--check said \"$err\""
run --check thunderball --result "1 2 3 4 5 + 14" - --json </dev/null |
    json 'd = json.load(sys.stdin); assert d["lines"] == [] and d["result"]["extra"] == [14], d' ||
    fail "--check --json of no lines is not one document"

# ---- No window library for a terminal command: the loader maps the C++ runtime
# and libc, nothing of Qt, X11, Wayland, GL, fonts or ICU.
for arguments in "--version" "--help" "--draw euromillions" "--list --json" "--odds 649" "--frobnicate"; do
    read -r -a words <<<"$arguments"
    LD_DEBUG=files run "${words[@]}" >/dev/null 2>"$WORK/loaded"
    grep -q 'file=libc.so' "$WORK/loaded" || fail "LD_DEBUG shows no libraries for $arguments"
    loaded="$(sed -n 's/.*file=\([^ ]*\) .*/\1/p' "$WORK/loaded" | sort -u | tr '\n' ' ')"
    if grep -Eiq 'Qt6|X11|xcb|wayland|EGL|GL[A-Z]*\.so|fontconfig|freetype|harfbuzz|icu|glib|dbus' <<<"$loaded"; then
        fail "$arguments loaded $loaded"
    fi
done

# ---- Any number of lines, streamed: a reader that has enough ends the program at
# once, and a million lines take the memory of one.
out="$(timeout 10 bash -c '"$1" --draw euromillions --lines 1000000000000000000 | head -n 1' _ "$PROGRAM")" ||
    fail "a draw of 10^18 lines into head did not end at once"
grep -q '^Europe: EuroMillions: ' <<<"$out" || fail "the first of 10^18 lines was \"$out\""
# A sanitizer's quarantine keeps freed blocks for a while; without it the figure is
# the program's own.
peak_kb() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0" python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
}
one="$(peak_kb "$PROGRAM" --draw euromillions)"
million="$(peak_kb "$PROGRAM" --draw euromillions --lines 1000000)"
million_json="$(peak_kb "$PROGRAM" --draw euromillions --lines 1000000 --json)"
[ $((million - one)) -le 2048 ] && [ $((million_json - one)) -le 2048 ] ||
    fail "a million lines took ${million} kB (JSON ${million_json} kB) against ${one} kB for one"
# A million lines checked in the memory of ten.
run --draw euromillions --lines 1000000 >"$WORK/million.txt" || fail "--draw of a million lines failed"
head -n 10 "$WORK/million.txt" >"$WORK/ten.txt"
check=(--check euromillions --result "12 19 23 33 41 + 3 8")
[ "$("$PROGRAM" "${check[@]}" "$WORK/million.txt" | wc -l)" -eq 1000001 ] || fail "--check of a million lines missed some"
ten="$(peak_kb "$PROGRAM" "${check[@]}" "$WORK/ten.txt")"
million="$(peak_kb "$PROGRAM" "${check[@]}" "$WORK/million.txt")"
million_json="$(peak_kb "$PROGRAM" "${check[@]}" --json "$WORK/million.txt")"
[ $((million - ten)) -le 2048 ] && [ $((million_json - ten)) -le 2048 ] ||
    fail "checking a million lines took ${million} kB (JSON ${million_json} kB) against ${ten} kB for ten"
rm -f "$WORK/million.txt" "$WORK/ten.txt"

# ---- Draws of one lottery
out="$(run --draw euromillions --lines 10)" || fail "--draw euromillions --lines 10 ended with status $?"
[ "$(grep -c '^Europe: EuroMillions: [0-9 ]* + [0-9]* [0-9]*$' <<<"$out")" -eq 10 ] ||
    fail "--draw euromillions --lines 10 printed \"$out\""
run --draw euromillions --lines 10 --json >"$WORK/draws.json" || fail "--draw --json ended with status $?"
json '
draws = json.load(open(sys.argv[1]))["draws"]
assert len(draws) == 10, draws
for d in draws:
    assert d["key"] == "euromillions" and d["title"] == "Europe: EuroMillions", d
    assert len(d["main"]) == 5 and all(type(n) is int and 1 <= n <= 50 for n in d["main"]), d
    assert d["main"] == sorted(set(d["main"])), d
    assert len(d["extra"]) == 2 and d["extra"][0] < d["extra"][1] <= 9, d
' "$WORK/draws.json" || fail "the draws' JSON: $(cat "$WORK/draws.json")"

# ---- Kept lines: only --keep keeps; --history gives them back oldest first, as drawn
DB="$XDG_DATA_HOME/numbrio/numbrio.db"
run --draw euromillions --lines 5 >/dev/null || fail "--draw ended with status $?"
[ ! -e "$DB" ] || fail "a draw without --keep made $DB"
out="$(run --history)" && [ -z "$out" ] || fail "--history with nothing kept printed \"$out\" or failed"
# --check KEY without a file checks the kept lines: none kept is said, and no fault.
err="$(run --check euromillions --result "12 19 23 33 41 + 3 8" 2>&1 >"$WORK/check.out")" ||
    fail "--check with nothing kept ended with status $?: $err"
[ "$(cat "$WORK/check.out")" = "Result: Europe: EuroMillions: 12 19 23 33 41 + 3 8" ] &&
    [ "$err" = "numbrio: no line of Europe: EuroMillions is kept; '--draw euromillions --keep' keeps the lines it draws" ] ||
    fail "--check with nothing kept printed \"$(cat "$WORK/check.out")\" and said \"$err\""
[ ! -e "$DB" ] || fail "--check with nothing kept made $DB"
kept="$(run --draw euromillions --lines 3 --keep)" || fail "--draw --keep ended with status $?"
kept="$kept"$'\n'"$(run --draw powerball --keep --json | json '
d = json.load(sys.stdin)["draws"][0]
print(d["title"] + ": " + " ".join(map(str, d["main"])) + " + " + " ".join(map(str, d["extra"])))')"
[ "$(run --history)" = "$kept" ] || fail "--history printed \"$(run --history)\", not the kept \"$kept\""
[ "$(run --history powerball)" = "$(tail -n 1 <<<"$kept")" ] || fail "--history powerball printed another line"
run --history --json | json '
draws = json.load(sys.stdin)["draws"]
assert [d["key"] for d in draws] == ["euromillions"] * 3 + ["powerball"], draws
assert all(d["from"] == "terminal" and d["drawn"].endswith("Z") for d in draws), draws
' || fail "--history --json: $(run --history --json)"
[ "$(stat -c %a "$XDG_DATA_HOME/numbrio")" = 700 ] || fail "the data folder is not the user's alone"

# The kept lines of one game checked against a result: the first kept line's own
# numbers win the top prize; a typed result has no date, so every line is checked.
first="$(head -n 1 <<<"$kept")"
drawn="${first#Europe: EuroMillions: }"
out="$(run --check euromillions --result "$drawn")" || fail "--check of the kept lines ended with status $?: $out"
[ "$(head -n 1 <<<"$out")" = "Result: Europe: EuroMillions: $drawn" ] || fail "--check of the kept lines printed \"$out\""
json '
checked, kept = sys.argv[1].splitlines()[1:], sys.argv[2].splitlines()[:3]
assert len(checked) == 3 and all(c.startswith(k + ": matches ") for c, k in zip(checked, kept))' "$out" "$kept" ||
    fail "--check did not check the three kept EuroMillions lines, oldest first: \"$out\""
grep -qxF "$first: matches $drawn: prize tier 5 Main Balls + 2 Lucky Stars, 1 in 76,275,360" <<<"$out" ||
    fail "the kept line checked against its own numbers: \"$out\""
run --check euromillions --result "$drawn" --json | json '
d = json.load(sys.stdin)
assert [l["text"] for l in d["lines"]] == sys.argv[1].splitlines()[:3], d
assert d["lines"][0]["outcome"] == "prize" and d["lines"][0]["tier"] == 1, d
assert all(l["drawn"].endswith("Z") and "line" not in l for l in d["lines"]), d
' "$kept" || fail "--check --json of the kept lines: $(run --check euromillions --result "$drawn" --json)"
# A result with a date: lines drawn on a later day are not checked against it.
csv_result() { # DATE
    printf 'Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2\n%s,%s\n' "$1" \
        "$(tr ' ' ',' <<<"${drawn/ + /,}")" >"$WORK/result.csv"
}
csv_result 2020-01-03
out="$(run --check euromillions --result-file "$WORK/result.csv")" || fail "--check of an older result ended with status $?"
[ "$(grep -c ': not checked: drawn after the result$' <<<"$out")" -eq 3 ] ||
    fail "lines kept after a draw of 2020 were checked against it: \"$out\""
csv_result 2099-12-31
run --check euromillions --result-file "$WORK/result.csv" | grep -qxF "$first: matches $drawn: prize tier 5 Main Balls + 2 Lucky Stars, 1 in 76,275,360" ||
    fail "a line kept before the draw's day was not checked: $(run --check euromillions --result-file "$WORK/result.csv")"
# A result it cannot read is status 2 before the database is read.
err="$(run --check euromillions --result "1 2 3" 2>&1 >/dev/null)"
[ $? -eq 2 ] && [ "$err" = "numbrio: the result '1 2 3' cannot be read: needs 5 main numbers, not 3" ] ||
    fail "a result it cannot read said \"$err\""

# A hundred thousand kept lines stream out in the memory of a few.
run --draw uklotto --lines 100000 --keep >/dev/null || fail "keeping 100,000 lines ended with status $?"
XDG_DATA_HOME="$WORK/few" run --draw uklotto --keep >/dev/null
few="$(XDG_DATA_HOME="$WORK/few" peak_kb "$PROGRAM" --history)"
many="$(peak_kb "$PROGRAM" --history)"
many_json="$(peak_kb "$PROGRAM" --history --json)"
[ "$(run --history | wc -l)" -eq 100004 ] || fail "--history did not list all 100,004 lines"
[ $((many - few)) -le 6144 ] && [ $((many_json - few)) -le 6144 ] ||
    fail "--history of 100,004 lines took ${many} kB (JSON ${many_json} kB) against ${few} kB for one"
# So are they checked.
check_kept=(--check uklotto --result "1 2 3 4 5 6 + 7")
few="$(XDG_DATA_HOME="$WORK/few" peak_kb "$PROGRAM" "${check_kept[@]}")"
many="$(peak_kb "$PROGRAM" "${check_kept[@]}")"
many_json="$(peak_kb "$PROGRAM" "${check_kept[@]}" --json)"
[ "$(run "${check_kept[@]}" | wc -l)" -eq 100001 ] || fail "--check did not check all 100,000 kept lines"
[ $((many - few)) -le 6144 ] && [ $((many_json - few)) -le 6144 ] ||
    fail "--check of 100,000 kept lines took ${many} kB (JSON ${many_json} kB) against ${few} kB for one"

# A database that cannot be used: status 1 and one line with the file and the reason.
db_fault() { # WHAT EXPECTED_REASON ARGUMENTS...
    local what="$1" reason="$2" err status
    shift 2
    err="$("$@" 2>&1 >"$WORK/fault.out")"
    status=$?
    [ $status -eq 1 ] || fail "$what: status $status"
    [ "$(wc -l <<<"$err")" -eq 1 ] && grep -qF -- "$reason" <<<"$err" || fail "$what said \"$err\""
    [ ! -s "$WORK/fault.out" ] || fail "$what printed $(cat "$WORK/fault.out")"
}
mkdir -p "$WORK/folder/numbrio/numbrio.db"
db_fault "a folder in place of the database" "numbrio.db, which is not a file: Is a directory" \
    env XDG_DATA_HOME="$WORK/folder" "$PROGRAM" --history
db_fault "a folder in place of the database, --keep" "Is a directory" \
    env XDG_DATA_HOME="$WORK/folder" "$PROGRAM" --draw uklotto --keep
db_fault "a folder in place of the database, --check" "Is a directory" \
    env XDG_DATA_HOME="$WORK/folder" "$PROGRAM" --check uklotto --result "1 2 3 4 5 6 + 7"
# A damaged file is set aside and told; its lines are not checked, and that is a fault.
mkdir -p "$WORK/damaged/numbrio"
head -c 8192 /dev/urandom >"$WORK/damaged/numbrio/numbrio.db"
err="$(XDG_DATA_HOME="$WORK/damaged" run --check uklotto --result "1 2 3 4 5 6 + 7" 2>&1 >/dev/null)"
[ $? -eq 1 ] && grep -qF "the kept lines were damaged: they were moved to" <<<"$err" ||
    fail "--check of a damaged database said \"$err\""
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null; then
    chmod 755 "$WORK" "$XDG_DATA_HOME" "$XDG_DATA_HOME/numbrio"
    cp -a "$XDG_DATA_HOME" "$WORK/locked"
    as_nobody() { runuser -u nobody -- env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
    db_fault "a database nobody may write" "may not be written" \
        as_nobody env XDG_DATA_HOME="$XDG_DATA_HOME" "$PROGRAM" --draw uklotto --keep
    chmod 000 "$DB"
    db_fault "a database nobody may read" "Permission denied" \
        as_nobody env XDG_DATA_HOME="$XDG_DATA_HOME" "$PROGRAM" --history
    db_fault "a database nobody may read, --check" "Permission denied" \
        as_nobody env XDG_DATA_HOME="$XDG_DATA_HOME" "$PROGRAM" --check uklotto --result "1 2 3 4 5 6 + 7"
    chmod 644 "$DB"
fi
# Another program holding the database longer than the 5 s a writer waits.
python3 -c '
import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN EXCLUSIVE")
print("held", flush=True)
time.sleep(9)' "$DB" >"$WORK/held" &
holder=$!
for _ in $(seq 100); do [ -s "$WORK/held" ] && break; sleep 0.1; done
db_fault "a database held by another program" "which another program holds" run --draw uklotto --keep
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
# ---- Numbers of the player's for one call: favourites in every line, excluded in none
run --draw euromillions --favourite 7,19+3 --exclude 1-6,8,9,20-40+4-8 --lines 200 --json >"$WORK/mine.json" ||
    fail "--favourite and --exclude ended with status $?"
json '
draws = json.load(open(sys.argv[1]))["draws"]
assert len(draws) == 200
for d in draws:
    assert 7 in d["main"] and 19 in d["main"] and 3 in d["extra"], d
    assert not set(d["main"]) & (set(range(1, 10)) - {7} | set(range(20, 41))), d
    assert not set(d["extra"]) & set(range(4, 9)), d
    assert d["main"] == sorted(set(d["main"])) and d["extra"] == sorted(set(d["extra"])), d
    assert d["numbers"] == {"from": "command line", "favourite": [7, 19], "exclude": [1, 2, 3, 4, 5, 6, 8, 9] + list(range(20, 41)),
                            "extra_favourite": [3], "extra_exclude": [4, 5, 6, 7, 8]}, d["numbers"]
' "$WORK/mine.json" || fail "the draws with numbers for one call: $(head -c 600 "$WORK/mine.json")"
out="$(run --draw uklotto --exclude 1-43)" || fail "--exclude 1-43 ended with status $?"
[ "$out" = "UK: National Lotto: 44 45 46 47 48 49" ] || fail "six numbers left drew \"$out\""

# ---- The list and the odds, as text and as JSON, tell the same
run --list >"$WORK/list.txt" || fail "--list ended with status $?"
run --list --json >"$WORK/list.json" || fail "--list --json ended with status $?"
json '
games = json.load(open(sys.argv[1]))["games"]
keys = [line.split()[0] for line in open(sys.argv[2], encoding="utf-8")]
assert [g["key"] for g in games] == keys and len(keys) == 31, keys
for g, line in zip(games, open(sys.argv[2], encoding="utf-8")):
    assert g["title"] in line and line.rstrip("\n").endswith(g["shape"]), (g, line)
play4 = next(g for g in games if g["key"] == "play4")
assert play4["main"] == {"count": 4, "lower": 0, "upper": 9, "repeats": True, "ascending": False}, play4
assert play4["extra"] is None and games[1]["extra"] == {"count": 2, "lower": 1, "upper": 9}, games[1]
' "$WORK/list.json" "$WORK/list.txt" || fail "--list and --list --json differ"
run --odds powerball >"$WORK/odds.txt" || fail "--odds powerball ended with status $?"
run --odds powerball --json >"$WORK/odds.json" || fail "--odds powerball --json ended with status $?"
json '
odds = json.load(open(sys.argv[1]))
text = open(sys.argv[2], encoding="utf-8").read().splitlines()
assert odds["title"] == "USA: Powerball" == text[0], text[0]
assert len(odds["tiers"]) == 9 and odds["tiers"][0]["one_in"] == 146107962, odds["tiers"][0]
rows = text[text.index(next(l for l in text if l.startswith("Match "))) + 1:]
for tier, row in zip(odds["tiers"], rows):
    assert row.startswith(tier["match"] + " ") and row.endswith(" " + tier["odds"]), (tier, row)
assert rows[-1].startswith("Overall odds of a prize ") and rows[-1].endswith("1 in 36"), rows[-1]
assert odds["overall"] == {"text": "Overall odds of a prize", "odds": "1 in 36", "one_in": 36}
' "$WORK/odds.json" "$WORK/odds.txt" || fail "--odds powerball and its JSON differ"

# ---- A draw of the played lotteries reads the program's settings file and changes nothing
FOLDER="$WORK/program"
mkdir "$FOLDER"
cp "$PROGRAM" "$FOLDER/numbrio"
cp "$(dirname "$PROGRAM")/numbrio-window" "$FOLDER/numbrio-window"
{
    printf '[lotteryvisible]\r\n'
    for key in uklotto euromillions thunderball play4 powerball; do printf '%s=1\r\n' "$key"; done
    printf '[lotteryorder]\r\nuklotto=2\r\neuromillions=-1\r\nthunderball=0\r\nplay4=1\r\npowerball=3\r\n'
} >"$FOLDER/Numbrio.ini"
sed -i 's/^euromillions=1/euromillions=0/' "$FOLDER/Numbrio.ini"
before="$(cd "$FOLDER" && ls -la --time-style=full-iso && md5sum Numbrio.ini)"
out="$(headless "$FOLDER/numbrio" --draw --lines 2)" || fail "--draw ended with status $?"
titles="$(sed 's/: [^:]*$//' <<<"$out" | tr '\n' '|')"
[ "$titles" = "UK: Thunderball|UK: Thunderball|USA: Florida Play4|USA: Florida Play4|UK: National Lotto|UK: National Lotto|USA: Powerball|USA: Powerball|" ] ||
    fail "--draw drew \"$out\""
headless "$FOLDER/numbrio" --draw --json | json '
assert [d["key"] for d in json.load(sys.stdin)["draws"]] == ["thunderball", "play4", "uklotto", "powerball"]
' || fail "--draw --json drew other lotteries"
[ "$(cd "$FOLDER" && ls -la --time-style=full-iso && md5sum Numbrio.ini)" = "$before" ] ||
    fail "--draw changed the program folder"
# Stored numbers are followed by --draw, whether of one lottery or the played ones,
# and left aside with --any; an entry a game cannot take is told once and ignored.
printf '[mynumbers]\r\nuklotto=exclude 1-43\r\nthunderball=favourite 1-5\r\n' >>"$FOLDER/Numbrio.ini"
out="$(headless "$FOLDER/numbrio" --draw uklotto --lines 3 2>"$WORK/err")" || fail "--draw with stored numbers ended with status $?"
[ "$out" = "$(printf 'UK: National Lotto: 44 45 46 47 48 49\n%.0s' 1 2 3)" ] || fail "the stored numbers drew \"$out\""
out="$(headless "$FOLDER/numbrio" --draw --json 2>"$WORK/err")" || fail "--draw with a refused entry ended with status $?"
[ "$(cat "$WORK/err")" = "numbrio: Your numbers for Thunderball in the settings file are ignored: Thunderball draws 5 main numbers, so at most 4 can be favourites." ] ||
    fail "a refused entry was told as \"$(cat "$WORK/err")\""
json '
draws = {d["key"]: d for d in json.load(sys.stdin)["draws"]}
assert draws["uklotto"]["main"] == [44, 45, 46, 47, 48, 49] and draws["uklotto"]["numbers"]["from"] == "settings", draws["uklotto"]
assert "numbers" not in draws["thunderball"] and "numbers" not in draws["powerball"], draws
' <<<"$out" || fail "--draw --json with stored numbers: $out"
headless "$FOLDER/numbrio" --draw uklotto --any --lines 50 --json | json '
draws = json.load(sys.stdin)["draws"]
assert all("numbers" not in d for d in draws) and any(min(d["main"]) < 44 for d in draws), draws[0]
' || fail "--any followed the stored numbers"
printf '[lotteryvisible]\n' >"$FOLDER/Numbrio.ini"
err="$(headless "$FOLDER/numbrio" --draw 2>&1 >/dev/null)"
[ $? -eq 1 ] || fail "--draw with nothing played did not end with status 1"
grep -q "no lottery is played" <<<"$err" || fail "--draw with nothing played said \"$err\""

# A program folder the user may not write in (an install for every user): the draw
# reads the user's own copy, or the installed file before the first start has made
# one, and makes no folder and no copy.
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null; then
    chmod 755 "$WORK"
    mkdir "$WORK/home"
    chown nobody "$WORK/home"
    printf '[lotteryvisible]\nuklotto=1\npowerball=1\n[lotteryorder]\nuklotto=1\npowerball=0\n' >"$FOLDER/Numbrio.ini"
    as_user() { runuser -u nobody -- env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME HOME="$WORK/home" "$@"; }
    out="$(as_user "$FOLDER/numbrio" --draw | sed 's/: [^:]*$//' | tr '\n' '|')"
    [ "$out" = "USA: Powerball|UK: National Lotto|" ] || fail "a user's first --draw drew \"$out\""
    [ -z "$(ls -A "$WORK/home")" ] || fail "--draw made $(find "$WORK/home")"
    mkdir -p "$WORK/home/.config/numbrio"
    printf '[lotteryvisible]\nthunderball=1\n[lotteryorder]\nthunderball=0\n' >"$WORK/home/.config/numbrio/Numbrio.ini"
    chown -R nobody "$WORK/home"
    out="$(as_user "$FOLDER/numbrio" --draw | sed 's/: [^:]*$//')"
    [ "$out" = "UK: Thunderball" ] || fail "--draw did not read the user's own settings: \"$out\""
fi

# ---- Output that cannot be written is a failure, not a success
if [ -w /dev/full ]; then
    for arguments in "--version" "--draw euromillions --lines 1000" "--list --json" "--odds 649"; do
        read -r -a words <<<"$arguments"
        out="$(run "${words[@]}" 2>&1 >/dev/full)"
        status=$?
        [ $status -eq 1 ] || fail "$arguments into a full device ended with status $status"
        grep -q "cannot write to standard output" <<<"$out" || fail "a full device said \"$out\""
    done
fi

# ---- The window program is the one beside numbrio, whatever PATH says
mkdir "$WORK/decoy"
printf '#!/bin/sh\necho decoy\n' >"$WORK/decoy/numbrio-window"
chmod +x "$WORK/decoy/numbrio-window"
mkdir "$WORK/alone"
cp "$PROGRAM" "$WORK/alone/numbrio"
err="$(cd "$WORK/decoy" && PATH="$WORK/decoy:$PATH" headless "$WORK/alone/numbrio" 2>&1)"
[ $? -eq 1 ] || fail "a numbrio without its window program did not end with status 1: $err"
[ "$err" = "numbrio: cannot start the window program $WORK/alone/numbrio-window: No such file or directory" ] ||
    fail "a numbrio without its window program said \"$err\""

# ---- No window system for the window: one line naming Qt's cause, status 1, nothing made
ADVICE="run it in a desktop session, or use --help"
rm -f "$FOLDER/Numbrio.ini"
free_display=""
for n in $(seq 170 299); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        free_display=":$n"
        break
    fi
done
mkdir -m 700 "$WORK/runtime"
# expect_start_failure LABEL FOLDER EXPECTED [NAME=VALUE...]: the window program of
# FOLDER, started without a display, ends with status 1 saying EXPECTED and nothing else.
expect_start_failure() {
    local label="$1" folder="$2" expected="$3"
    shift 3
    local before err status
    before="$(ls -A "$folder" | tr '\n' ' ')"
    err="$(timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY HOME="$WORK" \
        XDG_RUNTIME_DIR="$WORK/runtime" "$@" "$folder/numbrio" 2>&1 >"$WORK/stdout")"
    status=$?
    [ $status -eq 1 ] || fail "$label: ended with status $status: $err"
    [ "$err" = "$expected" ] || fail "$label: said \"$err\", not \"$expected\""
    [ ! -s "$WORK/stdout" ] || fail "$label: printed \"$(cat "$WORK/stdout")\""
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "$before" ] || fail "$label: left $(ls -A "$folder")"
}
while IFS='|' read -r label expected settings; do
    read -r -a assignments <<<"$settings"
    expect_start_failure "$label" "$FOLDER" "$expected" "${assignments[@]}"
done <<CASES
no display at all|numbrio: cannot open an X display: DISPLAY is not set; $ADVICE|
an X display nobody serves|numbrio: cannot open display $free_display; $ADVICE|DISPLAY=$free_display
X11 asked for without a display|numbrio: cannot open an X display: DISPLAY is not set; $ADVICE|QT_QPA_PLATFORM=xcb
a Wayland display nobody serves|numbrio: cannot open Wayland display numbrio-nobody-$$ (No such file or directory); $ADVICE|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=numbrio-nobody-$$
Wayland then X11, neither there|numbrio: cannot open Wayland display numbrio-nobody-$$ (No such file or directory), and cannot open display $free_display; $ADVICE|QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=numbrio-nobody-$$ DISPLAY=$free_display
CASES

# A platform name Qt has no plugin of: the ones it has are named.
err="$(env -u DISPLAY QT_QPA_PLATFORM=nosuch XDG_RUNTIME_DIR="$WORK/runtime" "$FOLDER/numbrio" 2>&1)"
[[ "$err" == 'numbrio: could not find the Qt platform plugin "nosuch"; the installed ones are '*xcb* ]] ||
    fail "an unknown platform said \"$err\""

# A display that is there but turns the program away: an X server that wants a
# cookie the program does not have.
mkdir "$WORK/refusing"
xauth -q -f "$WORK/refusing/cookies" add "$free_display" . "$(mcookie)" 2>/dev/null
Xvfb "$free_display" -auth "$WORK/refusing/cookies" -nolisten tcp -screen 0 320x240x24 >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$WORK"' EXIT
deadline=$((SECONDS + 30))
until XAUTHORITY="$WORK/refusing/cookies" xwininfo -display "$free_display" -root >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] && kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
done
expect_start_failure "a display that refuses" "$FOLDER" \
    "numbrio: cannot open display $free_display (Authorization required, but no authorization protocol specified); $ADVICE" \
    DISPLAY="$free_display"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null

# A platform whose plugin is not installed: Qt looks for plugins where qt.conf
# beside the program says, an empty folder here.
mkdir -p "$WORK/noplugin/plugins/platforms"
cp "$FOLDER/numbrio" "$FOLDER/numbrio-window" "$WORK/noplugin/"
printf '[Paths]\nPlugins=%s\n' "$WORK/noplugin/plugins" >"$WORK/noplugin/qt.conf"
while IFS='|' read -r platform package; do
    expect_start_failure "the $platform plugin missing" "$WORK/noplugin" \
        "numbrio: could not find the Qt platform plugin \"$platform\"; install $package" \
        QT_QPA_PLATFORM="$platform" WAYLAND_DISPLAY=wayland-0
done <<'CASES'
wayland|qt6-wayland
xcb|qt6-qpa-plugins
CASES
echo "ok: every option, bad input, unwritable output and no display, without a display"
