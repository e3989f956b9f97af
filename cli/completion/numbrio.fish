# fish completion for numbrio: its options, the lottery keys after --draw, --odds,
# --check and --history, as the program itself lists them (numbrio --list).

function __numbrio_keys
    set -l program (commandline -opc)[1]
    $program --list 2>/dev/null | string replace -r ' .*' ''
end

complete -c numbrio -f
complete -c numbrio -s h -l help -d 'Show the help and exit'
complete -c numbrio -s v -l version -d 'Show the version and exit'
complete -c numbrio -l draw -x -a '(__numbrio_keys)' -d 'Draw numbers for a lottery, or every lottery played'
complete -c numbrio -l lines -x -d 'With --draw: the number of draws of each lottery'
complete -c numbrio -l any -d 'With --draw: leave your favourite and excluded numbers aside'
complete -c numbrio -l favourite -x -d 'With --draw KEY: numbers in every line, such as 7,19'
complete -c numbrio -l exclude -x -d 'With --draw KEY: numbers in no line, such as 1-9'
complete -c numbrio -l list -d 'List every lottery: its key, title and draw'
complete -c numbrio -l odds -x -a '(__numbrio_keys)' -d 'Show the prize tiers and odds of a lottery'
complete -c numbrio -l keep -d 'With --draw: keep the lines drawn'
complete -c numbrio -l check -x -a '(__numbrio_keys)' -d 'Check lines of a lottery against a result'
complete -c numbrio -l result -x -d 'With --check: the numbers drawn, extra or bonus after +'
complete -c numbrio -l result-file -r -F -d 'With --check: the latest result of a CSV file'
complete -c numbrio -n '__fish_contains_opt check' -F
complete -c numbrio -l history -x -a '(__numbrio_keys)' -d 'The kept lines, oldest first, of a lottery or of all'
complete -c numbrio -l json -d 'With --draw, --list, --odds, --check or --history: the same as JSON'
