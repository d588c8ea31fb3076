#!/usr/bin/env bash
# A piece struck off the board: a heavy knock and a second, brighter clack.
source "$(dirname "$0")/../lib.sh"

knock strike 150 0.24 1800
knock clack 260 0.16 3000
at clack 0.045
mix both strike clack
finish both "$1" -4 pad 0 0.15 reverb 30 50 35
