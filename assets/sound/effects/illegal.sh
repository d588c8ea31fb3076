#!/usr/bin/env bash
# A refused move: two muted, low knocks, the second softer.
source "$(dirname "$0")/../lib.sh"

knock first 118 0.16 700
knock second 100 0.16 600
at second 0.13
sx "$WORK/second.wav" "$WORK/second.soft.wav" gain -5
mix both first second.soft
finish both "$1" -9 pad 0 0.1 lowpass 2500 reverb 20 50 20
