#!/usr/bin/env bash
# A shop opens: two small bells, rising.
source "$(dirname "$0")/../lib.sh"

bell low 1318.51 0.7
bell high 1760.00 0.7
at high 0.09
mix pair low high
finish pair "$1" -10 reverb 30 50 40
