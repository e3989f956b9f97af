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
numbrio --draw euromillions --fav|--favourite 
numbrio --draw euromillions --favourite |
numbrio --draw euromillions --exclude |
numbrio --draw --a|--any 
CASES
[ "$(offered numbrio --draw = thunder)" = "thunderball " ] || fail "--draw=thunder offered the wrong keys"
[ "$(offered numbrio --draw "" | wc -w)" -eq 31 ] || fail "--draw offered not the 31 keys"

# The options offered are the ones the program's help lists.
listed="$("$PROGRAM" --help | grep -oE -- '--[a-z]+' | sort -u | tr '\n' ' ')"
[ "$(offered numbrio --)" = "$listed" ] ||
    fail "completion offers \"$(offered numbrio --)\", the help lists \"$listed\""

# zsh's script is checked for an entry of each option the help lists; fish's is run.
folder="$(dirname "$SCRIPT")"
for option in $listed; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$folder/_numbrio" || fail "the zsh completion lacks $option"
    grep -qE -- "-l ${option#--}( |\$)" "$folder/numbrio.fish" || fail "the fish completion lacks $option"
done
if command -v fish >/dev/null; then
    fished="$(fish --no-config -c "source '$folder/numbrio.fish'; complete -C 'numbrio --draw euromillions --ex'" | cut -f1)"
    [ "$fished" = "--exclude" ] || fail "fish completed '--ex' as \"$fished\""
fi
echo "ok: bash completion of options and lottery keys; zsh and fish know every option"
