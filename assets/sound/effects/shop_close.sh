#!/usr/bin/env bash
# A shop closes: two small bells, falling, softer.
source "$(dirname "$0")/../lib.sh"

bell high 1760.00 0.6
bell low 1318.51 0.6
at low 0.09
mix pair high low
finish pair "$1" -13 reverb 30 50 40
