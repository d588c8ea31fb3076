#!/usr/bin/env bash
# A lost game: a slow falling pentatonic phrase, low and quiet.
source "$(dirname "$0")/../lib.sh"

notes=(440.00 392.00 329.63 293.66 220.00)
names=()
for i in "${!notes[@]}"; do
    string "n$i" "${notes[$i]}" 1.6
    at "n$i" "$(calc "$i * 0.32")"
    names+=("n$i")
done
mix phrase "${names[@]}"
finish phrase "$1" -7 lowpass 3000 reverb 40 50 60
