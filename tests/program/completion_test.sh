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

# File names are offered where a file goes.
WORK="$(mktemp -d -t numbrio-completion.XXXXXX)" || fail "no temporary folder"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || fail "cannot enter $WORK"
touch check-results-fixture-name.csv check-lines-fixture-name.txt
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
numbrio --check thunder|thunderball 
numbrio --che|--check 
numbrio --check euromillions --result-f|--result-file 
numbrio --check euromillions --result |
numbrio --check euromillions --result-file check-results-fixture-n|check-results-fixture-name.csv 
numbrio --check euromillions --result "1 2 3 4 5 + 1 2" check-lines-fixture-n|check-lines-fixture-name.txt 
numbrio --his|--history 
numbrio --history thun|thunderball 
numbrio --draw uklotto --ke|--keep 
numbrio --draw euromillions --fav|--favourite 
numbrio --draw euromillions --favourite |
numbrio --draw euromillions --exclude |
numbrio --draw --a|--any 
CASES
[ "$(offered numbrio --draw = thunder)" = "thunderball " ] || fail "--draw=thunder offered the wrong keys"
[ "$(offered numbrio --draw "" | wc -w)" -eq 31 ] || fail "--draw offered not the 31 keys"

# The options offered are the ones the program's help lists.
listed="$("$PROGRAM" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')"
[ "$(offered numbrio --)" = "$listed" ] ||
    fail "completion offers \"$(offered numbrio --)\", the help lists \"$listed\""

# zsh and fish: each script reads, and names every option the help lists; fish,
# which completes without a terminal, offers the keys and options as bash does.
FOLDER="$(dirname "$SCRIPT")"
zsh -n "$FOLDER/_numbrio" || fail "the zsh completion does not read"
fish --no-execute "$FOLDER/numbrio.fish" || fail "the fish completion does not read"
for option in $listed; do
    grep -qF -- "$option" "$FOLDER/_numbrio" || fail "the zsh completion does not offer $option"
    grep -qE -- "-l ${option#--}( |\$)" "$FOLDER/numbrio.fish" || fail "the fish completion does not offer $option"
done
fish_offered() { fish --no-config -c "source '$FOLDER/numbrio.fish'; complete -C '$1'" | cut -f1 | sort | tr '\n' ' '; }
[ "$(fish_offered 'numbrio --check thunder')" = "thunderball " ] || fail "fish offered \"$(fish_offered 'numbrio --check thunder')\" after --check"
[ "$(fish_offered 'numbrio --result-f')" = "--result-file " ] || fail "fish offered \"$(fish_offered 'numbrio --result-f')\""
while IFS='|' read -r line expected; do
    got="$(fish_offered "$line")"
    [ "$got" = "$expected" ] || fail "fish: '$line' offered \"$got\", not \"$expected\""
done <<'CASES'
numbrio --hist|--history 
numbrio --history thun|thunderball 
numbrio --draw uklotto --ke|--keep 
CASES
fished="$(fish_offered 'numbrio --draw euromillions --ex')"
[ "$fished" = "--exclude " ] || fail "fish completed '--ex' as \"$fished\""
echo "ok: bash, zsh and fish completion of options and lottery keys"
