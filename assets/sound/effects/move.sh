#!/usr/bin/env bash
# A piece set down on the board: a hardwood knock in a small room.
source "$(dirname "$0")/../lib.sh"

knock set 185 0.2 2200
finish set "$1" -6 pad 0 0.15 reverb 25 50 30
