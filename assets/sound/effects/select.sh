#!/usr/bin/env bash
# The light tap of a finger on a piece.
source "$(dirname "$0")/../lib.sh"

knock tap 520 0.08 3200
finish tap "$1" -12 pad 0 0.05 reverb 20 50 20
