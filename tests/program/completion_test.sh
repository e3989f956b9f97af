#!/usr/bin/env bash
# The bash completion as a user meets it: the function the script registers for
# numbrio, run on a few half-typed command lines with the built program first in
# PATH, offers the options and the lottery keys; the options it knows are the ones
# --help lists.
# Usage: completion_test.sh COMPLETION_SCRIPT PROGRAM
set -uo pipefail
SCRIPT="$1"
PROGRAM="$2"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
PATH="$(dirname "$PROGRAM"):$PATH"
# shellcheck source=/dev/null
source "$SCRIPT"
[ "$(complete -p numbrio 2>/dev/null)" = "complete -F _numbrio numbrio" ] ||
    fail "the script registers no completion for numbrio"

# offered WORD...: what completing the last word offers, sorted, on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _numbrio numbrio "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

while IFS='|' read -r line expected; do
    read -r -a words <<<"$line"
    [[ $line == *' ' ]] && words+=("")
    got="$(offered "${words[@]}")"
    [ "$got" = "$expected" ] || fail "'$line' offered \"$got\", not \"$expected\""
done <<'CASES'
numbrio --dr|--draw 
numbrio --draw eurom|euromillions 
numbrio --odds power|powerball 
numbrio --odds mega|megabucks megamillions megamoney 
numbrio --draw euromillions --li|--lines --list 
numbrio --lines |
numbrio --his|--history 
numbrio --history thun|thunderball 
numbrio --draw uklotto --ke|--keep 
CASES
[ "$(offered numbrio --draw = thunder)" = "thunderball " ] || fail "--draw=thunder offered the wrong keys"
[ "$(offered numbrio --draw "" | wc -w)" -eq 31 ] || fail "--draw offered not the 31 keys"

# The options offered are the ones the program's help lists.
listed="$("$PROGRAM" --help | grep -oE -- '--[a-z]+' | sort -u | tr '\n' ' ')"
[ "$(offered numbrio --)" = "$listed" ] ||
    fail "completion offers \"$(offered numbrio --)\", the help lists \"$listed\""
echo "ok: bash completion of options and lottery keys"

# fish, where installed: the keys after the options that take one, from the script beside this one.
FOLDER="$(dirname "$SCRIPT")"
if command -v fish >/dev/null; then
    fish_offered() {
        fish --no-config -c "source '$FOLDER/numbrio.fish'; complete -C '$1'" | cut -f1 | sort | tr '\n' ' '
    }
    while IFS='|' read -r line expected; do
        got="$(fish_offered "$line")"
        [ "$got" = "$expected" ] || fail "fish: '$line' offered \"$got\", not \"$expected\""
    done <<'CASES'
numbrio --hist|--history 
numbrio --history thun|thunderball 
numbrio --draw uklotto --ke|--keep 
numbrio --odds power|powerball 
CASES
    echo "ok: fish completion of the options and lottery keys"
else
    echo "fish is not installed: its completion was not tried"
fi
