# bash completion for numbrio: its options, and the lottery keys after --draw,
# --odds and --history. The keys come from the program itself (numbrio --list), so that they
# are always the ones it knows.

_numbrio_keys() {
    "$1" --list 2>/dev/null | while read -r key _; do printf '%s\n' "$key"; done
}

_numbrio() {
    local program="$1" cur="${COMP_WORDS[COMP_CWORD]}" prev="" option=""
    ((COMP_CWORD > 0)) && prev="${COMP_WORDS[COMP_CWORD - 1]}"
    # "--draw=eu" reaches us as "--draw", "=", "eu" (or "=" alone, before the key).
    if [[ $cur == = ]]; then
        option="$prev"
        cur=""
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        option="${COMP_WORDS[COMP_CWORD - 2]}"
    else
        option="$prev"
    fi
    case "$option" in
    --draw | --odds | --history)
        if [[ $cur != -* ]]; then
            COMPREPLY=($(compgen -W "$(_numbrio_keys "$program")" -- "$cur"))
            return
        fi
        ;;
    --lines)
        return
        ;;
    esac
    COMPREPLY=($(compgen -W '--help --version --draw --lines --list --odds --json --keep --history' -- "$cur"))
}

complete -F _numbrio numbrio
