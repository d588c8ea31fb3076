#!/usr/bin/env bash
# Runs the script NAME.txt, or NAME.1.txt, NAME.2.txt ... in order, on one
# fresh profile, so that a later run sees what an earlier one saved.
set -euo pipefail
game=$1 scripts_dir=$2 name=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
scripts=()
[[ -f "$scripts_dir/$name.txt" ]] && scripts+=("$scripts_dir/$name.txt")
shopt -s nullglob
scripts+=("$scripts_dir/$name".[0-9].txt)
[[ ${#scripts[@]} -gt 0 ]] || { echo "no script called $name" >&2; exit 1; }
# Scripts without pictures run on a small frame: the game's layout and
# dumps are in design points, and drawing fewer pixels is what makes the
# instrumented builds' runs quick.
frame=()
grep -q '^shot ' "${scripts[@]}" || frame=(--frame 160x240)
for script in "${scripts[@]}"; do
  echo "== $(basename "$script")"
  "$game" --headless --profile "$work/profile" --script "$script" --shots "$work/shots" "${frame[@]}"
done
