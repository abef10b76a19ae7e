#!/usr/bin/env bash
# Fails on an #include in src/ that runs up the layer order (docs/ARCHITECTURE.md):
#   common → schema → shell, security → codelists, evaluation, export → register, settings → app
# A file may include its own layer, a lower one, or one beside it on the same rank.
# Two subsystems never include each other, whatever their ranks.
# A view/ folder belongs to its subsystem; logic outside view/ never includes a view.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A rank=([common]=0 [schema]=1 [shell]=2 [security]=2
                 [codelists]=3 [evaluation]=3 [export]=3
                 [register]=4 [settings]=4 [app]=5)
declare -A first=()  # "from to": the first include from one subsystem into another
bad=0
while IFS=: read -r file line target; do
    [[ $target == */* ]] || continue  # beside the including file
    from=${file%%/*}
    to=${target%%/*}
    if [[ -z ${rank[$from]+x} || -z ${rank[$to]+x} ]]; then
        echo "$file:$line: unknown layer in \"$target\""; bad=1; continue
    fi
    if [[ $from != "$to" && -z ${first["$from $to"]+x} ]]; then
        first["$from $to"]="$file:$line"
    fi
    if (( ${rank[$to]} > ${rank[$from]} )); then
        echo "$file:$line: $from includes the higher layer $to (\"$target\")"; bad=1
    elif [[ $target == */view/* && $file != */view/* && $from != app ]]; then
        echo "$file:$line: logic includes a view (\"$target\")"; bad=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . \
         | sed -E 's|^\./||; s|^([^:]+:[0-9]+):.*"([^"]+)".*|\1:\2|')
for pair in "${!first[@]}"; do
    read -r from to <<<"$pair"
    if [[ $from < $to && -n ${first["$to $from"]+x} ]]; then
        echo "${first[$pair]}: $from and $to include each other (and ${first["$to $from"]})"; bad=1
    fi
done
if (( bad )); then
    echo "Layer order broken: see docs/ARCHITECTURE.md" >&2
    exit 1
fi
