#!/usr/bin/env bash
# Gold bought: a handful of coins falling into a lacquer box.
source "$(dirname "$0")/../lib.sh"

tones=(2637 3136 2349 2794 3322 2960)
times=(0 0.06 0.13 0.19 0.28 0.36)
names=()
for i in "${!tones[@]}"; do
    bell "c$i" "${tones[$i]}" 0.3
    at "c$i" "${times[$i]}"
    names+=("c$i")
done
bell chime 1046.50 0.9
at chime 0.42
mix coins "${names[@]}" chime
finish coins "$1" -8 reverb 30 50 40
