#!/usr/bin/env zsh
# What zsh offers on Tab after a half-typed command line, as a user meets it: an
# interactive zsh in a pseudo-terminal, with compinit and the completion folder first
# in fpath, prints each word a completion function hands to compadd, one a line.
# Usage: zsh_completion.zsh COMPLETION_FOLDER LINE
emulate -L zsh
zmodload zsh/zpty || { print -u2 "zsh has no zpty module"; exit 1 }
local folder=$1 line=$2 out="" chunk
zpty shell zsh -f -i
zpty -w shell "PROMPT= RPROMPT= PROMPT_EOL_MARK=''"
zpty -w shell "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
# The markers are written in two halves so that the shell's echo of these lines
# never holds them whole.
zpty -w shell 'compadd() { local -a found; builtin compadd -O found "$@"
    (( ${#found} )) && print -r -l -- "<<""word>>"${^found}; builtin compadd "$@"; }'
zpty -w shell 'zstyle ":completion:*" menu no'
zpty -w shell 'finished() { print -r -- "<<""done>>"; }; zle -N finished; bindkey "^X" finished'
zpty -w shell "$line"$'\t\x18'
while zpty -r shell chunk; do
    out+=$chunk
    [[ $out == *"<<done>>"* ]] && break
done
zpty -d shell
print -r -- "${out//$'\r'/}" | sed -n 's/.*<<word>>//p' | sort -u
