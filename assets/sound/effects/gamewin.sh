#!/usr/bin/env bash
# A won game: a rising pentatonic run on a plucked zither and a bell.
source "$(dirname "$0")/../lib.sh"

notes=(392.00 440.00 523.25 587.33 659.26 783.99)
names=()
for i in "${!notes[@]}"; do
    string "n$i" "${notes[$i]}" 1.8
    at "n$i" "$(calc "$i * 0.11")"
    names+=("n$i")
done
bell top 1567.98 1.4
at top 0.62
mix run "${names[@]}" top
finish run "$1" -4 lowpass 7000 reverb 40 50 60
