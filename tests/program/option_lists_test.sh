#!/usr/bin/env bash
# Every list of the terminal's options names the options of the program's own table,
# no more and no fewer: --help (made from the table), the bash, zsh and fish
# completions, each run in its real shell as a user meets it, and the manual page's
# OPTIONS. The zsh and fish completions also offer the lottery keys.
# Usage: option_lists_test.sh COMPLETION_FOLDER MANUAL_PAGE PROGRAM
set -uo pipefail
FOLDER="$1"
MANUAL="$2"
PROGRAM="$3"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for shell in zsh fish; do
    command -v "$shell" >/dev/null || fail "$shell is not installed (scripts/test.sh installs it)"
done
PATH="$(dirname "$PROGRAM"):$PATH"
export PATH
words() { sort -u | tr '\n' ' '; }

# The table, as --help lists it: each option line's short and long names.
table="$("$PROGRAM" --help | sed -n '/^Options:/,/^$/p' | grep -oE -- '^  (-[a-z], |    )--[a-z]+' |
    grep -oE -- '--?[a-z]+' | words)"
long="$(tr ' ' '\n' <<<"$table" | grep -- '^--' | words)"
[[ $table == *--help* && $table == *-h* ]] || fail "--help lists no options: \"$table\""

# bash offers the long options.
bash_offers="$(bash -c '
    source "$1"
    COMP_WORDS=(numbrio --) COMP_CWORD=1 COMPREPLY=()
    _numbrio numbrio -- numbrio
    printf "%s\n" "${COMPREPLY[@]}"' bash "$FOLDER/numbrio.bash" | words)"
[ "$bash_offers" = "$long" ] || fail "bash offers \"$bash_offers\", the table has \"$long\""

# zsh and fish offer the short options too.
zsh_offers="$(timeout 30 zsh "$HERE/zsh_completion.zsh" "$FOLDER" 'numbrio -' | words)"
[ "$zsh_offers" = "$table" ] || fail "zsh offers \"$zsh_offers\", the table has \"$table\""
fish_complete() {
    timeout 30 fish --no-config -c "source $(printf '%q' "$FOLDER/numbrio.fish"); complete -C '$1'" |
        cut -f1 | words
}
fish_offers="$(fish_complete 'numbrio -')"
[ "$fish_offers" = "$table" ] || fail "fish offers \"$fish_offers\", the table has \"$table\""

# The lottery keys after an option that takes one, from the program itself.
while IFS='|' read -r line expected; do
    got="$(timeout 30 zsh "$HERE/zsh_completion.zsh" "$FOLDER" "$line" | words)"
    [ "$got" = "$expected" ] || fail "zsh: '$line' offered \"$got\", not \"$expected\""
    got="$(fish_complete "$line")"
    [ "$got" = "$expected" ] || fail "fish: '$line' offered \"$got\", not \"$expected\""
done <<'CASES'
numbrio --draw eurom|euromillions 
numbrio --odds mega|megabucks megamillions megamoney 
CASES
got="$(timeout 30 zsh "$HERE/zsh_completion.zsh" "$FOLDER" 'numbrio --odds=thunder' | words)"
[ "$got" = "thunderball " ] || fail "zsh: '--odds=thunder' offered \"$got\""
[ "$(fish_complete 'numbrio --draw ' | wc -w)" -eq 31 ] || fail "fish: --draw offered not the 31 keys"

# The manual page: the names on the line after each .TP of its OPTIONS section.
manual="$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$MANUAL" | grep -A1 '^\.TP' | grep -v '^\.TP\|^--$' |
    sed 's/\\-/-/g' | grep -oE -- '(^|[ "])--?[a-z]+' | grep -oE -- '--?[a-z]+' | words)"
[ "$manual" = "$table" ] || fail "the manual page lists \"$manual\", the table has \"$table\""
echo "ok: --help, the bash, zsh and fish completions and the manual page list \"$table\""
