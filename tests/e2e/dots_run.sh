#!/usr/bin/env bash
# Every dump of the scripts shows the dots of a selected piece; the engine
# tool must judge exactly those destinations legal (any verdict but 1 and 2)
# from the dumped position.
set -euo pipefail
game=$1 engine=$2 scripts_dir=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
for script in "$scripts_dir"/*.txt; do
  "$game" --headless --profile "$work/profile-$(basename "$script")" --script "$script" --frame 160x240 >>"$work/out.txt"
done
dumps=$(grep -c '^{' "$work/out.txt" || true)
[[ $dumps -gt 0 ]] || { echo "no dumps" >&2; exit 1; }
files=(a b c d e f g h i)
checked=0
while IFS= read -r line; do
  fen=$(sed -E 's/.*"fen":"([^"]*)".*/\1/' <<<"$line")
  dots=$(sed -E 's/.*"dots":\[([^]]*)\].*/\1/' <<<"$line" | tr -d '"' | tr ',' '\n' | sort)
  [[ -n $dots ]] || continue
  from=$(head -c 2 <<<"$dots")
  expected=""
  for file in "${files[@]}"; do
    for rank in 0 1 2 3 4 5 6 7 8 9; do
      move="$from$file$rank"
      [[ $file$rank == "$from" ]] && continue
      verdict=$("$engine" judge "$fen" "" "$move")
      if [[ $verdict != 1 && $verdict != 2 ]]; then expected+="$move"$'\n'; fi
    done
  done
  expected=$(sort <<<"${expected%$'\n'}")
  if [[ $dots != "$expected" ]]; then
    echo "dots of $from in $fen differ from the engine's legal moves:" >&2
    diff <(echo "$dots") <(echo "$expected") >&2 || true
    exit 1
  fi
  checked=$((checked + 1))
done < <(grep '^{' "$work/out.txt")
echo "dots of $checked pieces match the engine"
[[ $checked -ge 5 ]]
