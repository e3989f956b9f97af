# bash completion for numbrio: its options, the lottery keys after --draw, --odds,
# --check and --history, and file names after --result-file and for the lines
# --check reads. The keys come from the program itself (numbrio --list), so that they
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
    --draw | --odds | --check | --history)
        if [[ $cur != -* ]]; then
            COMPREPLY=($(compgen -W "$(_numbrio_keys "$program")" -- "$cur"))
            return
        fi
        ;;
    --lines | --result | --favourite | --exclude)
        return
        ;;
    --result-file)
        COMPREPLY=($(compgen -f -- "$cur"))
        return
        ;;
    esac
    # The file of lines --check reads.
    if [[ $cur != -* && " ${COMP_WORDS[*]} " == *" --check "* ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W '--help --version --draw --lines --any --favourite --exclude --list --odds --check --result --result-file --json --keep --history' -- "$cur"))
}

complete -F _numbrio numbrio
