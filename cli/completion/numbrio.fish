# fish completion for numbrio: its options, and the lottery keys after --draw,
# --odds and --history, as the program itself lists them (numbrio --list).

function __numbrio_keys
    set -l program (commandline -opc)[1]
    $program --list 2>/dev/null | string replace -r ' .*' ''
end

complete -c numbrio -f
complete -c numbrio -s h -l help -d 'Show the help and exit'
complete -c numbrio -s v -l version -d 'Show the version and exit'
complete -c numbrio -l draw -x -a '(__numbrio_keys)' -d 'Draw numbers for a lottery, or every lottery played'
complete -c numbrio -l lines -x -d 'With --draw: the number of draws of each lottery'
complete -c numbrio -l list -d 'List every lottery: its key, title and draw'
complete -c numbrio -l odds -x -a '(__numbrio_keys)' -d 'Show the prize tiers and odds of a lottery'
complete -c numbrio -l keep -d 'With --draw: keep the lines drawn'
complete -c numbrio -l history -x -a '(__numbrio_keys)' -d 'The kept lines, oldest first, of a lottery or of all'
complete -c numbrio -l json -d 'With --draw, --list, --odds or --history: the same as JSON'
